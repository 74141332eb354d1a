#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/widgets/WidgetRect.h"
#include "engine/widgets/WrapContent.h"

namespace engine {
class CenterOnChild;
class SceneObject;
class ScrollView;
class Transform;
class Widget;
}  // namespace engine

namespace game {

/// A looping carousel: its items stand in a row that wraps round, shaped by where each stands in the panel, snap
/// to a centred item once the row has nearly stopped, click as they pass, and are copied when there are too few
/// to fill the row. Callers add the items as children, then call `Init`, then set the callbacks.
class BKGridWrap final : public engine::WrapContent {
    DESCRIBED(BKGridWrap);

public:
    /// The scroll view above, found on first use and kept.
    engine::ScrollView* ScrollView();
    /// The centre-on-child beside this component, found on first use and kept.
    engine::CenterOnChild* CenterOnChildComponent();
    /// The number of distinct items, before copies.
    int ItemCount() const { return m_ItemCount; }

    /// Prepares the carousel from its present children.
    void Init();
    /// The wrap step: run whenever the panel's clip moves.
    void WrapContent();
    void Wrap() override { WrapContent(); }

    /// A non-null centring callback replaces the centre-on-child's; a non-null finished callback is added to its
    /// list (each call adds one more).
    void CenterOnChildCallback(engine::Callback<> onFinishedCallback,
                               engine::Callback<engine::SceneObject*> onCenterCallback);
    /// Non-null callbacks replace the scroll view's drag notifications.
    void DragCallback(engine::Callback<> dragStarted, engine::Callback<> dragFinished);
    /// Centres on the first child of that name; nothing when none has it.
    void CenterOnChild(std::string_view name);
    void CenterOnChild(engine::Transform& transform);
    void ResetPosition();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Authored.
    engine::AnimationCurve m_ScaleCurve;
    engine::AnimationCurve m_AlphaCurve;
    engine::AnimationCurve m_PositionCurve;
    float m_PositionScale = 0;
    /// Fewer items than this are copied until there are at least this many children.
    int m_OnScreenItems = 3;

protected:
    /// The kit's own start is left out: `Init` starts the carousel once its items are in.
    void StartWrapping() override {}

private:
    void Magnify();
    void Listen();
    /// The step from one item of the row to the next, as the caller laid them out.
    glm::vec3 RowStep(const std::vector<engine::SceneObject*>& row);

    engine::Ref<engine::ScrollView> m_ScrollViewCache;
    engine::Ref<engine::CenterOnChild> m_CenterOnChild;
    engine::Corners m_Corners{};
    float m_PositionNormalized = 0;
    bool m_Prepared = false;
    std::vector<engine::Ref<engine::Widget>> m_WidgetList;
    float m_Clicker = 0;
    glm::vec3 m_LastPosition{0};
    int m_ItemCount = 0;
};

}  // namespace game
