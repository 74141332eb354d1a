#pragma once
#include <optional>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// The player's two sound switches, effects and music: stored in the save, applied to the listener and music.
class AudioController final : public SingletonComponent<AudioController> {
    DESCRIBED(AudioController);

public:
    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kMusicKey = "Music";

    void OnStarted() override;

    bool sfxEnabled();
    void sfxEnabled(bool enabled);
    bool musicEnabled();
    /// During a run the new value is stored and applied when the switches are next applied.
    void musicEnabled(bool enabled);

    /// Sound effects to the music player and the listener's volume.
    void OnSfxChanged();
    void OnMusicChanged();

private:
    /// The cached switch, read from the save on first use (true when missing).
    static bool Cached(std::optional<bool>& cache, const char* key);

    std::optional<bool> _sfxEnabled;
    std::optional<bool> _musicEnabled;
};

}  // namespace game
