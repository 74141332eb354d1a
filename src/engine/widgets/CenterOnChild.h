#pragma once
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/BoundAction.h"

namespace engine {

class ScrollView;
class Transform;

/// Snaps the scroll view above it so that one of its children sits in the middle of the panel. Centring works
/// while the component is disabled; it calls the centred callback at once and raises the finished list when the
/// spring arrives, even when the child was in the middle already.
class CenterOnChild : public Component {
    DESCRIBED(CenterOnChild);

public:
    /// Centres on the child nearest the middle.
    void Recenter();
    /// Centres on one child.
    void CenterOn(Transform& target);
    SceneObject* GetCenteredObject() const { return m_Centered.Get(); }
    ScrollView* GetScrollView() const;

    float GetNextPageThreshold() const { return m_NextPageThreshold; }
    void SetNextPageThreshold(float threshold) { m_NextPageThreshold = threshold; }
    float GetSpringStrength() const { return m_SpringStrength; }
    void SetSpringStrength(float strength) { m_SpringStrength = strength; }

    /// Called as soon as a child is chosen; may be replaced.
    Callback<SceneObject*> onCenter;
    /// Runs when the spring arrives.
    std::vector<BoundAction> onFinished;

    /// Links itself to its scroll view, which keeps the link while it is disabled.
    void OnEnabled() override;

protected:
    float m_SpringStrength = 8;
    /// A drag shorter than this (units) from the centred child's place still moves one child on; 0 turns it off.
    float m_NextPageThreshold = 0;

private:
    void FinishedSpring();

    Ref<SceneObject> m_Centered;
};

}  // namespace engine
