/*
 * Binds each slot of the page table to the lesson's own page function.
 */
#include "lesson/pages.h"

PageTable lesson_pages()
{
    return PageTable {
        .title = title_page,
        .menu = menu_page,
        .full_statement = full_statement_page,
        .shot_task = shot_task_page,
        .solution = solution_page,
    };
}
