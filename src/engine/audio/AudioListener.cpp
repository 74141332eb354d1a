/*
 * Signs the listener in and out of the current world's mixer as it is enabled and disabled, and
 * passes the shared listener volume to that mixer; with no mixer, reads give 1 and writes are
 * dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE(AudioListener, Component) {}

namespace {

AudioMixer* Mixer() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioMixer>() : nullptr;
}

}  // namespace

void AudioListener::OnEnabled() {
    if (AudioMixer* mixer = Mixer()) mixer->Add(*this);
}

void AudioListener::OnDisabled() {
    if (AudioMixer* mixer = Mixer()) mixer->Remove(*this);
}

float AudioListener::GetVolume() {
    AudioMixer* mixer = Mixer();
    return mixer ? mixer->GetListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioMixer* mixer = Mixer()) mixer->SetListenerVolume(volume);
}

}  // namespace engine
