/*
 * Bakes the game's real content, loads chosen objects of the baked game scene into a TestWorld and
 * builds the endless track from them. The RealTrack fixture does this anew for each test, in a
 * fixed order: bake, world, theme records, track objects, resource indices, then the track and its
 * pools. Two tests move the runner along 5000 metres by writing its distance and calling
 * UpdateTrack, and inspect the active pieces. The third loads the scene's environment and compares
 * sky and fog colours zone by zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bake/Baker.h"
#include "core/validation/ValidationException.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/YieldTimer.h"
#include "run/environment/EffectsManager.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/resources/ResMan.h"
#include "spline/theme/ThemeData.h"
#include "support/TestWorld.h"
#include "tools/bake/BakeTree.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefSpline.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

namespace test {

/// Holds the game's theme records, read from the game scene as the game controller reads them.
class ThemeHolder : public engine::Component {
    DESCRIBED(ThemeHolder);

public:
    std::vector<game::ThemeData> themeData;
};
DESCRIBE(ThemeHolder, engine::Component) {
    // The name has to match the key "themeData" that SetUp copies out of the GameController's
    // fields.
    FIELD(themeData);
}

}  // namespace test

namespace {

using engine::Json;

// The spline by which pieces are joined. It is looked up by this exact name on the pieces the
// tests inspect.
constexpr const char* kAlignment = "Align I:A O:A";

// Looks only at the objects of the given array, not at their children, and returns the first match
// or null. The pointer leads into the caller's document and is good only while that document
// lives.
const Json* FindObject(const Json& objects, std::string_view name) {
    for (const Json& object : objects.AsArray()) {
        if (object["name"].AsString() == name) return &object;
    }
    return nullptr;
}

// The first component of that type on the object, or null, with the same lifetime as the object
// passed in.
const Json* FindComponent(const Json& object, std::string_view type) {
    for (const Json& component : object["components"].AsArray()) {
        if (component["type"].AsString() == type) return &component;
    }
    return nullptr;
}

// Runs a task to its end on the spot, with no frames in between. A task that waited for something
// only a later frame brings would loop here for ever.
void RunTask(engine::Task task) {
    while (task.MoveNext()) {
    }
}

/// The real content, baked, and the track of the game scene built from it as start-up builds it.
class RealTrack : public ::testing::Test {
protected:
    void SetUp() override {
        const char* sourceFolder = std::getenv("RR_SOURCE_DIR");
        ASSERT_NE(sourceFolder, nullptr) << "the test runner names the source folder";
        // Source content is read from the repository, while the output goes to the tree. The world
        // below takes that same output folder as its content, so what it loads is what was just
        // baked.
        const bake::BakeReport report = bake::Baker::Run({std::filesystem::path(sourceFolder) / "content", tree.Out()});
        ASSERT_TRUE(report.Succeeded()) << test::BakeTree::Faults(report);
        world = std::make_unique<test::TestWorld>(test::TestWorld::Options{.contentFolder = tree.Out().string()});

        // The Json pointers found below lead into this local document, so whatever outlasts SetUp
        // has to be copied or loaded from it first.
        const std::optional<Json> scene = Json::Parse(tree.Read("Scenes/Game.json"));
        ASSERT_TRUE(scene);
        const Json& roots = (*scene)["objects"];
        // The theme records, as the game controller holds them.
        const Json* game = FindObject(roots, "Game");
        ASSERT_NE(game, nullptr);
        const Json* controller = FindComponent(*game, "GameController");
        ASSERT_NE(controller, nullptr);
        // Wraps the theme records in a tiny scene of their own: one object "Themes", id 1, holding
        // one ThemeHolder, id 2. The scene loader then fills them in as it does any component's
        // fields, without a GameController having to exist.
        Json fields = Json::MakeObject();
        fields.Set("themeData", (*controller)["fields"]["themeData"]);
        Json component = Json::MakeObject();
        component.Set("type", "ThemeHolder");
        component.Set("id", 2);
        component.Set("fields", std::move(fields));
        Json object = Json::MakeObject();
        object.Set("name", "Themes");
        object.Set("id", 1);
        object.Set("components", Json(Json::Array{std::move(component)}));
        object.Set("children", Json::MakeArray());
        Json holder = Json::MakeObject();
        holder.Set("objects", Json(Json::Array{std::move(object)}));
        Load(holder);
        // Load appends to the list, and this document has a single root, so the last entry is the
        // object just made. The later loads rely on the same rule.
        themes = loaded.back()->GetComponent<test::ThemeHolder>().Get();
        ASSERT_NE(themes, nullptr);
        ASSERT_EQ(themes->themeData.size(), 1u);
        // Points into the holder's vector, which must not grow or shrink afterwards.
        theme = &themes->themeData[0];

        // The world of the run, with the sequencer that the game clones.
        const Json* track = FindObject(roots, "World");
        ASSERT_NE(track, nullptr);
        Json only = Json::MakeObject();
        Json list = Json::MakeArray();
        // Only the World object is copied into the new document, so the other roots of the scene
        // are not created.
        list.Push(*track);
        only.Set("objects", std::move(list));
        Load(only);
        // The rationing that the pickup manager starts in the game, for the layers' placeholder pickups.
        engine::SceneObject::Create("PlaceholderPickupMgr")
            ->AddComponent<game::PlaceholderPickupMgr>()
            ->Initialise({}, {});
        engine::SceneObject* reference = loaded.back()->FindChild("Endless Track");
        ASSERT_NE(reference, nullptr);
        // The track under test is the clone; the object it was cloned from stays in the world. The
        // clone sits at z = -40, while the tests start the runner at 0.
        clone = reference->Clone();
        clone->SetActive(true);
        clone->GetTransform().SetPosition({0, 0, -40});
        endless = clone->GetComponent<game::EndlessTrackController>().Get();
        ASSERT_NE(endless, nullptr);

        // A new resource manager is installed first, so a test does not lean on indices loaded by
        // an earlier one. The theme indices follow, before Build looks for the pieces of those
        // themes.
        game::ResourceMan::ResMan::Instance(std::make_shared<game::ResourceMan::ResMan>(false));
        for (const std::string& name : theme->GetUniqueThemeNames()) {
            game::ResourceMan::ResMan::Instance()->LoadThemeIndex(name);
        }
        auto timer = std::make_shared<engine::YieldTimer>(1.0f / 30);
        // Build has to finish before the pools are made. Both run to completion here, so the tests
        // begin with a finished track.
        RunTask(endless->Build(*theme, game::DecorationLevel::Good, timer, {}));
        RunTask(endless->CreatePools(timer, {}));
        // The tests dereference the builder without asking again.
        ASSERT_NE(endless->builder.Get(), nullptr);
    }

    // Loads a document and adds its roots to the end of the list in order. The path is the same
    // for the cut-down documents too, although each holds only a part of that scene.
    void Load(const Json& document) {
        engine::SceneLoader loader(**world);
        std::vector<engine::Ref<engine::SceneObject>> roots;
        ASSERT_TRUE(loader.LoadJson(document, "Scenes/Game.json", roots)) << loader.Errors();
        for (auto& root : roots) loaded.push_back(root);
    }

    // Members are destroyed in reverse order, so the references go first, then the world, and last
    // the tree whose folder the world reads from.
    test::BakeTree tree;
    std::unique_ptr<test::TestWorld> world;
    std::vector<engine::Ref<engine::SceneObject>> loaded;
    // This pointer, theme and endless own nothing: they lead into components of the world and are
    // valid only while those objects live.
    test::ThemeHolder* themes = nullptr;
    const game::ThemeData* theme = nullptr;
    engine::Ref<engine::SceneObject> clone;
    game::EndlessTrackController* endless = nullptr;
};

TEST_F(RealTrack, ARunGoesFromTheStartThroughDayBridgeAndNightWithoutAGap) {
    // The start sequence: clear the track, choose the day look, lay the start piece, then fill the
    // layers ahead. UpdateTrack is called only after it, because the track under the runner at
    // metre 0 has to exist already.
    endless->Reset();
    endless->SetQueueThemeContext(&theme->day);
    int32_t added = 0;
    endless->EnqueueStartTrack(added, endless->intialTransitionDistance, 0);
    endless->UpdateLayersAhead(added);
    game::TrackBuilder& builder = *endless->builder;
    ASSERT_FALSE(builder.activeTracks.empty());
    EXPECT_EQ(builder.current()->trackTemplatePath(), "Pieces/Start.template");

    // A list for the looks, since their order matters and Core+Day comes twice, but a set for the
    // pieces, where only having been met counts.
    std::vector<std::string> looks;
    std::set<std::string> pieces;
    // 1001 positions, 5 metres apart. Steps of whole metres are exact in float, so the last one is
    // 5000 itself.
    for (float metres = 0; metres <= 5000; metres += 5) {
        // Nothing moves the runner here, so its distances and its front are set by hand. They have
        // to agree, as they would for a runner that had covered this distance.
        endless->runner.m_Distance = metres;
        endless->runner.m_DistanceUnscaled = metres;
        endless->runner.collisionFront.z = metres;
        endless->UpdateTrack();
        game::TrackNode* node = nullptr;
        float travel = 0;
        ASSERT_TRUE(builder.FindClosestNodeFast(metres, node, travel)) << "no track under the player at " << metres;
        pieces.insert(node->trackTemplatePath());
        const std::string look = node->themeContext()->toString;
        // A look is noted only when it differs from the last one, so hundreds of samples in
        // Core+Day leave one entry.
        if (looks.empty() || looks.back() != look) looks.push_back(look);
        // Each join is closed: a piece's alignment starts where the one before it ends.
        for (size_t i = 1; i < builder.activeTracks.size(); ++i) {
            // The whole active stretch is checked at each step, not just the join under the
            // runner: with pieces 0, 1 and 2 active, the joins 0-1 and 1-2 are measured.
            const auto end = builder.activeTracks[i - 1]->trackInstance->GetCachedSpline(kAlignment);
            const auto start = builder.activeTracks[i]->trackInstance->GetCachedSpline(kAlignment);
            ASSERT_NE(end, nullptr);
            ASSERT_NE(start, nullptr);
            ASSERT_LT(glm::distance(start->GetFirstControlPointPos(), end->GetLastControlPointPos()), 0.01f)
                << "a gap at " << metres;
        }
    }
    // One full round: day, its bridge, night, its bridge, and day again. A missing, extra or
    // swapped look fails the comparison.
    EXPECT_EQ(looks, (std::vector<std::string>{"Core+Day", "Core+Day+DayBridge", "Core+Night", "Core+Night+NightBridge",
                                               "Core+Day"}));
    // Static and dynamic pieces alike.
    EXPECT_EQ(pieces, (std::set<std::string>{"Pieces/Avenue.template", "Pieces/Bridge.template",
                                             "Pieces/Start.template", "Pieces/Street.template"}));
    // Nothing missing, nothing exhausted, no zone short of layers: the run logs no error and no warning.
    for (const engine::LogEntry& entry : world->Log().Entries()) {
        // The world exists from early in SetUp, so a warning logged while the scene was loaded or
        // the pools were filled counts as well.
        EXPECT_TRUE(entry.level == engine::LogLevel::Log) << entry.text;
    }
}

// The runner, the chaser and the camera run straight down +z, each lane at its own x; the road the player sees
// curve is the world bend's. So every piece, static or laid along a path of its own, keeps its alignment and lanes
// on those straight lines: a piece that swerved sideways would carry its road and what stands in its lanes out from
// under the runner.
TEST_F(RealTrack, EveryPieceKeepsItsLanesOnTheRunnersStraightLines) {
    endless->Reset();
    endless->SetQueueThemeContext(&theme->day);
    int32_t added = 0;
    endless->EnqueueStartTrack(added, endless->intialTransitionDistance, 0);
    endless->UpdateLayersAhead(added);
    game::TrackBuilder& builder = *endless->builder;
    std::set<std::pair<const game::TrackNode*, int>> checked;  // a pooled piece again, further on
    std::set<std::string> pieces;
    // Steps of 30 metres are enough, because each step inspects every active piece rather than
    // only the one under the runner.
    for (float metres = 0; metres <= 5000; metres += 30) {
        endless->runner.m_Distance = metres;
        endless->runner.m_DistanceUnscaled = metres;
        endless->runner.collisionFront.z = metres;
        endless->UpdateTrack();
        for (const auto& node : builder.activeTracks) {
            game::TrackBase& piece = *node->trackInstance;
            const std::shared_ptr<game::IBakedSpline> align = piece.GetCachedSpline(kAlignment);
            ASSERT_NE(align, nullptr);
            const glm::vec3 start = align->GetFirstControlPointPos();
            // The key is the node with its start in whole metres. A node still at 120 on the next
            // step is skipped, but the same node reused at 480 is measured again.
            if (!checked.insert({node.Get(), static_cast<int>(start.z)}).second) continue;
            pieces.insert(node->trackTemplatePath());
            std::vector<std::shared_ptr<game::IBakedSpline>> lanes;
            for (game::TrackRefSpline* lane : *piece.laneSplines) lanes.push_back(piece.GetCachedSpline(*lane));
            // The lane positions below are worked out for exactly three lanes.
            ASSERT_EQ(lanes.size(), 3u) << node->trackTemplatePath();
            for (float d = 0; d <= align->Length(); d += 1) {
                // InterpolateFast takes the spline's own parameter, so a distance in metres has to
                // go through DistanceToTF first.
                const glm::vec3 at = align->InterpolateFast(align->DistanceToTF(d));
                ASSERT_NEAR(at.x, 0, 0.01f) << node->trackTemplatePath() << " at " << d;
                // Catches more than a wrong direction: with a start at z = 120, the point 7 metres
                // along must be at 127. A path that wandered would use up length sideways and fall
                // short.
                ASSERT_NEAR(at.z, start.z + d, 0.01f) << node->trackTemplatePath() << " at " << d;
                for (size_t i = 0; i < lanes.size(); ++i) {
                    const glm::vec3 lane = lanes[i]->InterpolateFast(lanes[i]->DistanceToTF(d));
                    // Lanes 0, 1 and 2 belong at x = -3, 0 and 3. The index becomes a float before
                    // 1 is taken off, since an unsigned 0 - 1 would wrap to a huge number.
                    ASSERT_NEAR(lane.x, (static_cast<float>(i) - 1) * 3, 0.01f)
                        << node->trackTemplatePath() << " lane " << i << " at " << d;
                }
            }
        }
    }
    // Without this the test could pass on a run that never met the avenue.
    EXPECT_TRUE(pieces.contains("Pieces/Avenue.template"));
}

TEST_F(RealTrack, EveryZoneThatTheTrackCanNameHasASkyThatMeetsItsFogAtTheHorizon) {
    // Parsed again, because the document that SetUp read was local to it.
    const std::optional<Json> scene = Json::Parse(tree.Read("Scenes/Game.json"));
    ASSERT_TRUE(scene);
    const Json* environment = FindObject((*scene)["objects"], "Environment");
    ASSERT_NE(environment, nullptr);
    Json only = Json::MakeObject();
    // Only the Environment object joins the world already loaded, and it becomes the last entry of
    // the list.
    only.Set("objects", Json(Json::Array{*environment}));
    Load(only);
    game::EffectsManager* effects = loaded.back()->GetComponent<game::EffectsManager>().Get();
    ASSERT_NE(effects, nullptr);
    EXPECT_NO_THROW(effects->RunValidation());

    // The zone of each look's context, as start-up and the menus find it, and the zones that the markers name.
    std::vector<std::string> zones;
    // Zones come from two sides: looked up from the contexts, and built from the prefix and a
    // look's name. A zone found by both is simply checked twice.
    for (const game::ResourceMan::Context* context : theme->GetUniqueContexts()) {
        zones.push_back(effects->FindZoneName(context));
        EXPECT_FALSE(zones.back().empty()) << context->toString;
    }
    for (const char* look : {"Day", "Night", "RoadTransition", "DayBridge", "NightBridge"}) {
        zones.push_back(theme->transitionEffectsPrefix + look);
    }
    for (const std::string& zone : zones) {
        const game::TransitionList* record = effects->FindTransitionList(zone);
        // The record and its material are dereferenced below, so a missing one ends the test here.
        ASSERT_NE(record, nullptr) << zone;
        ASSERT_NE(record->skyQuadMaterial, nullptr) << zone;
        const engine::Material& sky = *record->skyQuadMaterial;
        EXPECT_EQ(sky.GetShader().GetName(), "Sky") << zone;
        // Far scenery fades into the fog's colour, so the sky must take the same colour where they meet.
        const glm::vec4 horizon = sky.GetColor("_SkyHorizon");
        const engine::Color& fog = record->fogColor;
        // The distance is over red, green and blue together, leaving alpha out. Being 0.01 off in
        // each channel gives about 0.017 and passes; 0.012 in each gives about 0.021 and fails.
        EXPECT_LT(glm::distance(glm::vec3(horizon), glm::vec3(fog.r, fog.g, fog.b)), 0.02f) << zone;
        EXPECT_TRUE(sky.HasProperty("_SkyTop")) << zone;
    }
}

}  // namespace
