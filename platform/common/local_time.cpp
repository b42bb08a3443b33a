/*
 * Reads the clock once, so local time and hundredths agree; hundredths are cut, not rounded:
 * 987,654,321 ns gives 98.
 */
#include "platform/common/local_time.h"

#include <ctime>

ClockReading local_time_of_day()
{
    std::timespec now {};
    std::timespec_get(&now, TIME_UTC);
    std::tm local {};
    localtime_r(&now.tv_sec, &local);
    return ClockReading { local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000) };
}
