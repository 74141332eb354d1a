#pragma once
#include <string_view>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// The screenshot hook of the panels; this game takes no screenshots of them.
class UIPanelScreenShot final : public SingletonComponent<UIPanelScreenShot> {
    DESCRIBED(UIPanelScreenShot);

public:
    void TakeScreenshot(std::string_view name) {}
};

}  // namespace game
