#pragma once

// The page reaching into another backend.
#include "platform/headless/headless_platform.h"
