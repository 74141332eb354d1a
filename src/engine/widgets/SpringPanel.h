#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"

namespace engine {

class SceneObject;

/// Springs a panel's content to a local position: the panel moves and its clip offset moves back, so the clip
/// region stays where it is on screen while the content slides. Runs on unscaled time.
class SpringPanel : public Component {
    DESCRIBED(SpringPanel);

public:
    /// Starts (or retargets) the spring of the panel on `object`.
    static SpringPanel& Begin(SceneObject& object, const glm::vec3& position, float strength);
    /// The spring whose finished list is running, or none.
    static SpringPanel* Current() { return s_Current.Get(); }

    const glm::vec3& GetTarget() const { return m_Target; }
    float GetStrength() const { return m_Strength; }
    /// Runs when the target is reached; the spring is disabled by then.
    std::vector<BoundAction> onFinished;

    void OnFrame() override;

private:
    glm::vec3 m_Target{0};
    float m_Strength = 10;

    static inline Ref<SpringPanel> s_Current;
};

}  // namespace engine
