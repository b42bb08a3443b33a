/*
 * Keeps the paths of temporary files in a fixed table that a signal handler can read without locks
 * or allocation, and installs that handler. A slot goes from free to being filled to listed and
 * back to free; the handler unlinks the paths of listed slots alone, then passes the signal to the
 * previous handler or lets it end the program. The set of taken signals is shared with
 * HeldSignals, so signals have to be registered before holding them has an effect.
 */
#include "platform/files/temporary_files.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {

// More than the writes one run can have in progress at once: a picture, and the
// trail or the transcript being replaced.
constexpr int slot_count = 8;
constexpr std::size_t longest_listed_path = 4096;

enum SlotState : int { free_slot, being_filled, listed };

struct Slot {
    std::atomic<int> state { free_slot };
    char path[longest_listed_path];
};

std::array<Slot, slot_count> slots;
// The handlers that were in place before this module's, for the signals it took.
std::array<struct sigaction, NSIG> handlers_before {};
sigset_t taken_signals = [] {
    sigset_t none;
    sigemptyset(&none);
    return none;
}();

void remove_listed_files()
{
    // The acquire load pairs with the release store that lists a slot, so the path of a listed
    // slot is complete.
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == listed)
            unlink(slot.path);
}

bool has_handler(const struct sigaction& action)
{
    if (action.sa_flags & SA_SIGINFO)
        return action.sa_sigaction != nullptr;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

// Only what a signal handler may call: unlink, sigaction, raise.
void remove_files_and_end(int signal, siginfo_t* info, void* context)
{
    remove_listed_files();
    const struct sigaction& before = handlers_before[static_cast<std::size_t>(signal)];
    if (has_handler(before)) {
        if (before.sa_flags & SA_SIGINFO)
            before.sa_sigaction(signal, info, context);
        else
            before.sa_handler(signal);
        return;
    }
    struct sigaction default_action { };
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal, &default_action, nullptr);
    // Held until this handler returns, then taken with the default action.
    raise(signal);
}

}

void remove_temporary_files_on(std::initializer_list<int> signals)
{
    // The whole set is built first, so each handler installed below blocks all of these signals
    // while it runs, not just those before its own.
    for (int signal : signals)
        sigaddset(&taken_signals, signal);
    for (int signal : signals) {
        struct sigaction current { };
        sigaction(signal, nullptr, &current);
        bool ignored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
        // Saving this handler as its own predecessor would make it call itself without end.
        bool ours = (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == remove_files_and_end;
        if (ignored || ours)
            continue;
        // Saved before the handler is installed, since a signal may run it at once.
        handlers_before[static_cast<std::size_t>(signal)] = current;
        struct sigaction action { };
        action.sa_sigaction = remove_files_and_end;
        action.sa_flags = SA_SIGINFO;
        action.sa_mask = taken_signals;
        sigaction(signal, &action, nullptr);
    }
}

ListedTemporaryFile::ListedTemporaryFile(const char* path)
{
    std::size_t length = std::strlen(path);
    if (length >= longest_listed_path)
        return;
    for (int at = 0; at < slot_count && slot_ < 0; ++at) {
        int expected = free_slot;
        // The exchange succeeds for one claimant alone, so two threads cannot take the same slot.
        if (slots[at].state.compare_exchange_strong(expected, being_filled, std::memory_order_acquire))
            slot_ = at;
    }
    if (slot_ < 0)
        return;
    Slot& slot = slots[slot_];
    std::memcpy(slot.path, path, length + 1);
    slot.state.store(listed, std::memory_order_release);
}

ListedTemporaryFile::~ListedTemporaryFile()
{
    if (slot_ >= 0)
        slots[slot_].state.store(free_slot, std::memory_order_release);
}

HeldSignals::HeldSignals() { pthread_sigmask(SIG_BLOCK, &taken_signals, &before_); }

// The earlier mask is put back, so a signal that was blocked before stays blocked.
HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
