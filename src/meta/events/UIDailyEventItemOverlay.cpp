/*
 * Ties an item's overlay to the daily event: while enabled it listens for the event's end and then
 * hides itself, and a press can open the goals menu at the event.
 */
#include "meta/events/UIDailyEventItemOverlay.h"

#include "engine/scene/SceneObject.h"
#include "meta/events/DailyEventManager.h"
#include "meta/missions/GoalsMenu.h"

namespace game {

DESCRIBE(UIDailyEventItemOverlay, engine::Component) {
    FIELD(showDailyEventOnClick);
    METHOD(OnDailyEventPressed);
}

void UIDailyEventItemOverlay::OnEnabled() {
    if (DailyEventManager* manager = DailyEventManager::Instance().Get()) {
        // Removing before adding keeps a single subscription even if enabling happens twice in a
        // row.
        manager->OnEventEnded.Remove(this, &UIDailyEventItemOverlay::OnEventEnded);
        manager->OnEventEnded.Add(this, &UIDailyEventItemOverlay::OnEventEnded);
    }
}

void UIDailyEventItemOverlay::OnDisabled() {
    if (DailyEventManager* manager = DailyEventManager::Instance().Get()) {
        manager->OnEventEnded.Remove(this, &UIDailyEventItemOverlay::OnEventEnded);
    }
}

void UIDailyEventItemOverlay::OnEventEnded(std::shared_ptr<DailyEvent>) {
    // Hides for whichever event ended; nothing in this class shows it again.
    GetSceneObject().SetActive(false);
}

void UIDailyEventItemOverlay::OnDailyEventPressed() {
    if (!showDailyEventOnClick) return;
    if (GoalsMenu* goals = GoalsMenu::Instance().Get()) goals->ShowMenuWithTarget("DailyEvent");
}

}  // namespace game
