#include "engine/platform/ProcessMemory.h"

#include <malloc.h>

#include <cstring>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define RR_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace engine::ProcessMemory {

// Under the address sanitizer, its own allocator serves every allocation and glibc's figures stay near zero, so
// the heap is read from the sanitizer instead.

size_t HeapBytes() {
#ifdef RR_SANITIZER_ALLOCATOR
    return __sanitizer_get_heap_size();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
#endif
}

size_t HeapInUseBytes() {
#ifdef RR_SANITIZER_ALLOCATOR
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

void GrowHeap(size_t bytes) {
    if (bytes == 0) return;
    // Touching every page makes the system hand them over; the write cannot be optimised away through memset.
    std::unique_ptr<unsigned char[]> block(new unsigned char[bytes]);
    std::memset(block.get(), 0, bytes);
    volatile unsigned char sink = block[bytes - 1];
    (void)sink;
}

void ReturnFreePages() {
#ifndef RR_SANITIZER_ALLOCATOR
    malloc_trim(0);
#endif
}

}  // namespace engine::ProcessMemory
