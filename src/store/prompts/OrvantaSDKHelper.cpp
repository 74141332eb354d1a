/*
 * Settles the audio override on first read: Unknown is replaced by GameSettings in the member
 * itself, so later reads return the stored value.
 */
#include "store/prompts/OrvantaSDKHelper.h"

namespace game {

DESCRIBE(OrvantaSDKHelper, engine::Component) {}

OrvantaSDKHelper::eAudioSetting OrvantaSDKHelper::AudioSetting() {
    if (m_AudioSetting == eAudioSetting::Unknown) m_AudioSetting = eAudioSetting::GameSettings;
    return m_AudioSetting;
}

}  // namespace game
