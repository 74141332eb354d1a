#include "support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> s_Allocations = 0;
}

int64_t test::AllocationCount() {
    return s_Allocations.load(std::memory_order_relaxed);
}

// The test program counts every plain allocation; the array forms come through these.
void* operator new(std::size_t size) {
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
