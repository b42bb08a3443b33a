#pragma once

#include "screen/platform.h"

// The time of day of the machine's own clock, to the hundredth.
ClockReading local_time_of_day();
