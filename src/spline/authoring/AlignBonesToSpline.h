#pragma once
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/KitSpline.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

/// Authoring tool on a skinned mesh: lays its bone chain along a kit spline, spaced as a reference mesh's bones
/// are, and bakes the bent mesh into a new object named "Copy".
class AlignBonesToSpline final : public engine::Component {
    DESCRIBED(AlignBonesToSpline);

public:
    void Align();
    /// Every descendant of `t`, depth first, each parent before its children.
    static std::vector<engine::Transform*> GetChildren(engine::Transform& t);
    /// The same rotation with each Euler angle brought into [-360, 360).
    static engine::Quaternion MakeQuatSane(const engine::Quaternion& q);

    void OnFrame() override;

    bool Realtime = false;
    bool Execute = false;  // one shot
    engine::Ref<engine::KitSpline> spline;
    engine::Ref<engine::SkinnedMeshRenderer> referenceMesh;
};

}  // namespace game
