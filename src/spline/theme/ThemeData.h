#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/validation/ValidationUtility.h"
#include "engine/reflect/Describe.h"
#include "spline/resources/ResourceManContext.h"
#include "spline/theme/ThemeEnum.h"

namespace game {

/// One complete theme set of the track: the contexts of its four looks, the prefix of its zone-transition
/// effects and the model at the start of the track. Its contexts are compared by identity, so the record is
/// kept where it was loaded and never copied.
class ThemeData final : public ValidationUtility::IValidatable {
    DESCRIBED_RECORD(ThemeData);

public:
    /// The looks in the order that every walk over them uses.
    static constexpr std::array<ThemeEnum, 4> kAllThemes = {ThemeEnum::Day, ThemeEnum::DayBridge, ThemeEnum::Night,
                                                            ThemeEnum::NightBridge};

    /// The context of a look; none for `None`.
    const ResourceMan::Context* GetThemeContext(ThemeEnum theme) const;
    /// The four contexts in `kAllThemes` order, each context object once.
    std::vector<const ResourceMan::Context*> GetUniqueContexts() const;
    /// Every theme name of the contexts, first appearance first: the themes whose indexes the game loads.
    std::vector<std::string> GetUniqueThemeNames() const;
    /// The day and night contexts must name a theme; the bridges may be empty.
    void RunValidation() override;

    std::string identifier;
    std::string transitionEffectsPrefix;
    /// The day context is also the core context: the matrices shared by all looks load with it.
    ResourceMan::Context day;
    ResourceMan::Context dayBridge;
    ResourceMan::Context night;
    ResourceMan::Context nightBridge;
    /// Resource path of the model at the start of the track, loaded with the day context.
    std::string introModel;
};

}  // namespace game
