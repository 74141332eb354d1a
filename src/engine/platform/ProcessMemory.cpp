#include "engine/platform/ProcessMemory.h"

#include <malloc.h>

#include <cstring>
#include <memory>

namespace engine::ProcessMemory {

size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.arena + info.hblkhd;
}

size_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void GrowHeap(size_t bytes) {
    if (bytes == 0) return;
    // Touching every page makes the system hand them over; the write cannot be optimised away through memset.
    std::unique_ptr<unsigned char[]> block(new unsigned char[bytes]);
    std::memset(block.get(), 0, bytes);
    volatile unsigned char sink = block[bytes - 1];
    (void)sink;
}

}  // namespace engine::ProcessMemory
