#pragma once

namespace game::ResourceMan {

/// Marks a text field as a theme name that the authoring tools pick from the loaded themes.
struct ResManThemePopup {
    /// Leaves the core theme out of the choices.
    bool excludeCore = false;
};

}  // namespace game::ResourceMan
