#pragma once
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// What the shop rows do to their optional widgets: an absent one is skipped.
namespace RowWidgets {
void SetText(const engine::Ref<engine::Label>& label, std::string_view text);
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);
bool IsActive(const engine::Ref<engine::SceneObject>& object);
void SetSprite(const engine::Ref<engine::Sprite>& sprite, std::string_view name);
/// Shows the price label with an amount, as coins or gems; an empty sprite name keeps its own icon.
void SetPrice(const engine::Ref<engine::SceneObject>& price, int32_t amount, std::string_view kind,
              std::string_view sprite);
}  // namespace RowWidgets

}  // namespace game
