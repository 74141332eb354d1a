#pragma once
#include "engine/reflect/Describe.h"
#include "spline/resources/ResourceManContext.h"

namespace game {

/// A look with an optional alternative that takes over for a stretch at intervals. Authored; nothing reads it.
class ThemeStyle {
    DESCRIBED_RECORD(ThemeStyle);

public:
    /// An alternative is enabled and names at least one theme.
    bool HasAltTheme() const { return enableAltTheme && altThemeContext.count() > 0; }

    bool isDebugTheme = false;
    ResourceMan::Context themeContext;
    bool enableAltTheme = false;
    ResourceMan::Context altThemeContext;
    float altThemeContextIntervalDistance = 0;  // metres
    float altThemeContextLength = 0;            // metres
};

}  // namespace game
