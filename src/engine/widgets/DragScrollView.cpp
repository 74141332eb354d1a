/*
 * Passes pointer events on to the scroll view in m_ScrollView. That view is either set by a caller
 * or found by a search upwards from the parent object, and m_AutoFound records which. Only a found
 * view is looked for again, on enabling and after each release.
 */
#include "engine/widgets/DragScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

DESCRIBE(DragScrollView, Component) {
    FIELD(m_ScrollView);
}

void DragScrollView::SetScrollView(Ref<ScrollView> view) {
    m_ScrollView = view;
    m_AutoFound = false;
}

void DragScrollView::FindScrollView() {
    const SceneObject* parent = GetSceneObject().GetParent();
    ScrollView* found = parent ? parent->FindComponentInParent<ScrollView>() : nullptr;
    if (!m_ScrollView || (m_AutoFound && found != m_ScrollView.Get())) {
        m_ScrollView = Ref<ScrollView>(found);
        m_AutoFound = true;
    }
}

void DragScrollView::OnEnabled() {
    if (!m_ScrollView || m_AutoFound) FindScrollView();
}

void DragScrollView::OnPointerPress(bool pressed) {
    ScrollView* view = m_ScrollView.Get();
    if (!view) return;
    view->Press(pressed);
    // The old view gets its release before the search, so the view that was pressed is also the
    // one let go.
    if (!pressed && m_AutoFound) FindScrollView();
}

void DragScrollView::OnPointerDrag(glm::vec2) {
    if (ScrollView* view = m_ScrollView.Get()) view->Drag();
}

bool DragScrollView::OnPointerScroll(float delta) {
    ScrollView* view = m_ScrollView.Get();
    if (!view) return false;
    view->Scroll(delta);
    return true;
}

}  // namespace engine
