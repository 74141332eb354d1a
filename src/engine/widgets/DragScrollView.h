#pragma once
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

/// Sits on an item inside a scroll view and hands its press, drag and wheel events to the view, so the list
/// scrolls from wherever it is touched. Without a view set it uses the nearest one above, and finds it again after
/// each release (the item may have moved to another list).
class DragScrollView : public Component, public PointerHandler {
    DESCRIBED(DragScrollView);

public:
    ScrollView* GetScrollView() const { return m_ScrollView.Get(); }
    void SetScrollView(Ref<ScrollView> view);

    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(glm::vec2 delta) override;
    bool OnPointerScroll(float delta) override;
    void OnEnabled() override;

private:
    void FindScrollView();

    Ref<ScrollView> m_ScrollView;
    bool m_AutoFound = false;
};

}  // namespace engine
