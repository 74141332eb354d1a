#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

/// Counts the allocations of the process. Only programs linked with the counting operator new (playtest, the
/// tests, the benchmarks) count; in any other the count stays 0.
class AllocationCounter {
public:
    /// Every thread's allocations.
    static int64_t Count() { return s_Count.load(std::memory_order_relaxed); }
    /// The calling thread's alone: the engine's worker threads allocate on their own time.
    static int64_t ThisThreadCount() { return s_ThisThread; }
    static void Add() {
        s_Count.fetch_add(1, std::memory_order_relaxed);
        ++s_ThisThread;
    }

private:
    static inline std::atomic<int64_t> s_Count = 0;
    static inline thread_local int64_t s_ThisThread = 0;
};

}  // namespace engine
