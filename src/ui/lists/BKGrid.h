#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {
class Panel;
class ScrollView;
class Table;
class Transform;
class Widget;
}  // namespace engine

namespace game {

/// Shapes the items of an ordinary scrolling list by where each stands in the panel (smaller, fainter or pushed
/// aside toward the edges, by authored curves), clicks softly as the list moves, and lifts the whole list into
/// place from below whenever its items change (in number, or one list replaced by another) or it is shown again.
/// Sits on the list's content.
class BKGrid final : public engine::Component {
    DESCRIBED(BKGrid);

public:
    /// Shows the content's pivot corner again.
    void ResetPosition();

    void OnCreated() override;
    void OnDisabled() override;
    void OnFrameEnd() override;

    // Authored.
    engine::AnimationCurve m_Curve;
    engine::AnimationCurve m_AlphaCurve;
    engine::AnimationCurve m_PositionCurve;
    float m_PositionScale = 1;
    engine::Ref<engine::Table> m_UpdateTable;

    engine::Ref<engine::ScrollView> m_ScrollView;
    engine::Ref<engine::Panel> m_Panel;

private:
    void Prepare();
    /// Whether the children are still the items it shapes, in order.
    bool HoldsTheChildren() const;

    engine::Corners m_Corners{};
    float m_PositionNormalized = 0;
    bool m_Prepared = false;
    std::vector<engine::Ref<engine::Transform>> m_TransformList;
    std::vector<engine::Ref<engine::Widget>> m_WidgetList;
    float m_Clicker = 0;
    glm::vec3 m_LastPosition{0};
};

}  // namespace game
