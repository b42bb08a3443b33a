/*
 * Finds a language's text table by the tag it carries, not by its place in the list.
 */
#include "lesson/lesson_texts.h"

#include <algorithm>
#include <array>

#include "lesson/belarusian_texts.h"
#include "lesson/english_texts.h"
#include "lesson/kazakh_texts.h"
#include "lesson/russian_texts.h"
#include "lesson/ukrainian_texts.h"

namespace {

constexpr std::array tables { &russian_texts, &english_texts, &ukrainian_texts, &belarusian_texts, &kazakh_texts };
// Compares counts only: a sixth language name without a sixth table stops the build.
static_assert(tables.size() == language_names.size());

}

const LessonTexts& lesson_texts(Language language)
{
    auto found = std::find_if(tables.begin(), tables.end(), [language](const LessonTexts* texts) { return texts->language == language; });
    // No match falls back to Russian.
    return found == tables.end() ? russian_texts : **found;
}
