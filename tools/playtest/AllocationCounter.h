#pragma once
#include <atomic>
#include <cstdint>

namespace playtest {

/// Counts the allocations of the process, for the report. playtest's own operator new counts them; a program
/// without it (the tests) reads 0.
class AllocationCounter {
public:
    static int64_t Count() { return s_Count.load(std::memory_order_relaxed); }
    static void Add() { s_Count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> s_Count = 0;
};

}  // namespace playtest
