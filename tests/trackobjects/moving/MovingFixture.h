#pragma once
#include <string_view>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/FakeThemedPool.h"

namespace test {

/// A built straight piece along +z and a pool of templates for the kinds that move.
struct MovingFixture {
    TestWorld world;
    FakeThemedPool pool;
    game::StaticTrack* piece = nullptr;

    explicit MovingFixture(float length = 200, TestWorld::Options options = {}) : world(std::move(options)) {
        StraightRef shape;
        shape.length = length;
        piece = &MakeBuiltPiece(MakeStraightRef(shape));
    }

    /// A template whose root carries `T`, with a box collider child; returned for further setup.
    template <class T>
    T& Template(std::string_view path) {
        engine::Ref<engine::SceneObject> root = engine::SceneObject::Create(path);
        engine::SceneObject::Create("Box", root)->AddComponent<engine::BoxCollider>();
        T& component = *root->AddComponent<T>();
        pool.Register(path, *root);
        return component;
    }
};

}  // namespace test
