#pragma once

// A picture reaching into the screen reader.
#include "platform/reader/transcript.h"
