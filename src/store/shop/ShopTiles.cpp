/*
 * Hands a tile's drag handles the scroll view they move, and switches the buttons that belong to
 * an open tile together with their touch boxes. ToggleTile in the header calls the second part
 * once the open flag has changed, so the buttons follow the new state.
 */
#include "store/shop/ShopTiles.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/ScrollView.h"
#include "ui/lists/BKDragScrollView.h"
#include "ui/lists/BKScrollView.h"

namespace game {

void SetTileDragControl(engine::SceneObject& tile, engine::ScrollView* scrollView) {
    std::vector<engine::DragScrollView*> handles;
    tile.GetComponentsInChildren(handles, true);
    for (engine::DragScrollView* handle : handles) handle->SetScrollView(engine::Ref<engine::ScrollView>(scrollView));
    std::vector<BKDragScrollView*> listHandles;
    tile.GetComponentsInChildren(listHandles, true);
    // Gives null for a scroll view that is not a BKScrollView, in which case the list handles lose
    // their target.
    auto* list = dynamic_cast<BKScrollView*>(scrollView);
    for (BKDragScrollView* handle : listHandles) handle->scrollView = engine::Ref<BKScrollView>(list);
}

void EnableWhileOpen(const std::vector<engine::Ref<engine::Button>>& buttons, bool open) {
    for (const engine::Ref<engine::Button>& button : buttons) {
        engine::Button* live = button.Get();
        if (!live) continue;
        live->SetEnabled(open);
        live->SetState(engine::ButtonState::Normal, true);
        if (engine::BoxCollider2D* box = live->GetSceneObject().FindComponent<engine::BoxCollider2D>()) {
            box->SetEnabled(open);
        }
    }
}

}  // namespace game
