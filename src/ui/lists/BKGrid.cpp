/*
 * Shapes a scrolling list's children at each frame end: scale, alpha and sideways offset follow
 * from where a child stands across the panel. References to the children and their widgets are
 * gathered by Prepare, which runs again once the children no longer match them or after the
 * component was disabled. Prepare also drops the whole list by its own height and starts the
 * spring that brings it back. The shaping and the click are done by ListShaping, which the
 * carousel uses too.
 */
#include "ui/lists/BKGrid.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/Table.h"
#include "engine/widgets/Widget.h"
#include "ui/lists/ListShaping.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(BKGrid, engine::Component) {
    FIELD(m_Curve);
    FIELD(m_AlphaCurve);
    FIELD(m_PositionCurve);
    FIELD(m_PositionScale);
    FIELD(m_UpdateTable);
    FIELD(m_ScrollView);
    FIELD(m_Panel);
    METHOD(ResetPosition);
}

namespace {
// Strength of the spring that lifts the list into place.
constexpr float kRiseStrength = 10;
}  // namespace

void BKGrid::OnCreated() {
    if (!m_ScrollView) m_ScrollView = GetSceneObject().GetComponentInParent<engine::ScrollView>(true);
    if (!m_Panel) m_Panel = GetSceneObject().GetComponentInParent<engine::Panel>(true);
}

void BKGrid::ResetPosition() {
    if (engine::ScrollView* view = m_ScrollView.Get()) view->ResetPosition();
}

void BKGrid::OnDisabled() {
    // The next showing prepares again, so the list rises into place again.
    m_Prepared = false;
    m_TransformList.clear();
    m_WidgetList.clear();
}

void BKGrid::Prepare() {
    m_Prepared = true;
    m_TransformList.clear();
    m_WidgetList.clear();
    for (engine::SceneObject* child : GetSceneObject().GetChildren()) {
        // Both lists get one entry for each child in child order, so a single index serves both. A
        // child without a widget leaves an empty entry, which Shape skips.
        m_TransformList.emplace_back(&child->GetTransform());
        m_WidgetList.emplace_back(child->GetComponent<engine::Widget>());
    }
    engine::ScrollView* view = m_ScrollView.Get();
    if (!view) return;
    engine::Transform& viewTransform = view->GetTransform();
    // Read before the move below, because this is the place the spring has to return to.
    const glm::vec3 resting = viewTransform.GetLocalPosition();
    engine::SpringPanel::Begin(view->GetSceneObject(), resting, kRiseStrength);
    // The content drops below the clip region, which stays where it is on screen, and the spring lifts it back.
    const float height = view->GetBounds().Size().y;
    // For a height of 600 and a resting z of 5 the move is (0, -600, -5).
    view->MoveRelative({0, -height, -resting.z});
    // Taken after the drop, so that the drop itself is not counted as travel and sounds no click.
    m_LastPosition = viewTransform.GetPosition();
}

bool BKGrid::HoldsTheChildren() const {
    const std::vector<engine::SceneObject*>& children = GetSceneObject().GetChildren();
    if (children.size() != m_TransformList.size()) return false;
    // Order matters as well as identity: swapping two children also makes the list prepare again.
    for (size_t i = 0; i < children.size(); ++i) {
        if (m_TransformList[i].Get() != &children[i]->GetTransform()) return false;
    }
    return true;
}

void BKGrid::OnFrameEnd() {
    if (engine::Table* table = m_UpdateTable.Get()) table->Reposition();
    // A list rebuilt with as many items as before is a new list too: the old items are gone.
    if (!m_Prepared || !HoldsTheChildren()) Prepare();
    engine::Panel* panel = m_Panel.Get();
    if (!panel) return;
    engine::ScrollView* view = m_ScrollView.Get();
    const int axis = ListShaping::ScrollAxis(view);
    m_Corners = panel->GetWorldCorners();
    const float extent = m_Corners[2][axis] - m_Corners[0][axis];
    m_PositionNormalized = extent != 0 ? 1 / extent : 0;
    for (size_t i = 0; i < m_TransformList.size(); ++i) {
        engine::Transform* child = m_TransformList[i].Get();
        if (!child) continue;
        const float t = ListShaping::Position(*child, m_Corners, axis);
        ListShaping::Shape(*child, m_WidgetList[i].Get(), t, axis, m_Curve, m_AlphaCurve, m_PositionCurve,
                           m_PositionScale);
    }
    // Without a scroll view the children are still shaped, along the vertical axis, but no travel
    // is measured.
    if (!view) return;
    UI* ui = UI::Instance().Get();
    // With no UI there is no sound, yet the call still has to bring m_LastPosition up to date.
    ListShaping::Click(m_Clicker, m_LastPosition, view->GetTransform().GetPosition(), axis,
                       ui ? &ui->m_RadialMenuAudio_MoveLight : nullptr);
}

}  // namespace game
