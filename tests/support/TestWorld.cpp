#include "support/TestWorld.h"

#include <cstdlib>

namespace test {

TestWorld::TestWorld(Options options) {
    engine::WorldOptions worldOptions;
    auto clock = std::make_unique<engine::SteppedRealClock>();
    m_Clock = clock.get();
    worldOptions.realClock = std::move(clock);
    worldOptions.seed = options.seed;
    worldOptions.withSystems = options.withSystems;
    worldOptions.contentFolder = options.contentFolder;
    if (worldOptions.contentFolder.empty()) {
        if (const char* baked = std::getenv("RR_CONTENT_DIR")) worldOptions.contentFolder = baked;
    }
    m_World = std::make_unique<engine::World>(std::move(worldOptions));
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_Clock->Advance(kFrame);
        m_World->Step(kFrame);
    }
}

void TestWorld::StepSeconds(float seconds) {
    for (float left = seconds; left > 1e-6f; left -= kFrame) Step();
}

}  // namespace test
