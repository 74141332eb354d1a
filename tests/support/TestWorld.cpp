/*
 * Builds a world on a hand-driven clock and a fake HTTP transport, then runs it in fixed frames.
 * The world owns both, and the raw pointers kept here stay usable only as long as it lives.
 */
#include "support/TestWorld.h"

#include <cstdlib>

#include "engine/log/Logger.h"

namespace test {

TestWorld::TestWorld(Options options) {
    engine::WorldOptions worldOptions;
    auto clock = std::make_unique<engine::SteppedRealClock>();
    // The pointer is taken before the move, which empties `clock`.
    m_Clock = clock.get();
    worldOptions.realClock = std::move(clock);
    worldOptions.seed = options.seed;
    worldOptions.withSystems = options.withSystems;
    worldOptions.contentFolder = options.contentFolder;
    if (worldOptions.contentFolder.empty()) {
        if (const char* baked = std::getenv("RR_CONTENT_DIR")) worldOptions.contentFolder = baked;
    }
    auto http = std::make_unique<FakeHttp>();
    m_Http = http.get();
    worldOptions.httpTransport = std::move(http);
    m_World = std::make_unique<engine::World>(std::move(worldOptions));
    m_Log = std::make_unique<CapturedLog>(m_World->GetLogger());
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame already sees its own time.
        m_Clock->Advance(kFrame);
        m_World->Step(kFrame);
    }
}

void TestWorld::StepSeconds(float seconds) {
    // A part frame counts as a whole one: 0.04 s runs three frames. The tolerance keeps a tiny
    // rounding remainder from adding another.
    for (float left = seconds; left > 1e-6f; left -= kFrame) Step();
}

}  // namespace test
