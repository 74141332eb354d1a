#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "spline/pool/IAssetTokenMessages.h"
#include "trackobjects/base/ITrackView.h"

namespace engine {
class Animation;
}

namespace game {

/// On a trap track object: snaps shut when something enters its trigger, and opens again when reused.
class BeartrapEffect final : public engine::Component, public IAssetTokenMessages, public ITrackView {
    DESCRIBED(BeartrapEffect);

public:
    static constexpr const char* kSnapClip = "Base Stack";

    void OnCreated() override;
    void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
    void OnTakenFromPool() override;
    void OnReturnToPool() override {}
    engine::Transform& transform() const override { return GetTransform(); }
    engine::SceneObject& sceneObject() const override { return GetSceneObject(); }

private:
    std::vector<engine::Ref<engine::Animation>> m_Animations;
};

}  // namespace game
