/*
 * Each event goes through tell_each() as a call on one record at a time, with its own try block,
 * so an exception ends that record's part only. The failures counted there decide the status in
 * status_with_records().
 */
#include "program/records/records.h"

#include <exception>
#include <ostream>
#include <vector>

#include "platform/common/translation.h"
template<typename Tell>
void RecordFanOut::tell_each(Tell tell)
{
    for (LessonRecord*& record : records_) {
        try {
            tell(*record);
        } catch (const std::exception& error) {
            errors_ << "ballistika: "
                    << filled(translated("{problem}; it records nothing more of this session"),
                           { { "problem", error.what() } })
                    << std::endl;
            // The reference puts the null into the vector itself; erasing here would invalidate
            // the running loop, so that waits until it ends.
            record = nullptr;
            ++failures_;
        }
    }
    std::erase(records_, nullptr);
}

void RecordFanOut::shot_answered(const StringDesc& typed, const Flight& flight)
{
    tell_each([&](LessonRecord& record) { record.shot_answered(typed, flight); });
}

void RecordFanOut::solution_read()
{
    tell_each([](LessonRecord& record) { record.solution_read(); });
}

int status_with_records(int lesson_status, const RecordFanOut& records)
{
    return records.failures() > 0 ? 1 : lesson_status;
}
