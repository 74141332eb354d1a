// The game scene's buttons as authored: a button that shows an icon beside its label keeps the label's room clear
// of the icon, with a gap, so that a long word (the Russian "Играть" on the menu's Play button, "Продолжить" on the
// pause page's) shrinks to its room rather than running under the icon or touching it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/GameScreens.h"

namespace {

// Units between an icon and its label's room: a shrunk word that fills the room still stands apart from the icon.
constexpr float kIconGap = 12;

/// A widget's rectangle in the space of `button`: min x, min y, max x, max y.
glm::vec4 RectIn(const engine::Transform& button, const engine::Widget& widget) {
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& corner : widget.GetLocalCorners()) {
        const glm::vec2 at(button.InverseTransformPoint(widget.GetTransform().TransformPoint(corner)));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low, high};
}

class ButtonIconSceneTest : public test::GameScreens {
protected:
    ButtonIconSceneTest() { backdrop = false; }
};

TEST_F(ButtonIconSceneTest, EveryLabelBesideAnIconHasItsOwnRoom) {
    if (!Ready()) return;
    std::vector<engine::Button*> buttons;
    root->GetSceneObject().GetComponentsInChildren(buttons, true);
    int checked = 0;
    for (const engine::Button* button : buttons) {
        const engine::SceneObject& object = button->GetSceneObject();
        const engine::SceneObject* icon = object.FindChild("Icon");
        const engine::SceneObject* label = object.FindChild("Label");
        if (!icon || !label || !icon->IsActiveSelf() || !label->IsActiveSelf()) continue;
        const engine::Sprite* sprite = icon->FindComponent<engine::Sprite>();
        const engine::Label* text = label->FindComponent<engine::Label>();
        if (!sprite || !text) continue;
        const glm::vec4 iconRect = RectIn(object.GetTransform(), *sprite);
        const glm::vec4 labelRect = RectIn(object.GetTransform(), *text);
        const float up = std::min(iconRect.w, labelRect.w) - std::max(iconRect.y, labelRect.y);
        const bool iconFirst = iconRect.x + iconRect.z < labelRect.x + labelRect.z;
        const float gap = iconFirst ? labelRect.x - iconRect.z : iconRect.x - labelRect.z;
        EXPECT_FALSE(up > 1 && gap < kIconGap)
            << object.GetName() << ": the label's room [" << labelRect.x << ", " << labelRect.z << "] lies " << gap
            << " units from its icon [" << iconRect.x << ", " << iconRect.z << "]";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
