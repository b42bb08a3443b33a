#pragma once

// A text helper that reaches up into the backends' shared parts.
#include "platform/common/translation.h"
