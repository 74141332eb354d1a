/*
 * Runs a row of items that loops: Init copies children until the row is long enough and starts the
 * base class's wrapping, and each wrap step then shapes the items, sounds the click and decides
 * whether the row may snap to a centred item. The StartWrapping override is empty, so this class
 * starts wrapping through Init alone. Init runs on enabling if there are children, on a caller's
 * request, and from the wrap step when the children no longer agree in number with the widgets
 * held. The scroll view and the centre-on-child are looked up when first needed, and the steps
 * that use them are left out if they are absent.
 */
#include "ui/lists/BKGridWrap.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"
#include "ui/lists/ListShaping.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(BKGridWrap, engine::WrapContent) {
    FIELD(m_ScaleCurve);
    FIELD(m_AlphaCurve);
    FIELD(m_PositionCurve);
    FIELD(m_PositionScale);
    FIELD(m_OnScreenItems);
    METHOD(Init);
    METHOD(ResetPosition);
}

namespace {
// Steps (travel times 10 a frame) at or below which the carousel counts as nearly still and may snap.
constexpr float kSnapStep = 0.2f;
}  // namespace

engine::ScrollView* BKGridWrap::ScrollView() {
    if (!m_ScrollViewCache) {
        // The search begins at the parent, so a scroll view on this same object is not considered.
        // A failed search keeps nothing, and the next call looks again.
        if (const engine::SceneObject* parent = GetSceneObject().GetParent()) {
            m_ScrollViewCache = parent->GetComponentInParent<engine::ScrollView>(true);
        }
    }
    return m_ScrollViewCache.Get();
}

engine::CenterOnChild* BKGridWrap::CenterOnChildComponent() {
    if (!m_CenterOnChild) m_CenterOnChild = GetSceneObject().GetComponent<engine::CenterOnChild>();
    return m_CenterOnChild.Get();
}

void BKGridWrap::OnCreated() {
    engine::WrapContent::OnCreated();
    if (const engine::SceneObject* parent = GetSceneObject().GetParent()) {
        if (const engine::Panel* panel = parent->FindComponentInParent<engine::Panel>(true)) {
            m_Corners = panel->GetWorldCorners();
        }
    }
}

void BKGridWrap::OnEnabled() {
    engine::WrapContent::OnEnabled();
    // With no children yet there is nothing to prepare; Init then waits for a caller or for a wrap
    // step that finds some.
    if (!GetSceneObject().GetChildren().empty()) Init();
}

void BKGridWrap::OnDisabled() {
    engine::WrapContent::OnDisabled();
    m_Corners = {};
    // Makes the next wrap step that finds children run Init again.
    m_Prepared = false;
    m_WidgetList.clear();
}

void BKGridWrap::Listen() {
    engine::WrapContent::OnEnabled();  // listens to the panel's clip once the panel is known
}

void BKGridWrap::Init() {
    engine::SceneObject& self = GetSceneObject();
    // An emptied carousel counts as unprepared, so the wrap step does not call Init again until
    // children arrive.
    if (self.GetChildren().empty()) {
        m_Prepared = false;
        m_WidgetList.clear();
        return;
    }
    m_ItemCount = static_cast<int>(self.GetChildren().size());
    m_Children.clear();
    // Each pass doubles the row, so the result can exceed the minimum: 2 items with
    // m_OnScreenItems at 5 become 4, then 8.
    while (static_cast<int>(self.GetChildren().size()) < m_OnScreenItems) {
        // A copy of the child list, because cloning adds to the list that would otherwise be
        // walked.
        const std::vector<engine::SceneObject*> present = self.GetChildren();
        // The copies carry on the row past its last item, in the same order, so that going round the loop meets
        // each item in turn; a copy left where its original stands would be laid out beside it.
        const glm::vec3 shift = RowStep(present) * static_cast<float>(present.size());
        for (engine::SceneObject* child : present) {
            engine::Ref<engine::SceneObject> copy = child->Clone(engine::Ref<engine::SceneObject>(&self));
            copy->SetName(child->GetName());
            // Items at x = 0, 200 and 400 have a step of 200 and a shift of 600, so their copies
            // stand at 600, 800 and 1000.
            copy->GetTransform().SetLocalPosition(child->GetTransform().GetLocalPosition() + shift);
            m_Children.emplace_back(&copy->GetTransform());
        }
    }
    m_WidgetList.clear();
    for (engine::SceneObject* child : self.GetChildren())
        m_WidgetList.emplace_back(child->GetComponent<engine::Widget>());
    // Set once the widget list matches the children, so that a wrap step run during the calls
    // below finds nothing to prepare and does not enter Init again.
    m_Prepared = true;
    // The class name is needed here: a plain call would reach the empty override and start
    // nothing.
    engine::WrapContent::StartWrapping();
    Listen();
    if (engine::CenterOnChild* centre = CenterOnChildComponent()) centre->SetEnabled(true);
    // Travel is measured from here, so the first wrap step does not take the distance from an
    // older position for scrolling.
    if (engine::ScrollView* view = ScrollView()) m_LastPosition = view->GetTransform().GetPosition();
}

