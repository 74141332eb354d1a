/*
 * Logs one formatted line with no world or logger set up.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

TEST(Log, WritesWithoutAWorld) {
    engine::Log::Info("hello {}", 1);
}
