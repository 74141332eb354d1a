#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace game {

class BKScrollView;

/// Sits on an item inside a scroll view and hands its press, drag and wheel events to the nearest `BKScrollView`
/// above, so the list scrolls from wherever it is touched. A view found that way is looked for again after each
/// release, since the item may have moved to another list.
class BKDragScrollView final : public engine::Component, public engine::PointerHandler {
    DESCRIBED(BKDragScrollView);

public:
    void OnEnabled() override;
    void OnStarted() override;
    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(glm::vec2 delta) override;
    bool OnPointerScroll(float delta) override;

    // Authored.
    engine::Ref<BKScrollView> scrollView;
    /// Older content named the view here; it moves into `scrollView`.
    engine::Ref<BKScrollView> draggablePanel;

private:
    void FindScrollView();

    engine::Ref<BKScrollView> m_ScrollView;
    bool mAutoFind = false;
    bool mStarted = false;
};

}  // namespace game
