#pragma once

// The temporary files of the writes in progress, where a signal that ends the
// program finds them: an interrupted run leaves no hidden half-written file
// beside the ones it was replacing.
//
// The names are kept in fixed storage and removed with unlink(), which a signal
// handler may call. A program built of several modules (the window module has a
// copy of this file) has a list in each; each module's handler removes the files
// of its own list and hands the signal on to the handler installed before it.

#include <csignal>
#include <initializer_list>

// Ends the program on each of the signals given, once the temporary files of the
// writes in progress are removed, by the signal's own default action (so the
// status is the signal's, 128 + its number in a shell). A signal the program was
// started ignoring (nohup's SIGHUP, SIGINT in a shell's background job) stays
// ignored; one with a handler already gets it after the files are removed.
void remove_temporary_files_on(std::initializer_list<int> signals);

// A temporary file listed for removal for as long as the object lives. Made while
// the signals are held (see HeldSignals), so that no signal falls between the
// file's creation and its listing. A name too long for the fixed storage, or one
// more than the few writes that can be in progress at once, goes unlisted.
class ListedTemporaryFile {
public:
    explicit ListedTemporaryFile(const char* path);
    ~ListedTemporaryFile();
    ListedTemporaryFile(const ListedTemporaryFile&) = delete;
    ListedTemporaryFile& operator=(const ListedTemporaryFile&) = delete;

private:
    int slot_ = -1;
};

// The signals that remove temporary files are held on this thread while the
// object lives, and taken when it goes.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
};
