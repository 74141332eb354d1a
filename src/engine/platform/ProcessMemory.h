#pragma once
#include <cstddef>

namespace engine {

/// What the process's allocator holds.
namespace ProcessMemory {
/// Bytes that the allocator has taken from the system for the heap, in use or free.
size_t HeapBytes();
/// Bytes allocated and not yet freed: what a leak makes grow.
size_t HeapInUseBytes();
/// Allocates `bytes` once and frees them, so that the heap has grown to hold them.
void GrowHeap(size_t bytes);
/// Gives the pages of freed heap memory back to the system, so that they stop counting as resident. Takes a
/// millisecond or so: for moments when the screens change, not for every frame.
void ReturnFreePages();
}  // namespace ProcessMemory

}  // namespace engine
