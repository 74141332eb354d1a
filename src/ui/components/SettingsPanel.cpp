/*
 * Describes one settings row's widget references to the engine; there is no logic here, so the
 * row's look and behaviour come from the code that uses it.
 */
#include "ui/components/SettingsPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace game {

DESCRIBE(SettingsPanel, engine::Component) {
    FIELD(name);
    FIELD(icon);
    FIELD(iconSnug);
    FIELD(mainBG);
    FIELD(toggle);
    FIELD(toggleRootOn);
    FIELD(toggleRootOff);
    FIELD(button);
    FIELD(buttonAlpha);
    FIELD(tick);
    FIELD(buttonBG);
    FIELD(buttonText);
}

}  // namespace game
