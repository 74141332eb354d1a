#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

/// Stands for another template inside a track piece or layer while authoring; the preview draws that
/// template's meshes in its place. Nothing at run time.
class ProxyTemplate final : public engine::Component {
    DESCRIBED(ProxyTemplate);

public:
    /// The template it stands for ("template" in content).
    engine::Ref<engine::SceneObject> m_Template;
};

}  // namespace game
