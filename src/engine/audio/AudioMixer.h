#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

/// Hands what the audio sources play to the sound device at the end of each frame. Sources keep their own time;
/// the mixer only follows them, so a machine without a device (the mixer logs that once and goes silent) plays
/// the same game.
class AudioMixer final : public WorldSystem {
public:
    enum class Output {
        Device,    ///< the machine's default sound device
        Loopback,  ///< mixed into memory on request (RenderSamples), for tests
        None,      ///< silence
    };
    static constexpr int kLoopbackFrequency = 44100;  // sample frames per second

    explicit AudioMixer(World& world, Output output = Output::Device);
    ~AudioMixer() override;

    void EndFrame() override;
    int Order() const override { return 100; }

    void Add(AudioSource& source);
    /// Silences the source on the device at once.
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    /// Hands the clip's samples to the sound device now rather than in the frame that first plays it: a piece of
    /// music is megabytes. Kept while the clip lives, as a played clip is.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    /// The clips that the sound device holds.
    size_t BufferCount() const;

    float GetListenerVolume() const { return m_ListenerVolume; }
    void SetListenerVolume(float volume);

    /// Whether sound reaches a device (or the loopback).
    bool HasOutput() const;
    /// With the loopback output: mixes the next `frames` sample frames of what plays, as interleaved stereo
    /// floats. Empty with any other output.
    std::vector<float> RenderSamples(int frames);

private:
    struct Device;
    struct ListenerPose;

    void Follow(AudioSource& source, const ListenerPose& ears, double now);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void ReleaseUnusedBuffers();

    World& m_World;
    std::unique_ptr<Device> m_Device;  // null when silent
    std::vector<Ref<AudioSource>> m_Sources;
    std::vector<Ref<AudioListener>> m_Listeners;
    float m_ListenerVolume = 1;
};

}  // namespace engine
