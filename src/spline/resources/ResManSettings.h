#pragma once
#include <string_view>

#include "spline/resources/IResManSettings.h"

namespace game::ResourceMan {

/// Where the track's themed content lives, and the name of the theme shared by all others.
class ResManSettings final : public IResManSettings {
public:
    static constexpr std::string_view kTrackResourcesRoot = "Assets/Game/Track/Resources";
    static constexpr std::string_view kCoreTheme = "Core";

    std::string_view GetResourcesRoot() const override { return kTrackResourcesRoot; }
};

}  // namespace game::ResourceMan
