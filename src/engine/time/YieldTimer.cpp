/*
 * Measures real time from a stored start mark and reports when a budget in seconds is used up;
 * resuming moves the mark to now.
 */
#include "engine/time/YieldTimer.h"

#include <limits>

#include "engine/time/Time.h"

namespace engine {

YieldTimer::YieldTimer(float maxProcessTime)
    : maxProcessTime(maxProcessTime), yieldResumedTime(Time::RealtimeSinceStartup()) {}

std::shared_ptr<YieldTimer> YieldTimer::NeverYield() {
    return std::make_shared<YieldTimer>(std::numeric_limits<float>::max());
}

std::shared_ptr<YieldTimer> YieldTimer::AlwaysYield() {
    // A zero budget meets the >= test in ShouldYield even when no time has passed.
    return std::make_shared<YieldTimer>(0.0f);
}

float YieldTimer::processTime() const {
    return Time::RealtimeSinceStartup() - yieldResumedTime;
}

bool YieldTimer::ShouldYield() const {
    return processTime() >= maxProcessTime;
}

void YieldTimer::ResumedFromYield() {
    yieldResumedTime = Time::RealtimeSinceStartup();
}

std::shared_ptr<YieldTimer> YieldTimer::Copy() const {
    auto copy = std::make_shared<YieldTimer>(maxProcessTime);
    // The constructor marks now as the start, so the mark is overwritten to carry over the time
    // already spent.
    copy->yieldResumedTime = yieldResumedTime;
    return copy;
}

}  // namespace engine
