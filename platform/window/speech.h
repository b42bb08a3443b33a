#pragma once

// Speech through the desktop's own speech service, which speaks with the user's
// voice and rate. Its client library is loaded at run time, so that the program
// starts on a machine without it; there the lesson runs silent. The service is
// spoken to from a thread of its own: the lesson only leaves lines for it, so
// that a service that is slow, or takes the connection and never answers, never
// holds up the lesson or its end.

#include <iosfwd>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class Speech {
public:
    // Loads the client library and starts the thread that connects to the
    // service; or says in one line on the stream why there is no speech and
    // returns nothing. What goes wrong later (no connection, a service that does
    // not answer in time) is said on the stream in one line too, once, from then
    // on the lesson runs silent. The voice is one of the language named by its
    // two-letter code.
    static std::unique_ptr<Speech> open(std::ostream& complaints, const std::string& language);
    // The lines still waiting are handed over, for as long as the service may
    // take to answer; a service that has not taken them by then is left behind
    // with the thread, and said so.
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // What is still being said is cut short: the announcements are newer. Each
    // is said as a message of its own, so that the voice pauses between them.
    void say(const std::vector<std::string>& announcements);

private:
    struct Library;
    struct Service;
    explicit Speech(std::shared_ptr<Service> service);
    static void speak(std::shared_ptr<Service> service);

    // Shared with the thread, which may outlive the lesson's use of it.
    std::shared_ptr<Service> service_;
    std::thread thread_;
};

// Whether the desktop's screen reader runs for this user: a process of its name,
// found without asking any service.
bool screen_reader_running();
