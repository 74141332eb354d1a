/*
 * Describes the marker's list of per-character camera offsets for reflection.
 */
#include "run/camera/CameraCharacterOffset.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(CameraCharacterOffset, engine::Component) {
    FIELD(m_CharacterOffset);
}

}  // namespace game
