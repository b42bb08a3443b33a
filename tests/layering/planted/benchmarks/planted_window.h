#pragma once

// A benchmark reaching into the window backend.
#include "platform/window/presenter.h"
