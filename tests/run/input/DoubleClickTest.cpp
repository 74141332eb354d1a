/*
 * Calls the double-click handler directly, first with no response bound and then with a counting
 * callback, and expects the callback to run exactly once.
 */
#include "run/input/DoubleClick.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(DoubleClickTest, ADoubleClickRunsTheResponseWhenOneIsSet) {
    test::TestWorld world;
    game::DoubleClick& widget = world.Make<game::DoubleClick>();
    widget.OnPointerDoubleClick();  // none set: nothing happens
    int responses = 0;
    widget.DoubleClickResponse = engine::BoundAction(engine::Callback<>([&] { ++responses; }));
    widget.OnPointerDoubleClick();
    EXPECT_EQ(responses, 1);
}

}  // namespace
