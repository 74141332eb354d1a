#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"

namespace engine {

/// A sound held in memory as 16-bit samples, mono or stereo (channels interleaved). Loaded from WAV (.wav) or
/// Ogg Vorbis (.ogg) files; a bad file gives an error that names it.
class AudioClip final : public Resource {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    /// Decodes file bytes; the path names the file in errors and picks the format by its extension.
    /// Throws std::runtime_error on bad data.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& bytes, const std::string& path);

    const std::string& GetName() const { return m_Name; }
    /// Seconds.
    float GetLength() const;
    int GetChannels() const { return m_Channels; }
    /// Sample frames per second.
    int GetFrequency() const { return m_Frequency; }
    /// Sample frames: one sample of each channel.
    size_t GetFrameCount() const { return m_Samples.size() / static_cast<size_t>(m_Channels); }
    const std::vector<int16_t>& GetSamples() const { return m_Samples; }

private:
    std::string m_Name;
    std::vector<int16_t> m_Samples;
    int m_Channels = 1;
    int m_Frequency = 44100;
};

}  // namespace engine
