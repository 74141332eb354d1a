/*
 * Builds a small endless track in memory, without loading assets, for tests of the controller that
 * queues pieces and the builder that lays them. The constructor sets up themes, speeds and
 * transitions, then fills piece pools and describes layers, and last lets the matrices index both.
 * After that a test calls StartRun to lay the first chain and Run to move the player, each call
 * being one track update. The controller and builder keep addresses of the theme data held here,
 * so the fixture must stay where it was constructed.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ObjectPoolGroup.h"
#include "spline/pool/ThemePoolGroup.h"
#include "spline/theme/ThemeData.h"
#include "support/TestWorld.h"
#include "track/TrackTestSupport.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/TrackBuilderData.h"
#include "track/endless/EndlessTrackController.h"
#include "track/endless/SpeedTimeCurve.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/node/TrackNodeFixture.h"
#include "track/piece/StaticTrack.h"
#include "track/setup/EndlessSetupTasks.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectModel.h"
#include "trackobjects/base/TrackObjectTrackView.h"

namespace test {

/// A sequencer over a small endless set: a start piece and three random pieces of 100 m on one reference, lane
/// items of each kind (ordinary, set piece, spacer, tutorial) and a base mesh per day and night look, with the
/// builder's pools and matrices ready as start-up leaves them.
struct EndlessFixture {
    // Shared by the reference, the obstacle spacing and the tests' arithmetic, so changing it
    // shifts the expected distances.
    static constexpr float kPieceLength = 100;

    // One layer matrix with the data it is built from and its layers by path. The map stands in
    // for asset loading: Build resolves each layer path through it.
    struct Kind {
        game::TrackLayerMatrixData* data;
        game::TrackLayerMatrix* matrix;
        std::map<std::string, game::TrackLayer*> layers;
    };

    // Declared first because members are initialised in declaration order, and those below are
    // made in this world.
    TestWorld world;
    game::TrackRefBase& reference = MakeStraightRef(StraightRef{.length = kPieceLength, .name = "Ref"});
    game::ThemeData theme;
    game::EndlessTrackController& controller = world.Make<game::EndlessTrackController>("Endless");
    // Null until the first AddPiece call creates the builder.
    game::TrackBuilder* builder = nullptr;
    game::TrackBuilderData& builderData = world.Make<game::TrackBuilderData>("BuilderData");
    game::SpeedTimeCurve& ramp = world.Make<game::SpeedTimeCurve>("Ramp");
    game::EndlessTransitionCriteria& toNight = world.Make<game::EndlessTransitionCriteria>("ToNight");
    game::EndlessTransitionCriteria& toDay = world.Make<game::EndlessTransitionCriteria>("ToDay");
    // Filled by AddPiece and read by Build, where the matrices use it to find the pool of each
    // piece path.
    game::TrackLayerMatrix::PoolMap pools;
    std::vector<std::string> randomPieces;
    Kind laneItems = MakeKind("LaneItems");
    Kind dayBase = MakeKind("DayBase");
    Kind nightBase = MakeKind("NightBase");
    // Gets no layers, so its matrix is built empty and both themes share it.
    Kind decorations = MakeKind("Decorations");

    /// `beforeBuild` may add objects to the layers before the matrices index them.
    explicit EndlessFixture(int instances = 6, const std::function<void(EndlessFixture&)>& beforeBuild = {}) {
        theme.day.themeOrder = {"Core", "Day"};
        theme.day.toString = "Day";
        theme.night.themeOrder = {"Core", "Night"};
        theme.night.toString = "Night";
        theme.dayBridge.toString = "DayBridge";
        theme.nightBridge.toString = "NightBridge";

        ramp.setTimeSpeedCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        controller.timeSpeedCurve = engine::Ref<game::SpeedTimeCurve>(&ramp);
        controller.builderData = engine::Ref<game::TrackBuilderData>(&builderData);
        controller.zoneDimensions = {game::ZoneDimensions{}};
        controller.zoneDimensions[0].approxZoneLength = 600;
        controller.transitionDimensions = {game::TransitionDimensions{}};
        controller.transitionDimensions[0].transitionLength = 200;
        controller.transitionDimensions[0].exitZoneLength = 1500;
        SetTransition(toNight, game::ThemeEnum::Night);
        SetTransition(toDay, game::ThemeEnum::Day);
        // Night comes first because StartRun begins in the day look; after that the two alternate.
        controller.transitionOrder = {engine::Ref<game::EndlessTransitionCriteria>(&toNight),
                                      engine::Ref<game::EndlessTransitionCriteria>(&toDay)};
        // A fixed seed makes the choice of pieces and layers repeat from run to run.
        controller.setRand(engine::Random(11));

        builder = controller.builder.Get();
        AddPiece("Pieces/Start.template", game::TrackCategory::Start, instances);
        for (const char* path : {"Pieces/A.template", "Pieces/B.template", "Pieces/C.template"}) {
            AddPiece(path, game::TrackCategory::Random, instances);
            randomPieces.push_back(path);
        }
        // Each category appears on one lane layer, so a test can tell from the path in a queued
        // item which kind was chosen.
        AddLayer(laneItems, "Lane/Plain1", game::LayerCategory::None, randomPieces);
        AddLayer(laneItems, "Lane/Plain2", game::LayerCategory::Grind, randomPieces);
        AddLayer(laneItems, "Lane/SetPiece", game::LayerCategory::SetPiece, randomPieces);
        AddLayer(laneItems, "Lane/Spacer", game::LayerCategory::TrackSpacer, randomPieces);
        AddLayer(laneItems, "Lane/Tutorial", game::LayerCategory::Tutorial, randomPieces);
        // Base meshes also fit the start piece, while the lane items above do not. The start piece
        // is therefore queued with an empty lane item.
        std::vector<std::string> all = randomPieces;
        all.push_back("Pieces/Start.template");
        AddLayer(dayBase, "Base/Day", game::LayerCategory::None, all);
        AddLayer(nightBase, "Base/Night", game::LayerCategory::None, all);
        // The last moment to change layers: Build indexes their contents right after this.
        if (beforeBuild) beforeBuild(*this);
        Build();
    }

    static void SetTransition(game::EndlessTransitionCriteria& criteria, game::ThemeEnum to) {
        game::EndlessTransitionCriteria::TrackData intro;
        intro.theme = to;
        intro.trackCriteria.trackCatsRequire = game::TrackCategory::Random;
        // Of the fixture's lane layers this leaves Plain1 and Plain2, so set pieces, spacers and
        // tutorials stay out of transitions.
        intro.trackCriteria.laneItemsExclude = game::LayerCategory::SetPiece | game::LayerCategory::TrackSpacer |
                                               game::LayerCategory::ManuallyAdded | game::LayerCategory::Tutorial;
        criteria.intro = {intro};
        criteria.useZoneTracks = true;
        // A copy of the intro, so both use the same criteria. Clearing the theme on the next line
        // does not touch the intro already stored.
        criteria.zone = intro;
        criteria.zone.theme = game::ThemeEnum::None;
    }

    Kind MakeKind(std::string_view name) {
        return {&world.Make<game::TrackLayerMatrixData>(name), &world.Make<game::TrackLayerMatrix>(name), {}};
    }

    // Does by hand what the builder's own pool building would do from templates: makes one
    // template piece, a pool object under the builder's group, and the requested number of nodes.
    // It must run before Build, which maps the pools by path.
    void AddPiece(const std::string& path, game::TrackCategory kinds, int instances) {
        // The first piece creates the builder as a child of the controller's object and links the
        // two; later pieces reuse it.
        if (builder == nullptr) {
            builder = game::EndlessSetupTasks::CreateBuilder(controller.GetSceneObject()).Get();
            controller.builder = engine::Ref<game::TrackBuilder>(builder);
            builder->data = engine::Ref<game::TrackBuilderData>(&builderData);
        }
        game::StaticTrack& templatePiece = game::StaticTrack::Create();
        templatePiece.GetSceneObject().SetName(path);
        templatePiece.SetReference(&reference);
        templatePiece.categories = kinds;
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("TrackPool: " + path);
        object->SetParent(engine::Ref<engine::SceneObject>(&builder->trackPoolsGroup().GetSceneObject()), false);
        game::TrackNodePool& pool = *object->AddComponent<game::TrackNodePool>();
        pool.Initialise(builder, game::TrackTemplateInfo{path, instances});
        pool.trackTemplate = engine::Ref<game::TrackBase>(&templatePiece);
        // Runs until the pool holds the requested number, so the size of the list also gives the
        // next number to use: 1 to 6 with the default. With zero instances the pool stays empty
        // and its length is not set.
        while (static_cast<int>(pool.available.size()) < instances) {
            game::TrackNode& node = pool.BuildTrackInstance(templatePiece, static_cast<int>(pool.available.size()) + 1);
            pool.available.push_back(engine::Ref<game::TrackNode>(&node));
            // Every node comes from the same template, so it does not matter which of them sets
            // the length.
            pool.approxTrackLength = node.GetApproxLength();
            node.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&pool.GetSceneObject()), false);
        }
        builder->trackPools.push_back(engine::Ref<game::TrackNodePool>(&pool));
        // The same pool goes into two places: the builder's list, which it searches when laying
        // pieces, and this map for the matrices.
        pools.Add(path, &pool);
    }

    // Gives each layer a track set of its own, named after it, and enables the layer for that set
    // alone. The path must be unique within a kind, since a second use would replace the layer in
    // the map while the data kept both rows.
    void AddLayer(Kind& kind, const std::string& path, game::LayerCategory categories,
                  const std::vector<std::string>& onPieces) {
        game::TrackLayer& layer = MakeLayer(&reference, {Config("A", 0, 100), Config("B", 0, 100)}, path);
        layer.categoryFlags = categories;
        kind.layers[path] = &layer;
        kind.data->layers.push_back({path, false, {}});
        kind.data->trackSets.push_back({path, onPieces});
        // Each row needs one flag per track set, so earlier rows grow too. After Plain1 the only
        // row is {true}; after Plain2 the rows are {true, false} and {false, true}.
        for (auto& entry : kind.data->layers) entry.enabled.resize(kind.data->trackSets.size(), false);
        kind.data->layers.back().enabled.back() = true;
    }

    // Runs after all pieces and layers are in place, because the matrices read the pools, the data
    // and the layers here.
    void Build() {
        builder->ConstructTrackPoolMaps();
        // The bridge themes are left out and get no matrices, so the tests queue items for day and
        // night only.
        const std::vector<const game::ResourceMan::Context*> contexts = {&theme.day, &theme.night};
        for (Kind* kind : {&laneItems, &dayBase, &nightBase, &decorations}) {
            kind->matrix->SetData(contexts, *kind->data, pools, game::DecorationLevel::Good,
                                  [kind](const std::string& path) { return kind->layers.at(path); });
        }
        // Lane items have one matrix for both looks, while base meshes have one per theme; a
        // transition therefore changes the base but not the choice of lane items.
        builder->laneItemMatrix = engine::Ref<game::TrackLayerMatrix>(laneItems.matrix);
        builder->themedLayerMatrices.Add(&theme.day, {&theme.day, engine::Ref<game::TrackLayerMatrix>(dayBase.matrix),
                                                      engine::Ref<game::TrackLayerMatrix>(decorations.matrix)});
        builder->themedLayerMatrices.Add(&theme.night,
                                         {&theme.night, engine::Ref<game::TrackLayerMatrix>(nightBase.matrix),
                                          engine::Ref<game::TrackLayerMatrix>(decorations.matrix)});
        // Marks both themes as ready. Without this the builder refuses their items even though the
        // matrices exist.
        builder->loadedAssetThemes = contexts;
        // The theme and the speed curve are normally set by the controller's own Build, which the
        // fixture does not run.
        controller.themeData = &theme;
        controller.distanceSpeedCurve = ramp.CreateSpeedDistanceCurve(100);
    }

    /// A new run as the game starts one: reset, the day look, the start piece and the chain laid.
    void StartRun(float firstTransition = 1000) {
        controller.Reset();
        // Set before anything is queued, since items take the theme that the queue has when they
        // are added.
        controller.SetQueueThemeContext(&theme.day);
        // Carries the number of queued items from the first call into the second.
        int32_t added = 0;
        controller.EnqueueStartTrack(added, firstTransition, 0);
        controller.UpdateLayersAhead(added);
    }

    /// `count` plain obstacles 100 / `count` metres apart on every lane-item layer; for `beforeBuild`.
    static void AddObstacles(EndlessFixture& fixture, int count) {
        for (auto& [path, layer] : fixture.laneItems.layers) {
            for (int i = 0; i < count; ++i) {
                // Obstacles sit in the middle of equal cells, never on a joint between pieces.
                // With a count of 8 the cells are 12.5 m long and the obstacles stand at 6.25,
                // 18.75 and so on up to 93.75.
                AddObstacle(*layer, kPieceLength * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
            }
        }
    }

    /// A plain obstacle `z` metres along the layer's alignment, pooled one node either side.
    static void AddObstacle(game::TrackLayer& layer, float z) {
        engine::Ref<engine::SceneObject> parent(&layer.trackObjects().GetSceneObject());
        auto& data = *engine::SceneObject::Create("Barrier", parent)->AddComponent<game::TrackObjectData>();
        // The same z serves as local position and as distance along the spline. The two agree
        // because the alignment is straight; on a curved reference they would differ.
        data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
        data.splineName("Align");
        data.layerSplineDist(z);
        data.SetPoolingRangeMin(-1);
        data.SetPoolingRangeMax(1);
    }

    /// Gives the builder its asset pools and a filled pool of `size` plain views, which it returns.
    game::AssetPool& AddViewPool(int size) {
        // Each call gives the builder new groups in place of those it had, so call it once per
        // fixture, before the run starts.
        builder->layerObjectPools = engine::SceneObject::Create("Views")->AddComponent<game::ObjectPoolGroup>();
        builder->layerAssetPools = engine::SceneObject::Create("Assets")->AddComponent<game::ThemePoolGroup>();
        engine::Ref<engine::SceneObject> referenceObject = engine::SceneObject::Create("View");
        game::TrackObjectTrackView& view = *referenceObject->AddComponent<game::TrackObjectTrackView>();
        game::AssetPool& pool = builder->layerObjectPools->AddAssetPool(view.GetType(), view, size);
        // The pool grows step by step; the empty loop runs it to its full size so that no growth
        // is left for the run itself.
        while (pool.UpdateInstanceCountNextStep()) {
        }
        return pool;
    }

    /// Moves the player `metres` along the track.
    void Run(float metres) {
        // Both distances and the front's z move together, because the chain is searched by z while
        // speeds and lengths go by distance. They match since the track runs straight along z from
        // 0. The whole move is one update, so Run(1000) acts as one very long frame, and Run(0)
        // updates the track without moving the player.
        controller.runner.m_Distance += metres;
        controller.runner.m_DistanceUnscaled += metres;
        controller.runner.collisionFront.z = controller.runner.m_DistanceUnscaled;
        controller.UpdateTrack();
    }

    static std::string LaneItem(const game::TrackQueueItem& item) { return item.laneitem; }
};

}  // namespace test
