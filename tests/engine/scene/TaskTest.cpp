/*
 * Checks how coroutine tasks started on a component advance with the world's frames. Worker's
 * coroutines leave their progress in m_Log and m_Done, which the tests read between steps.
 * StartTask runs a task up to its first co_yield, and later frames resume it once what it yielded
 * is due. The nested test drives a Task by hand with MoveNext instead, so no frame is stepped
 * there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Worker : public Component {
    DESCRIBED(Worker);

public:
    // m_Done needs one resume more than the last log entry: with 3 frames the log fills at the
    // start and on the next two frames, and the third one leaves the loop.
    Task CountFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Log.push_back(Time::FrameCount());
            co_yield NextFrame;
        }
        m_Done = true;
    }
    Task WaitThenMark(float seconds) {
        co_yield WaitSeconds(seconds);
        m_Done = true;
    }
    Task StopSelfAfterOne() {
        m_Log.push_back(1);
        co_yield NextFrame;
        // Stopping the running task does not cut it off here: it goes on to its next co_yield, so
        // 2 is logged and 3 never is.
        StopTask("self");
        m_Log.push_back(2);
        co_yield NextFrame;
        m_Log.push_back(3);
    }
    Task Inner() {
        m_Log.push_back(10);
        co_yield NextFrame;
        m_Log.push_back(11);
    }
    Task Outer() {
        m_Log.push_back(1);
        co_yield Inner();
        m_Log.push_back(2);
    }
    Task Throws() {
        co_yield NextFrame;
        throw std::runtime_error("task failed on purpose");
    }

    std::vector<int> m_Log;
    bool m_Done = false;
};
DESCRIBE(Worker, Component) {}

TEST(Task, FirstStepRunsAtStartAndNeverResumesInTheSameFrame) {
    test::TestWorld world;
    world.Step();
    auto& worker = world.Make<Worker>();
    worker.StartTask(worker.CountFrames(3));
    EXPECT_EQ(worker.m_Log, (std::vector<int>{1}));
    world.Step(3);
    EXPECT_EQ(worker.m_Log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(worker.m_Done);
}

TEST(Task, ScaledWaitsHoldAtTimeScaleZeroAndFrameWaitsGoOn) {
    test::TestWorld world;
    auto& worker = world.Make<Worker>();
    Time::SetScale(0);
    worker.StartTask(worker.WaitThenMark(0.5f));
    auto& counter = world.Make<Worker>("Counter");
    counter.StartTask(counter.CountFrames(2));
    world.StepSeconds(2);
    EXPECT_FALSE(worker.m_Done);
    EXPECT_TRUE(counter.m_Done);
    Time::SetScale(1);
    // 0.6 seconds of scaled time outlast the 0.5 second wait; the 2 seconds stepped at scale 0
    // counted nothing towards it.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(worker.m_Done);
}

TEST(Task, StopsFromInsideItselfAndDiesWithItsObject) {
    test::TestWorld world;
    auto& worker = world.Make<Worker>();
    worker.StartTask(worker.StopSelfAfterOne(), "self");
    world.Step(3);
    EXPECT_EQ(worker.m_Log, (std::vector<int>{1, 2}));

    auto& other = world.Make<Worker>();
    TaskHandle handle = other.StartTask(other.CountFrames(100));
    other.GetSceneObject().SetActive(false);
    EXPECT_FALSE(other.IsTaskRunning(handle));
    other.GetSceneObject().SetActive(true);
    world.Step(2);
    // The single entry is from the start itself: switching the object off ended the task, and
    // switching it on again does not revive it.
    EXPECT_EQ(other.m_Log.size(), 1u);
}

TEST(Task, StartingOnAnInactiveObjectDoesNothing) {
    test::TestWorld world;
    auto& worker = world.Make<Worker>();
    worker.GetSceneObject().SetActive(false);
    worker.StartTask(worker.CountFrames(1));
    EXPECT_TRUE(worker.m_Log.empty());
}

TEST(Task, NestedTasksRunInsideTheirParentAndCanBeSteppedByHand) {
    test::TestWorld world;
    auto& worker = world.Make<Worker>();
    Task task = worker.Outer();
    // One call enters Outer and, without a pause, Inner up to its yield, hence 1 and 10; the next
    // finishes Inner and goes straight on to Outer's end.
    EXPECT_TRUE(task.MoveNext());
    EXPECT_EQ(worker.m_Log, (std::vector<int>{1, 10}));
    EXPECT_FALSE(task.MoveNext());
    EXPECT_EQ(worker.m_Log, (std::vector<int>{1, 10, 11, 2}));
    EXPECT_FALSE(task.MoveNext()) << "stepping past the end is harmless";
    EXPECT_FALSE(Task().MoveNext());
}

TEST(Task, AnExceptionEndsTheTaskAndIsCounted) {
    test::TestWorld world;
    auto& worker = world.Make<Worker>();
    TaskHandle handle = worker.StartTask(worker.Throws());
    world.Step(2);
    EXPECT_FALSE(worker.IsTaskRunning(handle));
    EXPECT_EQ(world->ExceptionCount(), 1);
}

}  // namespace
