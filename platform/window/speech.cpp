#include "platform/window/speech.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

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

std::unique_ptr<Speech> Speech::open(std::ostream& complaints)
{
    auto library = std::make_unique<Library>();
    library->handle = dlopen(library_file, RTLD_NOW | RTLD_LOCAL);
    if (!library->handle) {
        complaints << "ballistika: no speech (" << dlerror() << "); the lesson runs silent" << std::endl;
        return nullptr;
    }
    bool complete = library->find(library->open, "spd_open2")
        && library->find(library->set_language, "spd_set_language") && library->find(library->say, "spd_say")
        && library->find(library->cancel, "spd_cancel") && library->find(library->close, "spd_close");
    if (!complete) {
        complaints << "ballistika: no speech (" << library_file << " lacks " << dlerror() << "); the lesson runs silent"
                   << std::endl;
        return nullptr;
    }
    char* error = nullptr;
    SPDConnection* connection = library->open("ballistika", "lesson", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!connection) {
        std::string reason = error ? one_line(error) : "no reason given";
        std::free(error);
        complaints << "ballistika: no speech (the speech service cannot be reached: " << reason
                   << "); the lesson runs silent" << std::endl;
        return nullptr;
    }
    library->set_language(connection, "ru");
    return std::unique_ptr<Speech>(new Speech(std::move(library), connection));
}

Speech::~Speech() { library_->close(static_cast<SPDConnection*>(connection_)); }

void Speech::say(const std::vector<std::string>& announcements)
{
    if (announcements.empty())
        return;
    auto* connection = static_cast<SPDConnection*>(connection_);
    library_->cancel(connection);
    for (const std::string& announcement : announcements)
        library_->say(connection, SPD_MESSAGE, announcement.c_str());
}

#else

struct Speech::Library { };

std::unique_ptr<Speech> Speech::open(std::ostream& complaints)
{
    complaints << "ballistika: no speech (built without the speech service's header); the lesson runs silent"
               << std::endl;
    return nullptr;
}

Speech::~Speech() = default;

void Speech::say(const std::vector<std::string>&) { }

#endif

Speech::Speech(std::unique_ptr<Library> library, void* connection)
    : library_(std::move(library))
    , connection_(connection)
{
}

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
