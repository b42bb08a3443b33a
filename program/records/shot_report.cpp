/*
 * Pairs a typed answer, converted to UTF-8, with its outcome and words that outcome.
 */
#include "program/records/shot_report.h"

#include "text/cp866.h"

ShotReport report_shot(const StringDesc& typed, const Flight& flight)
{
    return ShotReport { cp866_to_utf8(typed), flight.outcome };
}

const char* outcome_name(const ShotOutcome& outcome)
{
    switch (outcome.end) {
    case ShotEnd::hit:
        return "hit";
    case ShotEnd::rings:
        return "rings";
    case ShotEnd::miss:
        break;
    }
    // Hits and rings have returned already, so the columns matter only for a miss.
    return outcome.fountain_columns.empty() ? "miss" : "oil fountain";
}
