#pragma once

// The entry reaching into the window backend past its module.
#include "platform/window/sdl_platform.h"
