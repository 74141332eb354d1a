#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/widgets/BoundAction.h"

namespace engine {

class SceneObject;

/// Springs its object's position toward a target, then disables itself and runs its finished list.
class SpringPosition : public Component {
    DESCRIBED(SpringPosition);

public:
    /// Starts (or retargets) a spring on `object`: a local position unless the spring works in world space.
    static SpringPosition& Begin(SceneObject& object, const glm::vec3& position, float strength);
    /// The spring whose finished list is running, or none.
    static SpringPosition* Current() { return s_Current.Get(); }

    const glm::vec3& GetTarget() const { return m_Target; }
    float GetStrength() const { return m_Strength; }
    bool IsWorldSpace() const { return m_WorldSpace; }
    void SetWorldSpace(bool worldSpace) { m_WorldSpace = worldSpace; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }
    /// Runs when the target is reached; the spring is disabled by then.
    std::vector<BoundAction> onFinished;

    void OnFrame() override;

private:
    glm::vec3 m_Target{0};
    float m_Strength = 10;
    bool m_WorldSpace = false;
    bool m_IgnoreTimeScale = true;

    static inline Ref<SpringPosition> s_Current;
};

}  // namespace engine
