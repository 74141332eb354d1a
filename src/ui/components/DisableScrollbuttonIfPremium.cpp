/*
 * On start, switches off whichever of a collider and a drag-scroll behaviour its own object
 * carries; either may be absent, and no condition is tested first.
 */
#include "ui/components/DisableScrollbuttonIfPremium.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/ScrollView.h"

namespace game {

DESCRIBE(DisableScrollbuttonIfPremium, engine::Component) {}

void DisableScrollbuttonIfPremium::OnStarted() {
    if (auto* collider = GetSceneObject().FindComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* drag = GetSceneObject().FindComponent<engine::DragScrollView>()) drag->SetEnabled(false);
}

}  // namespace game