glm::vec3 BKGridWrap::RowStep(const std::vector<engine::SceneObject*>& row) {
    if (row.size() > 1) {
        // The average step between neighbours: three items at y = 0, -150 and -300 give (0, -150,
        // 0).
        const glm::vec3 step =
            (row.back()->GetTransform().GetLocalPosition() - row.front()->GetTransform().GetLocalPosition()) /
            static_cast<float>(row.size() - 1);
        // Items piled on one spot give a step near zero, which would leave the copies on top of
        // their originals.
        if (glm::length(step) > 1e-3f) return step;
    }
    // A single item, or items not yet laid out: the kit's own order, rightwards or downwards.
    const float size = GetItemSize();
    return ListShaping::ScrollAxis(ScrollView()) == 0 ? glm::vec3(size, 0, 0) : glm::vec3(0, -size, 0);
}

void BKGridWrap::WrapContent() {
    engine::SceneObject& self = GetSceneObject();
    const size_t children = self.GetChildren().size();
    // Init runs for an unprepared carousel that has children, and for a prepared one whose child
    // count has changed, down to none included. Items replaced by the same number of others do not
    // trigger it, but the refill below still picks up their widgets.
    if ((children > 0 || m_Prepared) && (!m_Prepared || m_WidgetList.size() != children)) Init();
    CollectChildren();
    m_WidgetList.clear();
    for (engine::SceneObject* child : self.GetChildren())
        m_WidgetList.emplace_back(child->GetComponent<engine::Widget>());
    // Named with its class, since a plain Wrap() would come straight back into this method. It
    // runs before Magnify, so that the shaping reads the positions this step ends with.
    engine::WrapContent::Wrap();
    Magnify();
    engine::ScrollView* view = ScrollView();
    if (!view) return;
    UI* ui = UI::Instance().Get();
    const float step =
        ListShaping::Click(m_Clicker, m_LastPosition, view->GetTransform().GetPosition(), ListShaping::ScrollAxis(view),
                           ui ? &ui->m_RadialMenuAudio_MoveHeavy : nullptr);
    // Snapping waits until the carousel has nearly stopped and nobody holds it; coming to rest, it settles on the
    // item nearest the middle.
    if (engine::CenterOnChild* centre = CenterOnChildComponent()) {
        // The step is ten times the travel, so the limit of 0.2 stands for 0.02 units: a move of
        // 0.015 (step 0.15) may snap, one of 0.03 (step 0.3) may not.
        const bool snap = step <= kSnapStep && !view->IsDragging();
        const bool wasSnapping = centre->IsEnabled();
        centre->SetEnabled(snap);
        // Asked for only when snapping goes from off to on, not again at every step while the row
        // stays still.
        if (snap && !wasSnapping) centre->Recenter();
    }
}

void BKGridWrap::Magnify() {
    engine::ScrollView* view = ScrollView();
    engine::Panel* panel = view ? view->GetPanel() : nullptr;
    // Without a panel there is nothing to measure against, and the items keep the shape they had.
    if (!panel) return;
    const int axis = ListShaping::ScrollAxis(view);
    m_Corners = panel->GetWorldCorners();
    const float extent = m_Corners[2][axis] - m_Corners[0][axis];
    m_PositionNormalized = extent != 0 ? 1 / extent : 0;
    const std::vector<engine::SceneObject*> children = GetSceneObject().GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::Transform& child = children[i]->GetTransform();
        const float t = ListShaping::Position(child, m_Corners, axis);
        // A child beyond the end of the widget list is still moved and scaled, but not faded.
        engine::Widget* widget = i < m_WidgetList.size() ? m_WidgetList[i].Get() : nullptr;
        ListShaping::Shape(child, widget, t, axis, m_ScaleCurve, m_AlphaCurve, m_PositionCurve, m_PositionScale);
    }
}

void BKGridWrap::CenterOnChildCallback(engine::Callback<> onFinishedCallback,
                                       engine::Callback<engine::SceneObject*> onCenterCallback) {
    engine::CenterOnChild* centre = CenterOnChildComponent();
    if (!centre) return;
    if (onCenterCallback) centre->onCenter = std::move(onCenterCallback);
    if (onFinishedCallback)
        engine::BoundAction::Add(centre->onFinished, engine::BoundAction(std::move(onFinishedCallback)));
}

void BKGridWrap::DragCallback(engine::Callback<> dragStarted, engine::Callback<> dragFinished) {
    engine::ScrollView* view = ScrollView();
    if (!view) return;
    if (dragStarted) view->onDragStarted = std::move(dragStarted);
    if (dragFinished) view->onDragFinished = std::move(dragFinished);
}

void BKGridWrap::CenterOnChild(std::string_view name) {
    engine::CenterOnChild* centre = CenterOnChildComponent();
    if (!centre) return;
    for (engine::SceneObject* child : GetSceneObject().GetChildren()) {
        // Copies bear their original's name, so the first match in child order is taken even if
        // another of that name stands nearer the middle.
        if (child->GetName() == name) {
            centre->CenterOn(child->GetTransform());
            return;
        }
    }
}

void BKGridWrap::CenterOnChild(engine::Transform& transform) {
    if (engine::CenterOnChild* centre = CenterOnChildComponent()) centre->CenterOn(transform);
}

void BKGridWrap::ResetPosition() {
    if (engine::ScrollView* view = ScrollView()) view->ResetPosition();
}

}  // namespace game
