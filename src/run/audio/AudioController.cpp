/*
 * Keeps the sound and music switches and pushes them to `MusicBehaviour` and the audio listener. A
 * getter asks the publisher's override first and falls back to a cached copy of the save. A setter
 * updates the cache and the save before the change is applied, because `OnSfxChanged` and
 * `OnMusicChanged` read the value back through the getters.
 */
#include "run/audio/AudioController.h"

#include "core/save/User.h"
#include "engine/audio/AudioListener.h"
#include "engine/reflect/Describe.h"
#include "run/audio/MusicBehaviour.h"
#include "run/flow/GameController.h"
#include "store/prompts/OrvantaSDKHelper.h"

namespace game {

DESCRIBE(AudioController, engine::Component) {
    METHOD(OnSfxChanged);
    METHOD(OnMusicChanged);
}

namespace {

/// The publisher's audio override: On or Off decide; none leaves it to the game's settings.
std::optional<bool> PublisherAudioSetting() {
    OrvantaSDKHelper* publisher = OrvantaSDKHelper::Instance().Get();
    if (!publisher) return std::nullopt;
    switch (publisher->AudioSetting()) {
        case OrvantaSDKHelper::eAudioSetting::On:
            return true;
        case OrvantaSDKHelper::eAudioSetting::Off:
            return false;
        default:
            return std::nullopt;
    }
}

void StorePublisherAudioToGameSettings() {
    if (OrvantaSDKHelper* publisher = OrvantaSDKHelper::Instance().Get()) {
        publisher->AudioSetting(OrvantaSDKHelper::eAudioSetting::GameSettings);
    }
}

void Store(const char* key, bool value) {
    if (User* user = User::Instance().Get()) user->SetSetting(key, value);
}

}  // namespace

bool AudioController::Cached(std::optional<bool>& cache, const char* key) {
    if (!cache) {
        bool stored = true;
        const User* user = User::Instance().Get();
        // A missing user or key counts as on, and that answer is cached like a stored one.
        if (!user || !user->GetSetting(key, stored)) stored = true;
        cache = stored;
    }
    return *cache;
}

void AudioController::OnStarted() {
    // Music goes first because `SoundOnOff` branches on the music flag that `OnOff` sets.
    OnMusicChanged();
    OnSfxChanged();
}

bool AudioController::sfxEnabled() {
    if (const std::optional<bool> publisher = PublisherAudioSetting()) return *publisher;
    return Cached(_sfxEnabled, kSoundKey);
}

void AudioController::sfxEnabled(bool enabled) {
    if (Cached(_sfxEnabled, kSoundKey) == enabled) return;
    _sfxEnabled = enabled;
    Store(kSoundKey, enabled);
    OnSfxChanged();
}

bool AudioController::musicEnabled() {
    if (const std::optional<bool> publisher = PublisherAudioSetting()) return *publisher;
    return Cached(_musicEnabled, kMusicKey);
}

void AudioController::musicEnabled(bool enabled) {
    // Comes before the comparison so that the override is dropped even when the stored value stays
    // the same; the getter would otherwise keep returning the publisher's choice.
    StorePublisherAudioToGameSettings();
    if (Cached(_musicEnabled, kMusicKey) == enabled) return;
    _musicEnabled = enabled;
    Store(kMusicKey, enabled);
    const GameController* game = GameController::Instance().Get();
    // The cache and the save already hold the new value, so a later `OnMusicChanged` picks it up.
    if (game && game->state() == GameController::State::Endless) return;
    OnMusicChanged();
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->PauseMusic(true);
}

void AudioController::OnSfxChanged() {
    const bool on = sfxEnabled();
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->SoundOnOff(on);
    // This volume does not silence a music or ambient track, whose source ignores the listener;
    // `SoundOnOff` carries the switch there.
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void AudioController::OnMusicChanged() {
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->OnOff(musicEnabled());
}

}  // namespace game
