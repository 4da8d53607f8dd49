// How much memory a piece of work takes at its height, measured in a child process so that nothing else counts.
#pragma once

#include <cstddef>
#include <functional>

struct TPeakMemory
{
    bool Succeeded = false; // what the work returned
    std::size_t Before = 0;
    std::size_t Peak = 0;

    // What the work itself took at its height.
    std::size_t Growth() const { return Peak - Before; }
};

// Under the address sanitizer, resident memory also holds the sanitizer's shadow and the freed blocks that it keeps
// back for a while, so there the figures are the heap in use, counted by the allocator's hooks, and the work is
// stopped as soon as the heap has grown by more than `bound`. Elsewhere they are the resident memory. The work may
// take a few minutes.
TPeakMemory MeasurePeakMemory(const std::function<bool()>& work, std::size_t bound);
