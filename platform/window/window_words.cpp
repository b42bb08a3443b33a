/*
 * Fills a WindowWords for one language by translating the title, the two picture notices and a
 * table of error reasons.
 */
#include "platform/window/window_words.h"

#include <array>
#include <cerrno>

#include "platform/common/translation.h"

namespace {

struct Reason {
    int error;
    const char* words;
};
// Only message ids are kept here, since the table is built at compile time, before a language is
// chosen; window_words translates them at each call.
constexpr std::array reasons {
    Reason { EROFS, message_id("the disk is read-only") },
    Reason { EACCES, message_id("no permission to write") },
    Reason { EPERM, message_id("no permission to write") },
    Reason { ENOSPC, message_id("the disk is full") },
    Reason { EDQUOT, message_id("the disk is full") },
    Reason { ENOENT, message_id("no such folder") },
    Reason { ENOTDIR, message_id("a file where the folder should be") },
    Reason { EEXIST, message_id("every file name is taken") },
};

}

WindowWords window_words(Language language)
{
    // Must come before the first translated call.
    MessagesIn in_language(language);
    WindowWords words;
    words.title = translated("Ballistics: a physics lesson");
    words.picture_saved = translated("Picture saved: {path}");
    words.picture_not_saved = translated("Picture not saved in {folder}: {reason}");
    for (const Reason& reason : reasons)
        words.reasons.emplace_back(reason.error, translated(reason.words));
    return words;
}
