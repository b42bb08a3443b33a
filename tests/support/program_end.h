#pragma once

#include <gtest/gtest.h>

#include "screen/platform.h"

// Runs an operation that must end the program; returns its exit status (a test
// failure and -1 when it returns instead).
template<typename Operation>
int exit_status_of(Operation operation)
{
    try {
        operation();
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
}
