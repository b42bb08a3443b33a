/*
 * Opens the transcript once, emptying what it held, and writes each batch of announcements after
 * the last, one line each.
 */
#include "platform/common/transcript.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/common/shown_text.h"

Transcript::Transcript(const std::string& path)
    : path_(path)
    , file_(path, std::ios::binary | std::ios::trunc)
{
    if (!file_)
        throw std::runtime_error("cannot write the transcript " + shown_text(path) + ": " + std::strerror(errno));
}

void Transcript::write(const std::vector<std::string>& announcements)
{
    for (const std::string& announcement : announcements)
        file_ << announcement << '\n';
    // Flushing here makes a failed write show in the check below, not at a later call.
    file_.flush();
    if (!file_)
        throw std::runtime_error("cannot write the transcript " + shown_text(path_));
}
