#pragma once

// Several records hearing one lesson: what the pupil did goes to each of them, in
// the order they were added.

#include <vector>

#include "lesson/pages.h"

class RecordFanOut final : public LessonRecord {
public:
    void add(LessonRecord& record) { records_.push_back(&record); }
    bool empty() const { return records_.empty(); }

    void shot_answered(const StringDesc& typed, int angle_deg) override;
    void solution_read() override;

private:
    std::vector<LessonRecord*> records_;
};
