/*
 * Maps each look of the track to its theme context and gathers contexts and theme names over all
 * looks. Both gathering methods walk kAllThemes and go through GetThemeContext, so their order is
 * fixed by that one list. Validation requires a theme for day and night only.
 */
#include "spline/theme/ThemeData.h"

#include <algorithm>

#include "core/validation/ValidationException.h"
#include "engine/reflect/Enum.h"

namespace game {

DESCRIBE_ENUM(ThemeEnum, None, Day, Night, DayBridge, NightBridge);

DESCRIBE(ThemeData, void) {
    FIELD(identifier);
    FIELD(transitionEffectsPrefix);
    FIELD(day);
    FIELD(dayBridge);
    FIELD(night);
    FIELD(nightBridge);
    FIELD(introModel);
}

// Points into this record, so the result is valid only while the record stays alive and in place.
const ResourceMan::Context* ThemeData::GetThemeContext(ThemeEnum theme) const {
    switch (theme) {
        case ThemeEnum::Day:
            return &day;
        case ThemeEnum::Night:
            return &night;
        case ThemeEnum::DayBridge:
            return &dayBridge;
        case ThemeEnum::NightBridge:
            return &nightBridge;
        case ThemeEnum::None:
            break;
    }
    return nullptr;
}

std::vector<const ResourceMan::Context*> ThemeData::GetUniqueContexts() const {
    std::vector<const ResourceMan::Context*> contexts;
    for (ThemeEnum theme : kAllThemes) {
        const ResourceMan::Context* context = GetThemeContext(theme);
        // Compares addresses, so two looks with the same theme order are both kept.
        if (std::ranges::find(contexts, context) == contexts.end()) contexts.push_back(context);
    }
    return contexts;
}

std::vector<std::string> ThemeData::GetUniqueThemeNames() const {
    std::vector<std::string> names;
    for (ThemeEnum theme : kAllThemes) {
        // Dereferenced unchecked: this relies on kAllThemes not holding None. Day {Core, Sun} and
        // night {Core, Moon} with empty bridges give Core, Sun, Moon.
        for (const std::string& name : GetThemeContext(theme)->themeOrder) {
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

void ThemeData::RunValidation() {
    if (day.count() == 0) throw ValidationException("Day Theme Context hasn't been set.");
    if (night.count() == 0) throw ValidationException("Night Theme Context hasn't been set.");
}

}  // namespace game
