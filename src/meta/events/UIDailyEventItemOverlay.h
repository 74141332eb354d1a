#pragma once
#include <memory>

#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"

namespace game {

class DailyEvent;

/// The daily-event mark on an item tile of another screen: leads to the event page and goes away when the event
/// ends.
class UIDailyEventItemOverlay : public engine::Component {
    DESCRIBED(UIDailyEventItemOverlay);

public:
    void OnEnabled() override;
    void OnDisabled() override;
    /// Opens the goals menu on the daily event page, when the overlay is meant to.
    void OnDailyEventPressed();

    // Authored.
    bool showDailyEventOnClick = false;

private:
    void OnEventEnded(std::shared_ptr<DailyEvent> event);
};

}  // namespace game
