/*
 * Counts seconds on the steady clock from construction.
 */
#include "engine/time/SystemRealClock.h"

#include <chrono>

namespace engine {

namespace {
int64_t SteadyNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemRealClock::SystemRealClock() : m_Start(SteadyNanoseconds()) {}

double SystemRealClock::Seconds() {
    // Subtracting as integers first keeps nanoseconds that a double could round away.
    return static_cast<double>(SteadyNanoseconds() - m_Start) * 1e-9;
}

}  // namespace engine
