/*
 * Checks that a timer asks for a yield once the time since its last resume is no longer below its
 * budget.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "ui/budget/YieldTimer.h"

namespace {

TEST(YieldTimerTest, BudgetsDecideWhenToYieldAndASharedChangeTakesEffectAtTheNextAsk) {
    test::TestWorld world;
    EXPECT_TRUE(game::YieldTimer::AlwaysYield()->ShouldYield());
    auto always = game::YieldTimer::AlwaysYield();
    always->ResumedFromYield();
    EXPECT_TRUE(always->ShouldYield()) << "elapsed 0 is not less than 0";

    auto shared = game::YieldTimer::NeverYield();
    world.Clock().Advance(1000);
    EXPECT_FALSE(shared->ShouldYield());
    // The 1000 seconds have already passed, so lowering the budget is enough to change the next
    // answer.
    shared->maxProcessTime = 0.5f;
    EXPECT_TRUE(shared->ShouldYield());
    shared->ResumedFromYield();
    EXPECT_FALSE(shared->ShouldYield());
}

TEST(YieldTimerTest, ACopyContinuesTheSliceUntilOneOfThemResumes) {
    test::TestWorld world;
    game::YieldTimer timer(0.1f);
    world.Clock().Advance(0.05);
    auto copy = timer.Copy();
    EXPECT_NEAR(copy->processTime(), timer.processTime(), 1e-3);
    EXPECT_FLOAT_EQ(copy->maxProcessTime, 0.1f);
    world.Clock().Advance(0.06);
    // The copy inherits 0.05, and 0.05 + 0.06 = 0.11 exceeds 0.1.
    EXPECT_TRUE(copy->ShouldYield());
    copy->ResumedFromYield();
    EXPECT_FALSE(copy->ShouldYield());
    // Resuming the copy leaves the original's slice running.
    EXPECT_TRUE(timer.ShouldYield());
}

}  // namespace
