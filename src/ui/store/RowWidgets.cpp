/*
 * Resolves the widget reference and passes the change on when a widget is there, so callers need
 * no null checks. SetPrice chooses between two layouts: a PriceRewardLabel component that takes
 * the whole price, or named children filled one by one. Plain sprites get their picture through
 * the UI instance.
 */
#include "ui/store/RowWidgets.h"

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "store/labels/PriceRewardLabel.h"
#include "ui/manager/UI.h"

namespace game::RowWidgets {

void SetText(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.Get();
    // A reference with no object reads as inactive.
    return target && target->IsActiveSelf();
}

void SetSprite(const engine::Ref<engine::Sprite>& sprite, std::string_view name) {
    engine::Sprite* target = sprite.Get();
    const UI* ui = UI::Instance().Get();
    // Without a UI instance the sprite keeps its present picture.
    if (target && ui) ui->SetSprite(target, name);
}

void SetPrice(const engine::Ref<engine::SceneObject>& price, int32_t amount, std::string_view kind,
              std::string_view sprite) {
    engine::SceneObject* target = price.Get();
    if (!target) return;
    target->SetActive(true);
    if (PriceRewardLabel* label = target->FindComponent<PriceRewardLabel>()) {
        using Type = PriceRewardLabel::PriceRewardType;
        // The match is exact, so "gems" in lower case ends as Other.
        const Type type = kind == "Gems"        ? Type::Gems
                          : kind == "Coins"     ? Type::Coins
                          : kind == "GreenDice" ? Type::GreenDice
                                                : Type::Other;
        label->Set(PriceRewardLabel::AmountText(amount), type, sprite);
        // The component has taken amount, kind and sprite, so the named children are left alone.
        return;
    }
    // A price laid out without the label: its "Amount" and "Icon" children show the figure and the coin or gem.
    if (engine::SceneObject* label = target->Find("Amount")) {
        if (auto* text = label->FindComponent<engine::Label>()) text->SetText(PriceRewardLabel::AmountText(amount));
    }
    if (engine::SceneObject* icon = target->Find("Icon")) {
        // Used when no sprite name is given: "Gems" picks the gem, and every other kind,
        // "GreenDice" included, the coin. The string is a named local so that the view of it lasts
        // through the call.
        const std::string fallback = kind == "Gems" ? "Icon_Graphic_Gem" : "Icon_Graphic_Coin";
        if (auto* image = icon->FindComponent<engine::Sprite>(); image && UI::Instance()) {
            UI::Instance()->SetSprite(image, sprite.empty() ? std::string_view(fallback) : sprite);
        }
    }
}

}  // namespace game::RowWidgets
