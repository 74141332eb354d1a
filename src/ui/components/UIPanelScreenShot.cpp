/*
 * Describes the screenshot method, whose body is empty, to the engine.
 */
#include "ui/components/UIPanelScreenShot.h"

namespace game {

DESCRIBE(UIPanelScreenShot, engine::Component) {
    METHOD(TakeScreenshot);
}

}  // namespace game
