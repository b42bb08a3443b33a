#pragma once

#include <cstddef>

// What the free store holds for the program: the blocks that operator new gave
// out and operator delete has not taken back, and their usable bytes. Counted only
// in a test program linked with the allocation_counter library, which replaces
// the global operator new and delete; the tests are single-threaded.
struct HeldMemory {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    bool operator==(const HeldMemory&) const = default;
};

HeldMemory held_memory();
