#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/WrapStyle.h"

namespace engine {

/// The registry of wrap styles by name. "Default" is the kit's greedy style and is always there.
class WrapStyles {
public:
    static constexpr std::string_view kDefault = "Default";

    /// Adds a style; a second style of the same name is refused with an error.
    static bool Register(std::shared_ptr<const WrapStyle> style);
    static void Unregister(std::string_view name);
    /// The style of that name. An unknown name logs "Unknown Wrap Text style: {name}" and gives the default.
    static const WrapStyle& Find(std::string_view name);
    static const WrapStyle& Default();
    /// A new copy of the registered names, in registration order.
    static std::vector<std::string> Names();
};

}  // namespace engine
