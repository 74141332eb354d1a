// The global operator new of the programs that measure allocations. Built apart from the engine, so that the game
// itself keeps the library's own.
#include <cstdlib>
#include <new>

#include "engine/platform/AllocationCounter.h"

void* operator new(std::size_t size) {
    engine::AllocationCounter::Add();
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// The forms that give null instead of throwing, so that every new here pairs with the deletes above (the
// sanitizers' own nothrow new would otherwise meet this delete).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    engine::AllocationCounter::Add();
    return std::malloc(size > 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
