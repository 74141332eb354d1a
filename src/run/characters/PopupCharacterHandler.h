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
    /// A given `lDisplayData` replaces the authored one; empty item names mean the character's defaults.
    void SetupCharacterForPopup(const std::optional<CharacterManager::WindowDisplayData>& lDisplayData, int32_t lAvater,
                                std::string_view lGear, std::string_view lHeadgear, std::string_view lSkateboard);
    /// Places the model for the display data again; nothing without one.
    void UpdateCharacterPosition();
    /// Gives the model back: character 0 in the stored look, on its front-end spot.
    void ResetCharacter();

    /// The popup's own placement, which it copies in from its authored fields; may be absent.
    std::optional<CharacterManager::WindowDisplayData> displayData;
};

}  // namespace game
