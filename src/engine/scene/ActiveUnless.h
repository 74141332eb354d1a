#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

/// Keeps `m_Target` active unless one of `m_HiddenWhile` is active in the hierarchy: a piece of scenery that
/// some screens want gone while they show. It looks after every frame, so the picture of that frame agrees;
/// an object that is gone counts as hidden.
class ActiveUnless : public Component {
    DESCRIBED(ActiveUnless);

public:
    /// Switches the target on or off now, as the objects it watches ask.
    void Apply();

    void OnEnabled() override { Apply(); }
    void OnFrameEnd() override { Apply(); }

    Ref<SceneObject> m_Target;
    std::vector<Ref<SceneObject>> m_HiddenWhile;
};

}  // namespace engine
