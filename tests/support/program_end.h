#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screen/platform.h"

// Runs an operation that must end the program; returns how it ended (a test
// failure and status -1 when it returns instead).
template<typename Operation>
ProgramEnd program_end_of(Operation operation)
{
    try {
        operation();
    } catch (const ProgramEnd& end) {
        return end;
    }
    ADD_FAILURE() << "the program did not end";
    return ProgramEnd { -1 };
}

// The exit status of an operation that must end the program.
template<typename Operation>
int exit_status_of(Operation operation)
{
    return program_end_of(operation).status;
}

// The message of an operation that must end the program with a fatal error
// (status 1), such as "Illegal function call in draw_macro".
template<typename Operation>
std::string failure_of(Operation operation)
{
    ProgramEnd end = program_end_of(operation);
    EXPECT_EQ(end.status, 1) << "not a fatal error";
    return end.message;
}
