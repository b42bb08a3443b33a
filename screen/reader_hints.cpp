/*
 * Hands hints for a screen reader straight on to the platform, in the order of the calls; nothing
 * is drawn or kept here.
 */
#include "screen/screen.h"

#include "screen/platform.h"

void Screen::describe_picture(int row, int column, const StringDesc& words)
{
    platform_.picture_described(words, TextPlace { row, column });
}

void Screen::mark_choice(const StringDesc& item, int position, int count)
{
    platform_.choice_marked(item, position, count);
}

void Screen::read_page_as(const std::vector<ReadLine>& lines) { platform_.page_read_as(lines); }

void Screen::say(const StringDesc& words) { platform_.said(words); }
