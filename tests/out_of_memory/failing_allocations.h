#pragma once

#include <cstdint>

namespace vexar {

// This test program replaces every form of the global operator new. While
// allocations are counted, the failFrom-th counted one and every one after
// it fail, as when memory runs out at that point for good: the throwing
// forms throw std::bad_alloc, the nothrow forms return nullptr. A failFrom
// of 0 lets every allocation succeed.
void startCountingAllocations(std::uint64_t failFrom);

// Stops counting and failing; returns how many allocations were counted,
// failed ones included.
std::uint64_t stopCountingAllocations();

}  // namespace vexar
