/*
 * Drives the endless-mode setup coroutines by hand, with MoveNext standing for one frame, and
 * checks when they hand control back. Work plays the inner task: it advances the test clock,
 * counts a step and yields, so the outer task's time budget sees an exact cost per step. The
 * remaining tests check where the builder is placed in the scene and the key order of the position
 * JSON.
 */
#include "track/setup/EndlessSetupTasks.h"

#include <gtest/gtest.h>

#include "core/json/JSONBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/YieldTimer.h"
#include "support/TestWorld.h"
#include "track/builder/TrackBuilder.h"
#include "track/setup/TrackPositionJSON.h"

namespace {

/// Counts its steps; each takes `stepSeconds` of real time and yields `wait`.
engine::Task Work(test::TestWorld& world, int steps, double stepSeconds, int& done, engine::Wait wait) {
    // The coroutine holds world and done by reference, so both must outlive the task.
    for (int i = 0; i < steps; ++i) {
        world.Clock().Advance(stepSeconds);
        ++done;
        co_yield wait;
    }
}

TEST(EndlessSetupTasksTest, CreatePoolsStepsAsOftenAsTheBudgetAllows) {
    test::TestWorld world;
    auto budget = std::make_shared<engine::YieldTimer>(1.0f / 120);
    int done = 0;
    // Four steps of 1/400 s spend the budget of one frame.
    engine::Task task =
        game::EndlessSetupTasks::CreatePools(Work(world, 10, 1.0 / 400, done, engine::NextFrame), budget);
    std::vector<int> perFrame;
    while (task.MoveNext()) perFrame.push_back(done);
    // At 2.5 ms a step, three steps cost 7.5 ms, under the budget of about 8.33 ms, and the fourth
    // reaches 10 ms. The last two steps finish inside the call that returns false, so no third
    // entry is recorded.
    EXPECT_EQ(perFrame, (std::vector<int>{4, 8}));
    EXPECT_EQ(done, 10);
}

TEST(EndlessSetupTasksTest, BuildYieldsWheneverTheBuilderDoes) {
    test::TestWorld world;
    auto budget = std::make_shared<engine::YieldTimer>(1.0f);
    int done = 0;
    // Steps cost no time against a full second of budget, so the three yields can only come from
    // the builder's own waits.
    engine::Task task = game::EndlessSetupTasks::Build(Work(world, 3, 0, done, engine::WaitSeconds(2)), budget);
    int frames = 0;
    while (task.MoveNext()) {
        ++frames;
        EXPECT_TRUE(std::holds_alternative<engine::SecondsWait>(task.Current()));
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(done, 3);
}

TEST(EndlessSetupTasksTest, TheBuilderSitsBelowTheSequencer) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> sequencer = engine::SceneObject::Create("Endless");
    // A position away from the origin shows that the builder takes its parent's place.
    sequencer->GetTransform().SetPosition({5, 0, 3});
    engine::Ref<game::TrackBuilder> builder = game::EndlessSetupTasks::CreateBuilder(*sequencer);
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder->GetName(), "Endless Builder");
    EXPECT_EQ(builder->GetTransform().GetParent(), &sequencer->GetTransform());
    EXPECT_EQ(builder->GetTransform().GetPosition(), glm::vec3(5, 0, 3));
}

TEST(EndlessSetupTasksTest, TrackPositionsWriteSixKeysInOrder) {
    game::JSONBuilder json(256);
    json.BeginObject();
    game::TrackPositionJSON position{"L/Lane", "Slow", "P/A", "Lane 1", 0.5f, {1, 2, 3}};
    position.CreateJSON(json);
    json.EndObject();
    const std::string& text = json.ToString();
    size_t last = 0;
    // The quotes are part of the search, so "lane" cannot match inside "laneTf" or "laneOffset".
    for (const char* key : {"\"layer\"", "\"config\"", "\"track\"", "\"lane\"", "\"laneTf\"", "\"laneOffset\""}) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        EXPECT_GE(at, last) << key;
        last = at;
    }
}

}  // namespace
