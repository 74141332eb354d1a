#pragma once
#include <string>
#include <string_view>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// The settings of a publisher's edition of the game: an audio override and the mobile carrier. This edition has
/// neither: the audio follows the game's own settings and no carrier is detected.
class OrvantaSDKHelper final : public SingletonComponent<OrvantaSDKHelper> {
    DESCRIBED(OrvantaSDKHelper);

public:
    enum class eAudioSetting : int32_t { Off = 0, On = 1, GameSettings = 2, Unknown = 3 };

    /// Carrier names.
    struct Operators {
        static constexpr std::string_view None = "None";
        static constexpr std::string_view Evaluation = "Evaluation";
        static constexpr std::string_view ChinaMobile = "ChinaMobile";
        static constexpr std::string_view ChinaTelecom = "ChinaTelecom";
        static constexpr std::string_view ChinaUnicom = "ChinaUnicom";
    };

    /// Unknown reads as GameSettings.
    eAudioSetting AudioSetting();
    void AudioSetting(eAudioSetting setting) { m_AudioSetting = setting; }
    /// The device's mobile carrier; none is detected.
    std::string GetOperator() const { return std::string(Operators::None); }

private:
    eAudioSetting m_AudioSetting = eAudioSetting::Unknown;
};

}  // namespace game
