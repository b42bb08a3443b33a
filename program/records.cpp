/*
 * Hands each event on to the added records in turn; with none added, nothing happens.
 */
#include "program/records.h"

void RecordFanOut::shot_answered(const StringDesc& typed, int angle_deg)
{
    for (LessonRecord* record : records_)
        record->shot_answered(typed, angle_deg);
}

void RecordFanOut::solution_read()
{
    for (LessonRecord* record : records_)
        record->solution_read();
}
