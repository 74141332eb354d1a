#pragma once
#include <gtest/gtest.h>

#include "engine/log/Logger.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"

namespace test {

/// A world whose log the test reads.
class CoreTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::Logger& logger = world->GetLogger();
    CapturedLog& log = world.Log();
};

}  // namespace test
