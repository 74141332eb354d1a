#include "track/endless/EndlessTrackController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/YieldTimer.h"
#include "track/endless/EndlessFixture.h"
#include "track/endless/TrackSectionListData.h"

namespace {

using game::LayerCategory;
using game::TrackNode;
using Fixture = test::EndlessFixture;

/// The lane-item layer of each queued item, shortened to its kind.
std::string Kinds(const game::TrackQueue& queue, int32_t from = 0) {
    std::string kinds;
    for (int32_t i = from; i < queue.count(); ++i) {
        const std::string& lane = queue[i].laneitem;
        kinds += lane == "Lane/SetPiece" ? 'S' : lane == "Lane/Spacer" ? 's' : lane.empty() ? '-' : 't';
    }
    return kinds;
}

TEST(EndlessTrackController, AZoneInterleavesSpacersAndCentresItsSetPiece) {
    Fixture f;
    f.controller.Reset();
    f.controller.SetQueueThemeContext(&f.theme.day);
    game::ZoneDimensions zone;
    zone.approxZoneLength = 400;  // a set piece and three zone pieces of 100 m
    int32_t added = 0;
    const float length = f.controller.EnqueueZoneTracks(added, zone, -1, true, LayerCategory::None);
    // Queued S t t t s s s s; each zone piece then takes a spacer after it, and the set piece goes to the middle.
    EXPECT_EQ(Kinds(f.controller.trackQueue), "stsStsts");
    EXPECT_EQ(added, 8);
    EXPECT_FLOAT_EQ(length, 800);
    EXPECT_FLOAT_EQ(f.controller.FindLengthInQueue(), 800);
    for (int32_t i = 0; i < f.controller.trackQueueCount(); ++i) {
        EXPECT_EQ(f.controller.GetTrackQueueItem(i).themeContext, &f.theme.day);
    }

    f.controller.ClearQueue();
    f.controller.disableSpacers = true;
    added = 0;
    f.controller.EnqueueZoneTracks(added, zone, -1, true, LayerCategory::None);
    EXPECT_EQ(Kinds(f.controller.trackQueue), "tStt");
}

TEST(EndlessTrackController, AnOverriddenZoneIsTrimmedAtTheItemThatPassesIt) {
    Fixture f;
    f.controller.Reset();
    f.controller.SetQueueThemeContext(&f.theme.day);
    game::ZoneDimensions zone;
    zone.approxZoneLength = 600;
    int32_t added = 0;
    // S t s: the sum passes 250 m at the third item (300 m), which goes with everything after it.
    const float length = f.controller.EnqueueZoneTracks(added, zone, 250, true, LayerCategory::None);
    EXPECT_EQ(f.controller.trackQueueCount(), 2);
    EXPECT_EQ(added, 2);
    EXPECT_FLOAT_EQ(length, 200);
    EXPECT_EQ(Kinds(f.controller.trackQueue), "Ss");

    // Trimming that removes the set piece itself leaves nothing to centre.
    f.controller.ClearQueue();
    added = 0;
    EXPECT_FLOAT_EQ(f.controller.EnqueueZoneTracks(added, zone, 50, true, LayerCategory::None), 0);
    EXPECT_EQ(f.controller.trackQueueCount(), 0);
}

TEST(EndlessTrackController, ZoneExclusionsReachSetPiecesAndSpacers) {
    Fixture f;
    f.controller.Reset();
    f.controller.SetQueueThemeContext(&f.theme.day);
    game::ZoneDimensions zone;
    zone.approxZoneLength = 300;
    zone.laneItemsRequire = LayerCategory::Grind;
    int32_t added = 0;
    f.controller.EnqueueZoneTracks(added, zone, -1, false, LayerCategory::TrackSpacer);
    for (int32_t i = 0; i < f.controller.trackQueueCount(); ++i) {
        EXPECT_EQ(f.controller.GetTrackQueueItem(i).laneitem, "Lane/Plain2");
    }
    EXPECT_EQ(f.controller.trackQueueCount(), 3);
}

struct TransitionCase {
    float transitionAt;
    const char* themes;  // D day, N night, per queued item
};

TEST(EndlessTrackController, ARefillSplitsTheZoneAroundADueTransition) {
    // Spacers count towards an overridden zone part, so each 600 m part holds six items of 100 m.
    for (const TransitionCase& c : {TransitionCase{30, "NNNNNNNNN"},   // 5% in: the transition comes first
                                    TransitionCase{570, "DDDDDDNNN"},  // 95%: the whole zone before it
                                    TransitionCase{300, "DDDNNNNNN"}}) {
        Fixture f;
        f.controller.disableSpacers = false;
        f.controller.Reset();
        f.controller.SetQueueThemeContext(&f.theme.day);
        f.controller.nextThemeTransitionDistance = c.transitionAt;
        int32_t added = 0;
        f.controller.UpdateLayersAhead(added, 0);  // the empty chain needs one piece: a refill
        std::string themes = f.builder->current()->themeContext() == &f.theme.day ? "D" : "N";
        for (int32_t i = 0; i < f.controller.trackQueueCount(); ++i) {
            themes += f.controller.GetTrackQueueItem(i).themeContext == &f.theme.day ? 'D' : 'N';
        }
        EXPECT_EQ(themes, c.themes) << "transition at " << c.transitionAt;
        EXPECT_EQ(f.controller.transitionCount(), 1);
        EXPECT_EQ(f.controller.transitionCriteriaIdx(), 1);
        EXPECT_EQ(f.controller.zoneDimIdx, 0);
        EXPECT_EQ(f.controller.zoneDimIdxPrev, 0);
        EXPECT_EQ(f.controller.queueThemeContext, &f.theme.night);
    }
}

TEST(EndlessTrackController, TransitionsCycleAndTheLastDimensionRepeats) {
    Fixture f;
    auto& third = f.world.Make<game::EndlessTransitionCriteria>("Third");
    f.controller.transitionOrder.push_back(engine::Ref<game::EndlessTransitionCriteria>(&third));
    f.controller.transitionDimensions.push_back(game::TransitionDimensions{});
    f.controller.Reset();
    EXPECT_EQ(f.controller.PeekTransitionCriteria(), &f.toNight);
    for (int i = 0; i < 3; ++i) f.controller.DequeueTransition(100.0f * static_cast<float>(i));
    EXPECT_EQ(f.controller.PeekTransitionCriteria(), &f.toNight);  // the fourth uses the first again
    EXPECT_EQ(f.controller.transitionDimIdx(), 1);
    EXPECT_EQ(f.controller.PeekTransitionDimensions(), &f.controller.transitionDimensions[1]);
    EXPECT_EQ(f.controller.transitionCount(), 3);
    EXPECT_FLOAT_EQ(f.controller.nextThemeTransitionDistance, 200);

    // The opening skips transitions passed in earlier runs.
    f.controller.Reset();
    f.controller.SetQueueThemeContext(&f.theme.day);
    int32_t added = 0;
    EXPECT_FLOAT_EQ(f.controller.EnqueueStartTrack(added, 3500, 2), 100);
    EXPECT_EQ(f.controller.transitionCount(), 2);
    EXPECT_EQ(f.controller.transitionCriteriaIdx(), 2);
    EXPECT_FLOAT_EQ(f.controller.nextThemeTransitionDistance, 3500);
    ASSERT_EQ(f.controller.trackQueueCount(), 1);
    EXPECT_EQ(f.controller.GetTrackQueueItem(0).trackTemplatePath, "Pieces/Start.template");
    EXPECT_EQ(f.controller.GetTrackQueueItem(0).laneitem, "");
}

TEST(EndlessTrackController, ZonePlanIsConsumedInOrderWithTheLastRepeating) {
    Fixture f;
    f.controller.zoneDimensions.resize(2);
    f.controller.zoneDimensions[1].approxZoneLength = 200;
    f.controller.Reset();
    EXPECT_EQ(f.controller.PeekPreviousZoneDimension(), nullptr);
    EXPECT_EQ(f.controller.DequeueZoneDimension(), &f.controller.zoneDimensions[0]);
    EXPECT_EQ(f.controller.DequeueZoneDimension(), &f.controller.zoneDimensions[1]);
    EXPECT_EQ(f.controller.DequeueZoneDimension(), &f.controller.zoneDimensions[1]);
    EXPECT_EQ(f.controller.zoneDimIdx, 1);
    EXPECT_EQ(f.controller.PeekPreviousZoneDimension(), &f.controller.zoneDimensions[1]);
}

TEST(EndlessTrackController, TheTopUpFillsTheChainFromTheQueue) {
    Fixture f;
    f.builderData.trackNodesAhead = 2;
    f.StartRun();
    ASSERT_EQ(f.builder->activeTracks.size(), 3u);  // an empty chain takes ahead + 1 nodes
    EXPECT_EQ(f.builder->current(), f.builder->activeTracks[0].Get());
    EXPECT_EQ(f.builder->current()->trackTemplatePath(), "Pieces/Start.template");
    EXPECT_EQ(f.controller.currentNode(), f.builder->current());
    EXPECT_EQ(f.controller.GetNextTrackNode(), f.builder->activeTracks[1].Get());
    EXPECT_FLOAT_EQ(f.controller.FindLengthInActiveTracks(), 300);
    // Speeds are stamped by where each piece starts: 0, 100 and 200 m along the run.
    EXPECT_FLOAT_EQ(f.builder->activeTracks[1]->speed, f.controller.EvaluateSpeedAtDistance(100));
    EXPECT_FLOAT_EQ(f.builder->activeTracks[2]->speed, f.controller.EvaluateSpeedAtDistance(200));

    int32_t added = 0;
    EXPECT_EQ(f.controller.UpdateLayersAhead(added), nullptr);  // the chain is full
    f.Run(150);  // into the second node: the first stays as the one behind
    EXPECT_EQ(f.builder->current(), f.builder->activeTracks[1].Get());
    EXPECT_EQ(f.builder->activeTracks.size(), 4u);
    EXPECT_FLOAT_EQ(f.controller.runner.CurrentVelocity, f.controller.EvaluateSpeedAtDistance(150));
    EXPECT_FLOAT_EQ(f.controller.FindLengthFromVrokToStartOfActiveTracks(), 150);
    EXPECT_FLOAT_EQ(f.controller.FindLengthFromVrokToEndOfActiveTracks(), 250);

    // In Manual state an empty queue ends the chain where it is.
    f.controller.ClearQueue();
    f.controller.SetTrackQueueState(game::TrackQueueState::Manual);
    f.Run(100);
    EXPECT_EQ(f.controller.trackQueueCount(), 0);
    EXPECT_EQ(f.controller.FindLengthFromVrokToEndOfActiveTracks(), 150);
}

// A player whose front is past the end of every node (a frame long enough to outrun the chain) is under the last
// node as the builder answers; the chain grows on from there and catches up with him, instead of starting again
// at the group's origin, far behind him, every frame.
TEST(EndlessTrackController, AChainOutrunByThePlayerGrowsOnFromItsLastNodeUntilItIsUnderHim) {
    Fixture f;
    f.builderData.trackNodesAhead = 2;
    f.StartRun();
    f.Run(1000);  // 700 m past the end of the chain
    EXPECT_NE(f.builder->current(), nullptr);
    TrackNode* node = nullptr;
    float travel = 0;
    for (int frame = 0; frame < 10; ++frame) f.Run(0);
    EXPECT_TRUE(f.builder->FindClosestNodeFast(f.controller.runner.collisionFront.z, node, travel))
        << "the player stands on the chain again";
    EXPECT_EQ(node, f.builder->current());
    EXPECT_GT(f.controller.FindLengthFromVrokToEndOfActiveTracks(), 100) << "with track ahead of him";
}

TEST(EndlessTrackController, DequeueStampsOnlyUnsetSpeeds) {
    Fixture f;
    f.controller.Reset();
    EXPECT_EQ(f.controller.DequeueTrackQueueItem(0), nullptr);
    f.controller.trackQueue.PushBack().speed = 12;
    f.controller.trackQueue.PushBack();
    EXPECT_FLOAT_EQ(f.controller.DequeueTrackQueueItem(1000)->speed, 12);
    game::TrackQueueItem* stamped = f.controller.DequeueTrackQueueItem(1000);
    EXPECT_FLOAT_EQ(stamped->speed, f.controller.EvaluateSpeedAtDistance(1000));
    EXPECT_GT(stamped->speed, 16);
}

TEST(EndlessTrackController, FindsNodesAtDistancesAhead) {
    Fixture f;
    f.StartRun();
    f.Run(20);
    TrackNode* node = nullptr;
    float travel = 0;
    EXPECT_TRUE(f.controller.FindDistanceInTrack(70, node, travel));
    EXPECT_EQ(node, f.builder->activeTracks[0].Get());
    EXPECT_FLOAT_EQ(travel, 0.7f);
    EXPECT_TRUE(f.controller.FindDistanceInTrack(250, node, travel));
    EXPECT_EQ(node, f.builder->activeTracks[2].Get());
    EXPECT_FLOAT_EQ(travel, 0.5f);
    EXPECT_FALSE(f.controller.FindDistanceInTrack(400, node, travel));  // past the chain's end
    EXPECT_EQ(node, nullptr);
    EXPECT_FALSE(f.controller.FindDistanceInTrack(10, node, travel));  // behind the player: passed
}

TEST(EndlessTrackController, TestSectionsQueueOnePiecePerNamedLayer) {
    Fixture f;
    f.controller.Reset();
    f.controller.SetQueueThemeContext(&f.theme.day);
    auto& list = f.world.Make<game::TrackSectionListData>("Tutorial");
    list.repeatListCount = 1;
    game::TrackSectionData section;
    section.repeatLaneItems = 2;
    section.laneItems = {"Tutorial", "Plain1"};
    section.laneItemTheme = game::ThemeEnum::Night;
    game::TrackSectionData skipped = section;
    skipped.ignore = true;
    list.sections = {section, skipped};
    int32_t added = 0;
    f.controller.EnqueueTestTracks(added, list);
    ASSERT_EQ(f.controller.trackQueueCount(), 12);  // 2 passes x 3 repeats x 2 layers
    EXPECT_EQ(added, 12);
    EXPECT_EQ(f.controller.GetTrackQueueItem(0).laneitem, "Lane/Tutorial");
    EXPECT_EQ(f.controller.GetTrackQueueItem(1).laneitem, "Lane/Plain1");
    EXPECT_EQ(f.controller.GetTrackQueueItem(0).themeContext, &f.theme.night);
    EXPECT_EQ(f.controller.queueThemeContext, &f.theme.day);  // the section's theme is its own

    list.repeatListCount = 30;
    f.controller.EnqueueTestTracks(added, list);
    EXPECT_EQ(f.controller.trackQueueCount(), 127);
    EXPECT_TRUE(f.world.Log().Contains(engine::LogLevel::Error, "[TrackBuilder] Queue Full - not all Test Sections"));
}

/// The endless set with obstacles on every lane item, streamed through one pool of views.
struct StreamedTrack {
    static constexpr int kViews = 32;

