#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "run/characters/CharacterManager.h"

namespace game {

/// Lends the one character model to a popup: dresses it in the popup's look, places it in the popup's window and
/// gives it back when the popup hides. Held by each popup that shows the character.
class PopupCharacterHandler {
public:
    /// A given `display` replaces the authored one; empty item names mean the character's defaults.
    void SetupCharacterForPopup(const std::optional<CharacterManager::WindowDisplayData>& display, int32_t avatar,
                                std::string_view gear, std::string_view headgear, std::string_view skateboard);
    /// Places the model for the display data again; nothing without one.
    void UpdateCharacterPosition();
    /// Gives the model back: character 0 in the stored look, on its front-end spot.
    void ResetCharacter();

    /// The popup's own placement, which it copies in from its authored fields; may be absent.
    std::optional<CharacterManager::WindowDisplayData> displayData;
};

}  // namespace game
