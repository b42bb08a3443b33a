#pragma once

// Several records hearing one lesson: what the pupil did goes to each of them, in
// the order they were added. A record that fails (throws) does not stop the others
// hearing the same shot: its failure is reported at once, it hears nothing more of
// the session, and the run is to end with status 1.

#include <iosfwd>
#include <vector>

#include "lesson/pages.h"

class RecordFanOut final : public LessonRecord {
public:
    explicit RecordFanOut(std::ostream& errors)
        : errors_(errors)
    {
    }

    void add(LessonRecord& record) { records_.push_back(&record); }
    bool empty() const { return records_.empty(); }

    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override;

    // How many records failed and heard no more.
    int failures() const { return failures_; }

private:
    template<typename Tell>
    void tell_each(Tell tell);

    std::ostream& errors_;
    std::vector<LessonRecord*> records_;
    int failures_ = 0;
};

// The run's exit status: the lesson's, or 1 when a record failed.
int status_with_records(int lesson_status, const RecordFanOut& records);
