#pragma once
#include <vector>

#include "engine/widgets/BoundAction.h"

namespace engine {
class Button;
class SceneObject;
class ScrollView;
}  // namespace engine

namespace game {

// What the shop's tiles of every kind do alike.

/// Lets the drag handles below a tile scroll `scrollView`, the list's own handles included.
void SetTileDragControl(engine::SceneObject& tile, engine::ScrollView* scrollView);

/// Enables the buttons that only an open tile offers, or disables them with their touch areas, each back in its
/// normal look.
void EnableWhileOpen(const std::vector<engine::Ref<engine::Button>>& buttons, bool open);

/// Opens a closed tile or closes an open one. At most one tile of a kind is open: opening one first closes the one
/// that was open. Then the tile's buttons follow it and its toggle actions run.
template <class Tile>
void ToggleTile(Tile& tile, engine::Ref<Tile>& openTile, bool& isOpen,
                const std::vector<engine::Ref<engine::Button>>& disableIfClosed,
                std::vector<engine::BoundAction>& onToggle) {
    Tile* open = openTile.Get();
    if (open && open != &tile) open->Toggle();
    isOpen = !isOpen;
    if (isOpen) {
        openTile = engine::Ref<Tile>(&tile);
    } else if (openTile.Get() == &tile) {
        openTile.Reset();
    }
    EnableWhileOpen(disableIfClosed, isOpen);
    engine::BoundAction::Run(onToggle, engine::Ref<engine::Component>(&tile));
}

}  // namespace game
