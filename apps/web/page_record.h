#pragma once

// What the pupil did, told to the page's bridge to a learning platform
// (web/scorm.js): each answered shot with its angle, its outcome and whether the
// solution had been read before it, each reading of the solution, and the lesson's
// end. Outside a platform the bridge ignores them.

#include "lesson/pages.h"

class PageRecord final : public LessonRecord {
public:
    void shot_answered(const StringDesc& typed, const Flight& flight) override;
    void solution_read() override;
    // The lesson is over, however it ended: the platform hears the session's end.
    void lesson_ended();

private:
    bool solution_read_ = false;
};
