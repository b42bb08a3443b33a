#pragma once

// Packaging with code that reaches into the lesson.
#include "lesson/pages.h"
