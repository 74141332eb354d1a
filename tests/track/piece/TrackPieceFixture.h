/*
 * Builds straight static references and pieces in code, so that tests can work out expected
 * positions by hand. MakeStraightRef makes the splines through MakeRefSpline and then hangs an
 * input and an output on their end control points; MakeBuiltPiece turns such a reference into a
 * piece with an instance. Scene objects are created along the way, so callers set up a TestWorld
 * first.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/SplineTestSupport.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/StaticTrackRef.h"
#include "track/piece/TrackRefSpline.h"

namespace test {

/// How a straight static reference is shaped: lanes side by side along +z from local z 0.
struct StraightRef {
    int lanes = 3;
    float spacing = 3;
    float length = 40;
    /// Heading of the output's alignment control point, in degrees.
    float outputHeading = 0;
    // Name of the root scene object, useful for telling two references apart in one test.
    std::string name = "Straight";
};

// Adds a child object with a spline of two control points, both at the given x, and returns it
// already refreshed.
inline game::TrackRefSpline& MakeRefSpline(engine::SceneObject& parent, game::TrackRefBase& owner,
                                           std::string_view name, float x, float length) {
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&parent));
    game::TrackRefSpline& spline = *object->AddComponent<game::TrackRefSpline>();
    spline.owner = engine::Ref<game::TrackRefBase>(&owner);
    spline.SetGranularity(4);
    // The points are added from z 0 to the far end, which is what lets the ends below take the
    // first one for an input and the last one for an output.
    for (float z : {0.0f, length}) {
        engine::Ref<engine::SceneObject> cp = engine::SceneObject::Create("CP", object);
        cp->AddComponent<engine::KitSplineControlPoint>();
        cp->GetTransform().SetLocalPosition(engine::Vector3(x, 0, z));
    }
    // Comes after both control points exist, so the refresh sees the whole line.
    spline.RefreshImmediately();
    return spline;
}

/// A static reference with one alignment spline "Align" on x 0, lanes "Lane0".. centred on it, one input at
/// z 0 and one output at the far end.
template <class TRef = game::StaticTrackRef>
TRef& MakeStraightRef(const StraightRef& shape = {}) {
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create(shape.name);
    TRef& reference = *root->template AddComponent<TRef>();
    game::TrackRefSpline& align = MakeRefSpline(*root, reference, "Align", 0, shape.length);
    // Turns only the last point of the alignment spline; the lanes keep their own rotation.
    align.GetLastControlPoint()->GetTransform().SetLocalRotation(engine::Quaternions::Euler(0, shape.outputHeading, 0));
    std::vector<game::TrackRefSpline*> lanes;
    for (int lane = 0; lane < shape.lanes; ++lane) {
        // Three lanes at spacing 3 land on x -3, 0 and 3; two lanes land on -1.5 and 1.5.
        const float x = (static_cast<float>(lane) - static_cast<float>(shape.lanes - 1) * 0.5f) * shape.spacing;
        lanes.push_back(&MakeRefSpline(*root, reference, "Lane" + std::to_string(lane), x, shape.length));
    }
    for (auto direction : {game::TrackConnectionDirection::Input, game::TrackConnectionDirection::Output}) {
        const bool input = direction == game::TrackConnectionDirection::Input;
        engine::Ref<engine::SceneObject> end = engine::SceneObject::Create(input ? "In" : "Out", root);
        game::TrackRefConnectionPoint& point = *end->AddComponent<game::TrackRefConnectionPoint>();
        point.direction = direction;
        point.owner = engine::Ref<game::TrackRefBase>(&reference);
        const auto endOf = [input](game::TrackRefSpline& spline) {
            return engine::Ref<engine::KitSplineControlPoint>(input ? spline.GetFirstControlPoint()
                                                                    : spline.GetLastControlPoint());
        };
        point.alignmentSplineCP = endOf(align);
        // Pushed in creation order, so index 1 in laneCPs is "Lane1" at both ends.
        for (game::TrackRefSpline* lane : lanes) point.laneCPs.push_back(endOf(*lane));
        reference.GetConnections(direction).push_back(engine::Ref<game::TrackRefConnectionPoint>(&point));
    }
    return reference;
}

/// A loose static piece over `reference`, built.
inline game::StaticTrack& MakeBuiltPiece(game::StaticTrackRef& reference) {
    game::StaticTrack& piece = game::StaticTrack::Create();
    // The reference has to be set before BuildInstance, which builds from it.
    piece.SetReference(&reference);
    piece.BuildInstance();
    return piece;
}

}  // namespace test
