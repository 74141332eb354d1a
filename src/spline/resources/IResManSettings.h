#pragma once
#include <string_view>

namespace game::ResourceMan {

/// The game-side settings that the authoring tools read.
class IResManSettings {
public:
    virtual ~IResManSettings() = default;
    virtual std::string_view GetResourcesRoot() const = 0;
};

}  // namespace game::ResourceMan
