/*
 * Gives a test a ready pool of track nodes in one call: the pool is initialised with its path and
 * count, handed a template directly, and then filled one node at a time.
 */
#pragma once
#include <string>

#include "engine/scene/SceneObject.h"
#include "track/builder/TrackBuilder.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/TrackPieceFixture.h"

namespace test {

/// A pool of `count` nodes of a straight static piece, filled as the warm-up fills it but from a template made
/// here instead of loaded content.
inline game::TrackNodePool& MakeFilledPool(game::TrackBuilder* builder, int count, const StraightRef& shape = {},
                                           const std::string& path = "Pieces/Straight.template") {
    game::StaticTrack& templatePiece = game::StaticTrack::Create();
    templatePiece.GetSceneObject().SetName(shape.name);
    templatePiece.SetReference(&MakeStraightRef(shape));
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("TrackPool: " + shape.name);
    // Without a builder the pool object simply has no parent.
    if (builder != nullptr) {
        object->SetParent(engine::Ref<engine::SceneObject>(&builder->trackPoolsGroup().GetSceneObject()), false);
    }
    game::TrackNodePool& pool = *object->AddComponent<game::TrackNodePool>();
    pool.Initialise(builder, game::TrackTemplateInfo{path, count});
    pool.trackTemplate = engine::Ref<game::TrackBase>(&templatePiece);
    // The number of nodes already stored both ends the loop and numbers the next one, starting at
    // 1, so each node must be stored before the next pass.
    while (static_cast<int>(pool.available.size()) < count) {
        game::TrackNode& node = pool.BuildTrackInstance(templatePiece, static_cast<int>(pool.available.size()) + 1);
        pool.available.push_back(engine::Ref<game::TrackNode>(&node));
        // Set again for each node; with a count of zero it is not set here at all.
        pool.approxTrackLength = node.GetApproxLength();
        node.GetSceneObject().SetParent(engine::Ref<engine::SceneObject>(&pool.GetSceneObject()), false);
    }
    return pool;
}

}  // namespace test