    Fixture f{6, [](Fixture& fixture) { Fixture::AddObstacles(fixture, 8); }};
    game::AssetPool& views = f.AddViewPool(kViews);

    /// Views the chain's layer managers hold now.
    int32_t ViewsHeld() const {
        int32_t held = 0;
        for (const auto& node : f.builder->activeTracks) {
            for (const auto& manager : node->layerMgrs) held += manager->activeViewCount();
        }
        return held;
    }
};

/// Everything the run laid, in order: piece, lane items, look. `objectsAfterOneKilometre` takes the number of live
/// objects and components once the pools have settled.
std::vector<std::string> RunTheTrack(float metres, uint32_t seed, Fixture& f,
                                     size_t* objectsAfterOneKilometre = nullptr) {
    f.controller.setRand(engine::Random(seed));
    f.StartRun();
    std::vector<std::string> laid;
    const TrackNode* lastCurrent = nullptr;
    float previousEnd = 0;
    for (float run = 0; run < metres; run += 2) {
        f.Run(2);
        if (run == 1000 && objectsAfterOneKilometre != nullptr) *objectsAfterOneKilometre = f.world->LiveReferents();
        const TrackNode* current = f.builder->current();
        EXPECT_NE(current, nullptr);
        if (current == lastCurrent) continue;
        lastCurrent = current;
        // Each node starts where the one before it ends.
        const float start = current->trackInstance->instance()->GetTransform().GetPosition().z;
        if (!laid.empty()) EXPECT_NEAR(start, previousEnd, 1e-2f) << "at " << run;
        previousEnd = start + current->GetApproxLength();
        const auto& laneItems = current->GetLayerMgr(TrackNode::LayerMgrId::LaneItem);
        laid.push_back(current->trackTemplatePath() + " " +
                       (laneItems.meta() != nullptr ? laneItems.meta()->layerPath : std::string("-")) + " " +
                       current->themeContext()->toString);
        EXPECT_LE(f.builder->activeTracks.size(), 5u);
    }
    return laid;
}

TEST(EndlessTrackController, TwentyKilometresOfZonesAndTransitionsWithoutAGap) {
    StreamedTrack track;
    Fixture& f = track.f;
    size_t objectsAfterOneKilometre = 0;
    const std::vector<std::string> first = RunTheTrack(20000, 5, f, &objectsAfterOneKilometre);
    EXPECT_GE(first.size(), 195u);
    EXPECT_GE(f.controller.transitionCount(), 2);

    std::set<std::string> seen;
    std::string looks;
    for (const std::string& entry : first) {
        seen.insert(entry.substr(entry.find(' ') + 1, entry.rfind(' ') - entry.find(' ') - 1));
        const char look = entry.back() == 'y' ? 'D' : 'N';
        if (looks.empty() || looks.back() != look) looks += look;
    }
    EXPECT_TRUE(seen.contains("Lane/SetPiece"));
    EXPECT_TRUE(seen.contains("Lane/Spacer"));
    EXPECT_FALSE(seen.contains("Lane/Tutorial"));
    EXPECT_EQ(looks.substr(0, 3), "DND");  // day, the night transition, and back

    // No pool ran dry, and every node is either in the chain or back in its pool.
    size_t pooled = 0;
    for (const auto& pool : f.builder->trackPools) pooled += pool->available.size();
    EXPECT_EQ(pooled + f.builder->activeTracks.size(), 24u);
    // The obstacles streamed: views were bound along the way, and every one not held now went back.
    EXPECT_GT(track.views.highWatermark(), 8);
    EXPECT_LT(track.views.highWatermark(), StreamedTrack::kViews);
    EXPECT_EQ(track.views.usedInstances(), track.ViewsHeld());
    EXPECT_FALSE(f.world.Log().Contains(engine::LogLevel::Error, "Pool"));
    EXPECT_FALSE(f.world.Log().Contains(engine::LogLevel::Exception, ""));
    // Nothing was made along the way.
    EXPECT_EQ(f.world->LiveReferents(), objectsAfterOneKilometre);

    // The same seed lays the same track again.
    StreamedTrack again;
    EXPECT_EQ(RunTheTrack(20000, 5, again.f), first);
    StreamedTrack other;
    EXPECT_NE(RunTheTrack(20000, 6, other.f), first);
}

}  // namespace

