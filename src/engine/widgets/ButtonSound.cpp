/*
 * Plays the one configured sound when the reported pointer event is the chosen trigger; other
 * events and an empty path do nothing.
 */
#include "engine/widgets/ButtonSound.h"

#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE_ENUM(SoundTrigger, OnClick, OnPress, OnRelease, OnHoverOver);

DESCRIBE(ButtonSound, Component) {
    FIELD(m_Sound);
    FIELD(m_Trigger);
    FIELD(m_Volume);
    FIELD(m_Pitch);
}

void ButtonSound::Play(SoundTrigger trigger) const {
    if (trigger != m_Trigger || m_Sound.empty()) return;
    UISystem::Get().PlaySound(m_Sound, m_Volume, m_Pitch);
}

}  // namespace engine
