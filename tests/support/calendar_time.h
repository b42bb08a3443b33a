#pragma once

#include <ctime>

// A broken-down local time from the calendar's own numbers (month 1 to 12).
inline std::tm calendar_time(int year, int month, int day, int hour, int minute, int second)
{
    std::tm time {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}
