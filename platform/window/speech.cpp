#include "platform/window/speech.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/common/translation.h"
#include "platform/window/speech_queue.h"

#if __has_include(<speech-dispatcher/libspeechd.h>)
#include <speech-dispatcher/libspeechd.h>
#define BALLISTIKA_SPEECH 1
#endif

namespace {

constexpr const char* library_file = "libspeechd.so.2";
constexpr const char* screen_reader_process = "orca";

// The library's reasons run over several lines.
[[maybe_unused]] std::string one_line(const std::string& text)
{
    std::string line;
    for (char c : text) {
        bool blank = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        if (blank && (line.empty() || line.back() == ' '))
            continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '.'))
        line.pop_back();
    return line;
}

}

#ifdef BALLISTIKA_SPEECH

namespace {

using Clock = std::chrono::steady_clock;

// How long one exchange with the service may take, the connection included,
// which may have to start the service: one that takes longer does not answer.
constexpr std::chrono::seconds answer_limit { 5 };
// Lines waiting beyond these are the oldest, which newer ones would cut short.
constexpr std::size_t most_lines_waiting = 100;

std::string silent_because(const std::string& reason)
{
    return "ballistika: " + filled(translated("no speech ({reason}); the lesson runs silent"), { { "reason", reason } });
}

std::string unanswered()
{
    return silent_because(
        filled(translated("the speech service did not answer within {seconds} s"), { { "seconds", std::to_string(answer_limit.count()) } }));
}

std::string cut_short()
{
    return "ballistika: "
        + filled(translated("speech cut short (the speech service did not take the last lines within {seconds} s)"),
            { { "seconds", std::to_string(answer_limit.count()) } });
}

}

// The library's functions the lesson uses, looked up by name.
struct Speech::Library {
    void* handle = nullptr;
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_set_language) set_language = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_close) close = nullptr;

    ~Library()
    {
        if (handle)
            dlclose(handle);
    }

    template<typename Function>
    bool find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }
};

// What the lesson and the speech thread share; the members after the mutex are
// guarded by it.
struct Speech::Service {
    Service(std::unique_ptr<Library> loaded, std::ostream& complaints_stream, std::string voice_language)
        : library(std::move(loaded))
        , complaints(complaints_stream)
        , language(std::move(voice_language))
    {
    }

    const std::unique_ptr<Library> library;
    std::ostream& complaints;
    const std::string language;

    std::mutex mutex;
    std::condition_variable changed;
    SpeechQueue waiting { most_lines_waiting };
    // The lesson has ended: what is waiting is handed over, then the connection closed.
    bool closing = false;
    // Speech was given up, and said so: nothing more goes to the service.
    bool silent = false;
    // The thread is done with the service.
    bool finished = false;
    // When the exchange with the service that the thread waits on began.
    std::optional<Clock::time_point> asking_since;

    bool overdue() const { return asking_since && Clock::now() - *asking_since >= answer_limit; }

    void give_up(const std::string& complaint)
    {
        if (silent)
            return;
        silent = true;
        waiting.clear();
        complaints << complaint << std::endl;
        changed.notify_all();
    }

    // The thread's call into the library, which waits for the service's answer.
    template<typename Exchange>
    auto ask(Exchange exchange)
    {
        set_asking(Clock::now());
        auto answer = exchange();
        set_asking(std::nullopt);
        return answer;
    }

    void set_asking(std::optional<Clock::time_point> since)
    {
        std::lock_guard lock(mutex);
        asking_since = since;
        changed.notify_all();
    }

    // The next line to hand over; nothing once the lesson has ended and every
    // line is handed over, or speech was given up.
    std::optional<SpeechQueue::Line> next_line()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return silent || closing || !waiting.empty(); });
        if (silent)
            return std::nullopt;
        return waiting.take();
    }

    void finish()
    {
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    }
};

