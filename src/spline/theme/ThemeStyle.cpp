/*
 * Registers the fields of a look and its alternative for reading authored data.
 */
#include "spline/theme/ThemeStyle.h"

namespace game {

DESCRIBE(ThemeStyle, void) {
    FIELD(isDebugTheme);
    FIELD(themeContext);
    FIELD(enableAltTheme);
    FIELD(altThemeContext);
    FIELD(altThemeContextIntervalDistance);
    FIELD(altThemeContextLength);
}

}  // namespace game
