/*
 * Lays the bones of a skinned mesh along a spline, spacing them in proportion to the bones of a
 * reference mesh, and bakes the result into a separate static object. OnFrame runs Align once when
 * Execute is set, or every frame while Realtime is on. Both bone lists come from the same
 * depth-first walk, so bones pair up by index and the two hierarchies need the same layout.
 */
#include "spline/authoring/AlignBonesToSpline.h"

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr float kFullTurn = 360;

// A parent comes before its children. Align relies on this, because placing a parent afterwards
// would drag along children already in position.
void Descendants(engine::Transform& t, std::vector<engine::Transform*>& out) {
    for (size_t i = 0; i < t.GetChildCount(); ++i) {
        engine::Transform& child = t.GetChild(i);
        out.push_back(&child);
        Descendants(child, out);
    }
}

}  // namespace

DESCRIBE(AlignBonesToSpline, engine::Component) {
    FIELD(Realtime);
    FIELD(Execute);
    FIELD(spline);
    FIELD(referenceMesh);
}

void AlignBonesToSpline::OnFrame() {
    if (!Execute && !Realtime) return;
    Align();
    // The request is used up even if Align returned early, for example for want of a spline.
    Execute = false;
}

std::vector<engine::Transform*> AlignBonesToSpline::GetChildren(engine::Transform& t) {
    std::vector<engine::Transform*> all;
    Descendants(t, all);
    return all;
}

// Wraps each angle by whole double turns into the range from -360 up to but not including 360.
// Thus 450 becomes -270 and -400 becomes 320, while 270 stays as it is.
engine::Quaternion AlignBonesToSpline::MakeQuatSane(const engine::Quaternion& q) {
    engine::Vector3 angles = engine::Quaternions::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
        const float wrapped = std::fmod(angles[i] + kFullTurn, 2 * kFullTurn);
        // fmod keeps the sign of its first argument, so a negative result needs another double
        // turn.
        angles[i] = (wrapped < 0 ? wrapped + 2 * kFullTurn : wrapped) - kFullTurn;
    }
    return engine::Quaternions::Euler(angles);
}

void AlignBonesToSpline::Align() {
    engine::KitSpline* guide = spline.Get();
    engine::SkinnedMeshRenderer* reference = referenceMesh.Get();
    if (!guide || !reference) return;
    engine::SkinnedMeshRenderer* own = GetSceneObject().FindComponent<engine::SkinnedMeshRenderer>();
    if (!own) {
        engine::Log::Info("Script must be added to a SkinnedMeshRenderer object");
        return;
    }
    // Aligning would change the very lengths that the next pass measures.
    if (own == reference) {
        engine::Log::Error("Cannot use own mesh as reference");
        return;
    }

    const std::vector<engine::Transform*> referenceBones = GetChildren(reference->GetTransform());
    const std::vector<engine::Transform*> bones = GetChildren(GetTransform());
    std::vector<float> lengths;
    float sum = 0;
    for (const engine::Transform* bone : referenceBones) {
        lengths.push_back(glm::length(bone->GetLocalPosition()));
        sum += lengths.back();
    }
    // Scales the reference lengths to fill the spline. Lengths 1, 2 and 2 on a spline of length 10
    // give a stretch of 2 and distances 0, 2 and 6. If all lengths are zero, every paired bone
    // lands at the start.
    const float stretch = sum > 0 ? guide->GetLength() / sum : 0;
    float distance = 0;
    for (size_t k = 0; k < bones.size() && k < lengths.size(); ++k) {
        const float tf = guide->DistanceToTF(distance);
        bones[k]->SetPositionAndRotation(guide->Interpolate(tf), MakeQuatSane(guide->GetOrientationFast(tf)));
        distance += stretch * lengths[k];
    }
    // The loop places a bone before adding its own length, so the last one falls short of the end,
    // at 6 of 10 in that example. It is moved to the end here.
    if (!bones.empty()) bones.back()->SetPositionAndRotation(guide->Interpolate(1), guide->GetOrientationFast(1));

    auto baked = std::make_shared<engine::Mesh>();
    // Baking has to follow the placement, since it captures the current pose. Each completed pass
    // creates another "Copy" object.
    own->BakeMesh(*baked);
    baked->RecalculateNormals();
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Create("Copy");
    copy->AddComponent<engine::MeshFilter>()->SetSharedMesh(baked);
    copy->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(own->GetSharedMaterials());
}

}  // namespace game
