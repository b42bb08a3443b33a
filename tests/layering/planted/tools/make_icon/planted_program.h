#pragma once

// The icon tool reaching into the program.
#include "program/run.h"
