#pragma once

// A shared part that reaches into one backend.
#include "platform/headless/headless_platform.h"
