/*
 * Looks up a bone when enabled and copies its position and rotation at the end of the frame, after
 * which disabling drops the handle.
 */
#include "run/effects/FollowBone.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(FollowBone, engine::Component) {
    FIELD(m_BoneName);
}

namespace {
engine::Transform* RigRoot() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_VrokRigTransformRoot.Get() : nullptr;
}
}  // namespace

void FollowBone::OnEnabled() {
    m_Bone = {};
    const engine::Transform* root = RigRoot();
    // The search starts one level above the rig root, so a path in m_BoneName is relative to that
    // parent.
    const engine::SceneObject* above = root ? root->GetSceneObject().GetParent() : nullptr;
    if (!above) return;
    if (engine::SceneObject* bone = above->Find(m_BoneName))
        m_Bone = engine::Ref<engine::Transform>(&bone->GetTransform());
}

void FollowBone::OnDisabled() {
    m_Bone = {};
}

void FollowBone::OnFrameEnd() {
    // Once the bone is gone the object stays where it was until it is enabled again.
    if (const engine::Transform* bone = m_Bone.Get()) {
        GetTransform().SetPositionAndRotation(bone->GetPosition(), bone->GetRotation());
    }
}

}  // namespace game
