#pragma once
#include <gtest/gtest.h>

#include "engine/log/Logger.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"

namespace test {

/// A world with a log of its own that the test can read.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { engine::Logger::SetCurrent(&logger); }
    ~CoreTest() override { engine::Logger::SetCurrent(nullptr); }

    engine::Logger logger;
    CapturedLog log{logger};
    TestWorld world;
};

}  // namespace test