std::unique_ptr<Speech> Speech::open(std::ostream& complaints, const std::string& language)
{
    auto library = std::make_unique<Library>();
    library->handle = dlopen(library_file, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
        complaints << silent_because(dlerror()) << std::endl;
        return nullptr;
    }
    bool complete = library->find(library->open, "spd_open2")
        && library->find(library->set_language, "spd_set_language") && library->find(library->say, "spd_say")
        && library->find(library->cancel, "spd_cancel") && library->find(library->close, "spd_close");
    if (!complete) {
        complaints << silent_because(filled(translated("{library} lacks {symbol}"), { { "library", library_file }, { "symbol", dlerror() } }))
                   << std::endl;
        return nullptr;
    }
    try {
        return std::unique_ptr<Speech>(new Speech(std::make_shared<Service>(std::move(library), complaints, language)));
    } catch (const std::system_error& error) {
        complaints << silent_because(filled(translated("cannot start its thread: {reason}"), { { "reason", error.what() } })) << std::endl;
        return nullptr;
    }
}

// The thread: it alone calls the library, from the connection to its close. It
// holds the service by a share of its own, which may outlive the lesson's.
void Speech::speak(std::shared_ptr<Service> service) // NOLINT(performance-unnecessary-value-param)
{
    const Library& library = *service->library;
    char* error = nullptr;
    SPDConnection* connection = service->ask(
        [&] { return library.open("ballistika", "lesson", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error); });
    if (!connection) {
        std::string reason = error ? one_line(error) : translated("no reason given");
        std::free(error);
        std::lock_guard lock(service->mutex);
        service->give_up(silent_because(filled(translated("the speech service cannot be reached: {reason}"), { { "reason", reason } })));
    } else {
        service->ask([&] { return library.set_language(connection, service->language.c_str()); });
        while (std::optional<SpeechQueue::Line> line = service->next_line()) {
            if (line->cuts_short)
                service->ask([&] { return library.cancel(connection); });
            service->ask([&] { return library.say(connection, SPD_MESSAGE, line->text.c_str()); });
        }
        service->ask([&] {
            library.close(connection);
            return true;
        });
    }
    service->finish();
}

Speech::Speech(std::shared_ptr<Service> service)
    : service_(std::move(service))
    , thread_(&Speech::speak, service_)
{
}

// The wait ends at the answer limit of the exchange the thread waits on, or of
// the close itself; a service that has not answered by then is given up on and
// the thread left behind, holding what it uses.
Speech::~Speech()
{
    std::unique_lock lock(service_->mutex);
    service_->closing = true;
    service_->changed.notify_all();
    Clock::time_point deadline = service_->asking_since.value_or(Clock::now()) + answer_limit;
    service_->changed.wait_until(lock, deadline, [&] { return service_->finished || (service_->silent && service_->asking_since); });
    if (!service_->finished)
        service_->give_up(service_->overdue() ? unanswered() : cut_short());
    bool finished = service_->finished;
    lock.unlock();
    if (finished)
        thread_.join();
    else
        thread_.detach();
}

void Speech::say(const std::vector<std::string>& announcements)
{
    if (announcements.empty())
        return;
    std::lock_guard lock(service_->mutex);
    if (service_->overdue())
        service_->give_up(unanswered());
    if (service_->silent)
        return;
    service_->waiting.add(announcements);
    service_->changed.notify_all();
}

#else

struct Speech::Service { };

std::unique_ptr<Speech> Speech::open(std::ostream& complaints, const std::string& language)
{
    complaints << "ballistika: "
               << filled(translated("no speech ({reason}); the lesson runs silent"), { { "reason", translated("built without the speech service's header") } })
               << std::endl;
    return nullptr;
}

Speech::Speech(std::shared_ptr<Service> service)
    : service_(std::move(service))
{
}

void Speech::speak(std::shared_ptr<Service>) { }

Speech::~Speech() = default;

void Speech::say(const std::vector<std::string>&) { }

#endif

bool screen_reader_running()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream comm(entry.path() / "comm");
        std::string process;
        std::getline(comm, process);
        if (process != screen_reader_process)
            continue;
        struct stat owner {};
        if (::stat(entry.path().c_str(), &owner) == 0 && owner.st_uid == getuid())
            return true;
    }
    return false;
}
