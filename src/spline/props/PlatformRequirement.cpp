/*
 * On creation the object's active state is set from m_Google; the other flags are only registered
 * as fields.
 */
#include "spline/props/PlatformRequirement.h"

#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE(PlatformRequirement, engine::Component) {
    FIELD(m_ChinaSafe);
    FIELD(m_Google);
    FIELD(m_iOS);
    FIELD(m_WebPlayer);
}

void PlatformRequirement::OnCreated() {
    GetSceneObject().SetActive(m_Google);
}

}  // namespace game
