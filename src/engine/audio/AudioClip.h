#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"

namespace engine {

/// A sound of 16-bit samples, mono or stereo (channels interleaved). Loaded from WAV (.wav) or Ogg Vorbis (.ogg)
/// files; a bad file gives an error that names it. A 16-bit PCM WAV file in the content is read from the file as
/// it is needed, so the game holds no decoded copy of it: the sound device holds the short ones and reads the long
/// ones a little ahead of where they play.
class AudioClip final : public Resource {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    /// Decodes file bytes; the path names the file in errors and picks the format by its extension.
    /// Throws std::runtime_error on bad data.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& bytes, const std::string& path);
    /// As FromBytes, but a 16-bit PCM WAV file keeps only where its samples lie in `file` (the file on disk that
    /// `bytes` were read from), and reads them from there.
    static std::shared_ptr<AudioClip> FromFile(const std::string& bytes, const std::string& path,
                                               const std::string& file);

    const std::string& GetName() const { return m_Name; }
    /// Seconds.
    float GetLength() const;
    int GetChannels() const { return m_Channels; }
    /// Sample frames per second.
    int GetFrequency() const { return m_Frequency; }
    /// Sample frames: one sample of each channel.
    size_t GetFrameCount() const { return m_FrameCount; }
    /// The samples held in memory; empty for a clip read from its file.
    const std::vector<int16_t>& GetSamples() const { return m_Samples; }
    /// Whether the samples are read from the clip's file rather than held.
    bool IsReadFromFile() const { return !m_File.empty(); }

    /// Copies sample frames from `firstFrame` on into `out` (whole frames, channels interleaved); returns how many
    /// frames it copied: fewer at the end of the clip, or where its file can no longer be read.
    size_t ReadFrames(size_t firstFrame, std::span<int16_t> out) const;

private:
    friend class AudioClipReader;
    AudioClip(std::string name, std::string file, uint64_t dataOffset, size_t frameCount, int channels, int frequency);

    std::string m_Name;
    std::vector<int16_t> m_Samples;
    std::string m_File;         // read from here when not empty
    uint64_t m_DataOffset = 0;  // bytes into m_File where the first frame starts
    size_t m_FrameCount = 0;
    int m_Channels = 1;
    int m_Frequency = 44100;
};

/// Reads a clip's frames in order, from any frame on, keeping its file open between reads: what a sound that
/// is streamed to the device draws from.
class AudioClipReader {
public:
    explicit AudioClipReader(std::shared_ptr<const AudioClip> clip);
    ~AudioClipReader();
    AudioClipReader(const AudioClipReader&) = delete;
    AudioClipReader& operator=(const AudioClipReader&) = delete;

    const AudioClip& Clip() const { return *m_Clip; }
    /// The next Read starts at this frame (wrapped into the clip).
    void Seek(size_t frame);
    /// Fills `out` with the next whole frames, from the start again at the end when `loop`; returns the frames
    /// read, fewer than fit only at the end of a clip that does not loop.
    size_t Read(std::span<int16_t> out, bool loop);

private:
    struct File;
    size_t ReadAt(size_t frame, std::span<int16_t> out);

    std::shared_ptr<const AudioClip> m_Clip;
    std::unique_ptr<File> m_File;
    size_t m_Next = 0;
};

}  // namespace engine
