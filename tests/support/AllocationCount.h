#pragma once
#include <cstdint>

namespace test {

/// The allocations made through operator new since the test program started. Compare two readings around the
/// code that must not allocate.
int64_t AllocationCount();

}  // namespace test
