/*
 * Sends every replaceable operator new through one shared counter and on to malloc or
 * posix_memalign, so that a run can be made to lose its memory at a chosen allocation.
 * startCountingAllocations arms the counter, each operator new then consults it through allocate,
 * and stopCountingAllocations disarms it and hands back the count. A run with failFrom 0 thus
 * yields the range of failFrom values for later runs. Code that calls malloc directly is neither
 * counted nor failed.
 */
#include "failing_allocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace vexar {
namespace {

// One thread runs the program under test; the test's own allocations are
// never counted.
struct AllocationCount {
  bool counting = false;
  std::uint64_t failFrom = 0;
  std::uint64_t count = 0;
};
// Initialised with constants, so it is ready before any dynamic initialiser calls operator new.
AllocationCount allocations;

// Whether the next allocation is to fail.
bool nextFails() {
  if (!allocations.counting) return false;
  // Counts before comparing, so numbering starts at 1: with failFrom 3, allocations 1 and 2
  // succeed, 3 and later fail.
  ++allocations.count;
  return allocations.failFrom != 0 && allocations.count >= allocations.failFrom;
}

// A new block of at least one byte, or nullptr when it is to fail.
void* allocate(std::size_t size, std::size_t alignment) {
  if (nextFails()) return nullptr;
  // malloc(0) may return nullptr, which allocateOrThrow would take for exhausted memory.
  const std::size_t bytes = size == 0 ? 1 : size;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(bytes);
  void* block = nullptr;
  // posix_memalign reports failure by its result, so block is not relied on then.
  return ::posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  void* block = allocate(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

std::size_t alignmentOf(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

}  // namespace

void startCountingAllocations(std::uint64_t failFrom) {
  allocations = AllocationCount{true, failFrom, 0};
}

std::uint64_t stopCountingAllocations() {
  // Later allocations succeed again, even if failFrom was reached.
  allocations.counting = false;
  return allocations.count;
}

}  // namespace vexar

using vexar::alignmentOf;
using vexar::allocate;
using vexar::allocateOrThrow;
using vexar::kPlain;

void* operator new(std::size_t size) { return allocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, kPlain); }
// The nothrow forms call allocate directly: an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, alignmentOf(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, alignmentOf(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, alignmentOf(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, alignmentOf(alignment));
}

// Every block, aligned or not, came from malloc or posix_memalign.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
// free needs neither size nor alignment, and ignores a null pointer.
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
