/*
 * Joins each batch of announcements into newline-ended lines and hands them to the file in one
 * write.
 */
#include "platform/reader/transcript.h"

Transcript::Transcript(const std::string& path)
    : file_(path, "the transcript")
{
}

void Transcript::write(const std::vector<std::string>& announcements)
{
    std::string lines;
    for (const std::string& announcement : announcements)
        lines.append(announcement).append("\n");
    file_.write(lines);
}
