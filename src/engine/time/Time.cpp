/*
 * Forwards calls to whatever World::Get() returns at that moment and keeps no state here;
 * FixedDelta alone reads a class constant instead.
 */
#include "engine/time/Time.h"

#include "engine/scene/World.h"

namespace engine {

float Time::Delta() {
    return World::Get().Delta();
}
float Time::UnscaledDelta() {
    return World::Get().UnscaledDelta();
}
float Time::Now() {
    return World::Get().Now();
}
float Time::UnscaledNow() {
    return World::Get().UnscaledNow();
}
float Time::RealtimeSinceStartup() {
    // A float keeps about seven digits: near 100,000 s its steps are about 0.008 s, so short
    // intervals need the double variant.
    return static_cast<float>(World::Get().GetRealClock().Seconds());
}
double Time::RealtimeSinceStartupAsDouble() {
    return World::Get().GetRealClock().Seconds();
}
int Time::FrameCount() {
    return World::Get().FrameCount();
}
float Time::Scale() {
    return World::Get().TimeScale();
}
void Time::SetScale(float scale) {
    World::Get().SetTimeScale(scale);
}
float Time::FixedDelta() {
    return World::kPhysicsStep;
}
int Time::TargetFrameRate() {
    return World::Get().TargetFrameRate();
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    World::Get().SetTargetFrameRate(framesPerSecond);
}

}  // namespace engine
