#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

/// An advert placement of an older layout, kept so that scenes which still carry it load. It shows nothing.
class UIAdvert final : public engine::Component {
    DESCRIBED(UIAdvert);

public:
    /// Asks for an advert; there is no network behind it.
    void RequestAdvert(std::string_view reason) {}
};

}  // namespace game
