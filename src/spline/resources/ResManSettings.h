#pragma once
#include <string_view>

namespace game::ResourceMan {

/// The game-side settings that the authoring tools read.
class IResManSettings {
public:
    virtual ~IResManSettings() = default;
    virtual std::string_view GetResourcesRoot() const = 0;
};

/// Where the track's themed content lives, and the name of the theme shared by all others.
class ResManSettings final : public IResManSettings {
public:
    static constexpr std::string_view kTrackResourcesRoot = "Assets/Game/Track/Resources";
    static constexpr std::string_view kCoreTheme = "Core";

    std::string_view GetResourcesRoot() const override { return kTrackResourcesRoot; }
};

}  // namespace game::ResourceMan
