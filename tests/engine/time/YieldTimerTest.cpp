/*
 * Exercises a time budget that tells long work when to give up the frame. A timer measures from
 * the start of its slice and asks to yield once the elapsed time reaches maxProcessTime;
 * ResumedFromYield starts a new slice. The timers are given no clock, so each test first creates a
 * TestWorld and moves time through it.
 */
#include <memory>
#include <variant>

#include <gtest/gtest.h>

#include "engine/time/YieldTimer.h"
#include "support/TestWorld.h"

namespace {

TEST(YieldTimerTest, BudgetsDecideWhenToYieldAndASharedChangeTakesEffectAtTheNextAsk) {
    test::TestWorld world;
    EXPECT_TRUE(engine::YieldTimer::AlwaysYield()->ShouldYield());
    auto always = engine::YieldTimer::AlwaysYield();
    always->ResumedFromYield();
    EXPECT_TRUE(always->ShouldYield()) << "elapsed 0 is not less than 0";

    auto shared = engine::YieldTimer::NeverYield();
    world.Clock().Advance(1000);
    EXPECT_FALSE(shared->ShouldYield());
    // The limit is read at each ask: 1000 seconds have already passed, so lowering it to 0.5
    // spends the slice at once.
    shared->maxProcessTime = 0.5f;
    EXPECT_TRUE(shared->ShouldYield());
    shared->ResumedFromYield();
    EXPECT_FALSE(shared->ShouldYield());
}

TEST(YieldTimerTest, ACopyContinuesTheSliceUntilOneOfThemResumes) {
    test::TestWorld world;
    engine::YieldTimer timer(0.1f);
    world.Clock().Advance(0.05);
    auto copy = timer.Copy();
    EXPECT_NEAR(copy->processTime(), timer.processTime(), 1e-3);
    EXPECT_FLOAT_EQ(copy->maxProcessTime, 0.1f);
    // 0.05 and 0.06 make 0.11, past the limit of 0.1; the copy gets there only if it kept the
    // original's start.
    world.Clock().Advance(0.06);
    EXPECT_TRUE(copy->ShouldYield());
    copy->ResumedFromYield();
    EXPECT_FALSE(copy->ShouldYield());
    EXPECT_TRUE(timer.ShouldYield());
}

// The budget is taken by value so the suspended coroutine keeps it alive. The counter is a
// reference and must outlive the task.
engine::Task Work(std::shared_ptr<engine::YieldTimer> budget, int& done) {
    for (int unit = 0; unit < 3; ++unit) {
        ++done;
        co_await budget->WaitIfSpent();
    }
}

TEST(YieldTimerTest, ATaskWaitsAFrameOnlyOnceItsSliceIsSpentAndGoesOnInANewSlice) {
    test::TestWorld world;
    auto budget = std::make_shared<engine::YieldTimer>(0.1f);
    int done = 0;
    engine::Task unhurried = Work(budget, done);
    EXPECT_FALSE(unhurried.MoveNext()) << "a slice that lasts runs every unit in one step";
    EXPECT_EQ(done, 3);

    done = 0;
    engine::Task late = Work(budget, done);
    // The body does not start until the first MoveNext, so time spent before that already counts
    // against the slice.
    world.Clock().Advance(0.2);
    EXPECT_TRUE(late.MoveNext());
    EXPECT_EQ(done, 1) << "the spent slice stops the task after its first unit";
    EXPECT_TRUE(std::holds_alternative<engine::NextFrameWait>(late.Current()));
    EXPECT_TRUE(budget->ShouldYield()) << "the new slice starts only when the task goes on";
    EXPECT_FALSE(late.MoveNext());
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(budget->ShouldYield());
}

}  // namespace