namespace {

TEST(EndlessTrackController, BuildMakesABuilderChildWithTheControllersRanges) {
    test::TestWorld world;
    auto& controller = world.Make<game::EndlessTrackController>("Endless");
    auto& ramp = world.Make<game::SpeedTimeCurve>("Ramp");
    ramp.setTimeSpeedCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    controller.timeSpeedCurve = engine::Ref<game::SpeedTimeCurve>(&ramp);
    controller.objectRangeAhead = 170;
    game::ThemeData theme;
    engine::Task build = controller.Build(theme, game::DecorationLevel::Good, engine::YieldTimer::NeverYield(), {});
    EXPECT_EQ(controller.builder.Get(), nullptr);  // nothing happens before the task's first step
    // Without authored matrices the builder's own loading stops with an error once the builder is made.
    EXPECT_ANY_THROW(while (build.MoveNext()){});
    ASSERT_NE(controller.builder.Get(), nullptr);
    EXPECT_EQ(controller.builder->GetSceneObject().GetName(), "Endless Builder");
    EXPECT_EQ(controller.builder->GetSceneObject().GetParent(), &controller.GetSceneObject());
    EXPECT_FLOAT_EQ(controller.builder->objectRangeAhead, 170);
    EXPECT_FLOAT_EQ(controller.builder->assetRangeBehind, 20);
    EXPECT_EQ(controller.themeData, &theme);
    EXPECT_EQ(controller.distanceSpeedCurve.Length(), 100);
    EXPECT_FLOAT_EQ(controller.EvaluateSpeedAtDistance(5000), controller.distanceSpeedCurve[99].value);
}

}  // namespace

namespace {

TEST(EndlessTrackController, TheDebugWindowClosesWithItsWorld) {
    {
        test::TestWorld world;
        game::EndlessTrackController::ToggleDebugWindow();
        EXPECT_TRUE(game::EndlessTrackController::debugProps().show);
    }
    test::TestWorld next;
    EXPECT_FALSE(game::EndlessTrackController::debugProps().show);
}

}  // namespace
