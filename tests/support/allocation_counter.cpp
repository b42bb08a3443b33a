/*
 * Backs the global operator new and delete with malloc and free and keeps a running tally, so
 * equal readings before and after some code show that it kept nothing.
 */
#include "support/allocation_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

HeldMemory held;

void* counted_allocation(std::size_t size)
{
    // malloc(0) may return null, which would pass for exhausted memory.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    held.bytes += malloc_usable_size(block);
    ++held.blocks;
    return block;
}

void counted_release(void* block) noexcept
{
    if (block == nullptr)
        return;
    // The size must be asked before free, while the block is still valid.
    held.bytes -= malloc_usable_size(block);
    --held.blocks;
    std::free(block);
}

}

HeldMemory held_memory() { return held; }

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* block) noexcept { counted_release(block); }
void operator delete[](void* block) noexcept { counted_release(block); }
void operator delete(void* block, std::size_t) noexcept { counted_release(block); }
void operator delete[](void* block, std::size_t) noexcept { counted_release(block); }
