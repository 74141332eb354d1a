/*
 * Forwards pointer input through m_ScrollView, a working copy of the public scrollView that
 * FindScrollView refreshes on start, on a later enable and after a release, unless a view other
 * than the nearest one above was assigned.
 */
#include "ui/lists/BKDragScrollView.h"

#include "engine/scene/SceneObject.h"
#include "ui/lists/BKScrollView.h"

namespace game {

DESCRIBE(BKDragScrollView, engine::Component) {
    FIELD(scrollView);
    FIELD(draggablePanel);
}

void BKDragScrollView::OnEnabled() {
    if (!scrollView && draggablePanel) {
        scrollView = draggablePanel;
        draggablePanel.Reset();
    }
    // Before OnStarted no search runs here; OnStarted makes the first one.
    if (mStarted && (mAutoFind || !m_ScrollView)) FindScrollView();
}

void BKDragScrollView::OnStarted() {
    mStarted = true;
    FindScrollView();
}

void BKDragScrollView::FindScrollView() {
    const engine::SceneObject* parent = GetSceneObject().GetParent();
    engine::Ref<BKScrollView> found =
        parent ? parent->GetComponentInParent<BKScrollView>() : engine::Ref<BKScrollView>();
    // An assigned view that differs from the found one is kept, and the next line then turns
    // automatic search off.
    if (!scrollView || (mAutoFind && found != scrollView)) scrollView = found;
    mAutoFind = scrollView && scrollView == found;
    m_ScrollView = scrollView;
}

void BKDragScrollView::OnPointerPress(bool pressed) {
    // scrollView was reassigned since the last search, so the new view is adopted and kept.
    if (m_ScrollView != scrollView) {
        m_ScrollView = scrollView;
        mAutoFind = false;
    }
    BKScrollView* view = m_ScrollView.Get();
    if (!view || !IsEnabled() || !GetSceneObject().IsActiveInHierarchy()) return;
    view->Press(pressed);
    // Searching after the release lets the view that got the press get its release too.
    if (!pressed && mAutoFind) FindScrollView();
}

void BKDragScrollView::OnPointerDrag(glm::vec2) {
    if (BKScrollView* view = m_ScrollView.Get(); view && GetSceneObject().IsActiveInHierarchy()) view->Drag();
}

bool BKDragScrollView::OnPointerScroll(float delta) {
    BKScrollView* view = m_ScrollView.Get();
    if (!view || !GetSceneObject().IsActiveInHierarchy()) return false;
    view->Scroll(delta);
    return true;
}

}  // namespace game
