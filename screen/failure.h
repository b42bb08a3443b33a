#pragma once

// The three ways a screen operation can refuse its arguments.
enum class Failure { illegal_function_call, overflow, out_of_memory };

constexpr const char* failure_message(Failure failure)
{
    switch (failure) {
    case Failure::illegal_function_call:
        return "Illegal function call";
    case Failure::overflow:
        return "Overflow";
    case Failure::out_of_memory:
        return "Out of memory";
    }
    return "";
}
