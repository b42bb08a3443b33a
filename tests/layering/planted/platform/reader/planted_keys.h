#pragma once

// The reader reaching into the key scripts.
#include "platform/keys/key_script.h"
