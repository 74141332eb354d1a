#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/settings/Settings.h"

namespace game {

/// Tells the player, in the game's message box on the main menu, what befell their save: that a damaged save was
/// kept aside and an older copy or a new save took its place, or that the save cannot be written. One box for each
/// thing that happened, in order; each is told once.
class SaveNoticeBox final : public engine::Component {
    DESCRIBED(SaveNoticeBox);

public:
    /// The keys of the box's title and of each notice's text.
    static constexpr std::string_view kTitleKey = "Save_Title";
    static std::string_view TextKey(engine::SaveNotice notice);

    void OnFrame() override;

    /// The notices taken from the settings and not yet shown.
    const std::vector<engine::SaveNotice>& Waiting() const { return m_Waiting; }

private:
    std::vector<engine::SaveNotice> m_Waiting;
};

}  // namespace game
