#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioClip;
class AudioListener;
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
    /// Seconds: a longer clip (music, an ambience) is streamed, read a little ahead of where it plays into a few
    /// buffers that the device plays in turn, rather than handed to the device whole.
    static constexpr float kStreamLongerThan = 5;

    explicit AudioMixer(World& world, Output output = Output::Device);
    ~AudioMixer() override;

    void EndFrame() override;
    int Order() const override { return 100; }

    void Add(AudioSource& source);
    /// Silences the source on the device at once.
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    /// Hands the clip's samples to the sound device now rather than in the frame that first plays it. Kept while
    /// the clip lives, as a played clip is. A streamed clip needs no preparing.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    /// The clips that the sound device holds whole.
    size_t BufferCount() const;
    /// The sounds streamed to the device now.
    size_t StreamCount() const;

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

    struct Stream;

    void Follow(AudioSource& source, const ListenerPose& ears, double now);
    /// Stops the voice on the device and frees what the device kept for it.
    void Release(AudioSource::Voice& voice);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void StartStream(unsigned deviceSource, const std::shared_ptr<AudioClip>& clip, float clipTime, bool loop);
    void TopUp(unsigned deviceSource, Stream& stream, bool loop);
    bool Fill(Stream& stream, unsigned buffer, bool loop);
    void DropStream(unsigned deviceSource);
    void ReleaseUnusedBuffers();

    World& m_World;
    std::unique_ptr<Device> m_Device;  // null when silent
    std::vector<Ref<AudioSource>> m_Sources;
    std::vector<Ref<AudioListener>> m_Listeners;
    float m_ListenerVolume = 1;
};

}  // namespace engine
