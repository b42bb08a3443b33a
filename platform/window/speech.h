#pragma once

// Speech through the desktop's own speech service, which speaks with the user's
// voice and rate. Its client library is loaded at run time, so that the program
// starts on a machine without it; there the lesson runs silent.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Speech {
public:
    // Connects to the service, or says in one line on the stream why there is no
    // speech and returns nothing.
    static std::unique_ptr<Speech> open(std::ostream& complaints);
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // What is still being said is cut short: the announcements are newer. Each
    // is said as a message of its own, so that the voice pauses between them.
    void say(const std::vector<std::string>& announcements);

private:
    struct Library;
    Speech(std::unique_ptr<Library> library, void* connection);

    std::unique_ptr<Library> library_;
    void* connection_;
};

// Whether the desktop's screen reader runs for this user: a process of its name,
// found without asking any service.
bool screen_reader_running();
