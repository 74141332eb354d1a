/*
 * Turns WAV and Ogg Vorbis files into 16-bit sound and hands it out in frames, a frame being one
 * sample for each channel. FromFile first tries FindPcm; on a match the clip keeps only the file's
 * name and where its samples lie, and reads them when asked. Other files go through FromBytes to
 * DecodeWav or DecodeOgg and are held in memory. ReadFrames serves both kinds, while
 * AudioClipReader adds a position, looping and a stream that stays open between reads.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kMostChannels = 2;
constexpr int kMostFrequency = 192000;

// The lambda runs during static initialisation, which is what makes the loader known to Resources;
// the bool exists just to have something to initialise.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterFileLoader<AudioClip>(&AudioClip::FromFile);
    return true;
}();

constexpr int kBytesPerSample = 2;
constexpr uint16_t kPcmFormat = 1;
constexpr int kPcmBits = 16;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(fmt::format("bad sound \"{}\": {}", path, what));
}

// "sounds/door.open.wav" gives "door.open": just the last extension goes, and a name without a dot
// is kept whole.
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

/// Where the samples of a plain 16-bit PCM WAV file lie, and their layout.
struct PcmLayout {
    uint64_t dataOffset = 0;
    size_t frameCount = 0;
    int channels = 0;
    int frequency = 0;
};

// Builds the number from its highest byte down, so 44 AC 00 00 in hex gives 0xAC44 = 44100 on a
// machine of either byte order. The cast to uint8_t stops a negative char from spreading its sign
// bits. The size may be at most 4, and the caller makes sure the bytes exist.
uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

/// The layout of a mono or stereo 16-bit PCM WAV file whose samples are all there; none for any other file, which
/// is decoded in full instead.
std::optional<PcmLayout> FindPcm(const std::string& bytes) {
    constexpr size_t kRiffHeader = 12, kChunkHeader = 8, kFormatBytes = 16;
    if (bytes.size() < kRiffHeader || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    PcmLayout layout;
    bool format = false;
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Little(bytes, at + 4, 4);
        const size_t body = at + kChunkHeader;
        // The loop condition guarantees body <= bytes.size(), so the subtraction can't wrap. A
        // chunk that claims more than the file holds leaves the file to the full decoder.
        if (size > bytes.size() - body) return std::nullopt;
        if (id == "fmt " && size >= kFormatBytes) {
            layout.channels = static_cast<int>(Little(bytes, body + 2, 2));
            layout.frequency = static_cast<int>(Little(bytes, body + 4, 4));
            // The frame size in the header must match packed samples, 4 bytes for stereo, because
            // ReadPcm steps through the file by that amount.
            const bool pcm = Little(bytes, body, 2) == kPcmFormat && Little(bytes, body + 14, 2) == kPcmBits &&
                             Little(bytes, body + 12, 2) == static_cast<uint32_t>(layout.channels * kBytesPerSample);
            if (!pcm || layout.channels < 1 || layout.channels > kMostChannels || layout.frequency <= 0 ||
                layout.frequency > kMostFrequency) {
                return std::nullopt;
            }
            format = true;
        } else if (id == "data") {
            // Without a format chunk before it, the data has no known frame size.
            if (!format) return std::nullopt;
            layout.dataOffset = body;
            // The division drops an incomplete frame at the end.
            layout.frameCount = size / static_cast<size_t>(layout.channels * kBytesPerSample);
            return layout;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

/// Reads whole frames of 16-bit little-endian samples at `frame` from a file's samples at `dataOffset`.
size_t ReadPcm(std::istream& file, uint64_t dataOffset, size_t frame, size_t frameCount, int channels,
               std::span<int16_t> out) {
    const auto perFrame = static_cast<size_t>(channels);
    // The inner min keeps the subtraction from wrapping when the frame lies past the end. With 100
    // stereo frames, frame 90 and room for 40 samples, this is min(20, 10) = 10.
    const size_t frames = std::min(out.size() / perFrame, frameCount - std::min(frame, frameCount));
    if (frames == 0) return 0;
    file.clear();
    file.seekg(static_cast<std::streamoff>(dataOffset + frame * perFrame * kBytesPerSample));
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(frames * perFrame * kBytesPerSample));
    // On a short read only whole frames count: 10 bytes of stereo make 2 frames.
    const size_t read =
        file ? frames : static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)) / (perFrame * kBytesPerSample);
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < read * perFrame; ++i) {
            const auto sample = static_cast<uint16_t>(out[i]);
            out[i] = static_cast<int16_t>(static_cast<uint16_t>(sample << 8 | sample >> 8));
        }
    }
    return read;
}

/// Any WAV that SDL reads (integer or float PCM, ADPCM), converted to 16-bit samples at its own rate.
std::shared_ptr<AudioClip> DecodeWav(const std::string& bytes, const std::string& path) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) Fail(path, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, on failure as well, so it is not closed here.
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length)) Fail(path, SDL_GetError());
    // Frees SDL's buffer on each way out, including the throws from Fail below.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > kMostChannels) Fail(path, "only mono and stereo sounds are supported");

    SDL_AudioCVT convert;
    // Channels and rate are the same on both sides, so only the sample format can change. The
    // result is negative on error, 0 when the samples are already right and 1 when a conversion is
    // needed.
    const int built =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0) Fail(path, SDL_GetError());
    // SDL converts in place, so the buffer must have room for the samples at their largest; going
    // from 8 to 16 bits doubles them.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    if (built > 0) {
        convert.buf = buffer.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) < 0) Fail(path, SDL_GetError());
        length = static_cast<Uint32>(convert.len_cvt);
    }
    std::vector<int16_t> samples(length / sizeof(int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(Stem(path), std::move(samples), spec.channels, spec.freq);
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& bytes, const std::string& path) {
    int channels = 0;
    int frequency = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &frequency, &output);
    // The decoder allocates with malloc, hence free. Taking ownership before the checks releases
    // the buffer when Fail throws.
    std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames < 0 || !output) Fail(path, "not an Ogg Vorbis stream, or a damaged one");
    if (channels < 1 || channels > kMostChannels) Fail(path, "only mono and stereo sounds are supported");
    // The decoder counts samples per channel, so the total is that count times the channels.
    std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Stem(path), std::move(samples), channels, frequency);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_Channels(channels), m_Frequency(frequency) {
    if (channels < 1 || channels > kMostChannels || frequency <= 0 || frequency > kMostFrequency) {
        throw std::invalid_argument(fmt::format("sound \"{}\": {} channels at {} Hz", m_Name, channels, frequency));
    }
    // Drops samples that don't fill a frame: 5 stereo samples become 4. The check above has
    // already ruled out 0 channels, which would divide by zero here.
    m_Samples.resize(m_Samples.size() - m_Samples.size() % static_cast<size_t>(channels));
    m_FrameCount = m_Samples.size() / static_cast<size_t>(channels);
}

// Has no range check of its own; FromFile passes values that FindPcm has already held to the same
// limits.
AudioClip::AudioClip(std::string name, std::string file, uint64_t dataOffset, size_t frameCount, int channels,
                     int frequency)
    : m_Name(std::move(name)),
      m_File(std::move(file)),
      m_DataOffset(dataOffset),
      m_FrameCount(frameCount),
      m_Channels(channels),
      m_Frequency(frequency) {}

float AudioClip::GetLength() const {
    // Divides as double, because a float holds each whole number only up to 16777216, under six
    // minutes of frames at 48000 Hz.
    return static_cast<float>(static_cast<double>(GetFrameCount()) / m_Frequency);
}

// Returns how many frames were written, fewer than asked for near the end. A clip read from its
// file opens that file anew on each call and gives 0 if it can't be opened.
size_t AudioClip::ReadFrames(size_t firstFrame, std::span<int16_t> out) const {
    if (IsReadFromFile()) {
        std::ifstream file(m_File, std::ios::binary);
        return file ? ReadPcm(file, m_DataOffset, firstFrame, m_FrameCount, m_Channels, out) : 0;
    }
    const auto perFrame = static_cast<size_t>(m_Channels);
    const size_t frames = std::min(out.size() / perFrame, m_FrameCount - std::min(firstFrame, m_FrameCount));
    std::copy_n(m_Samples.begin() + static_cast<std::ptrdiff_t>(firstFrame * perFrame), frames * perFrame, out.begin());
    return frames;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& bytes, const std::string& path,
                                               const std::string& file) {
    const std::optional<PcmLayout> pcm = path.ends_with(".wav") ? FindPcm(bytes) : std::nullopt;
    if (!pcm) return FromBytes(bytes, path);
    return std::shared_ptr<AudioClip>(
        new AudioClip(Stem(path), file, pcm->dataOffset, pcm->frameCount, pcm->channels, pcm->frequency));
}

struct AudioClipReader::File {
    std::ifstream stream;
};

// The clip must not be null. The reader shares ownership of it, so the clip lives at least as long
// as the reader.
AudioClipReader::AudioClipReader(std::shared_ptr<const AudioClip> clip) : m_Clip(std::move(clip)) {
    if (m_Clip->IsReadFromFile())
        m_File = std::make_unique<File>(File{std::ifstream(m_Clip->m_File, std::ios::binary)});
}

// Defined here, where File is a complete type, as deleting m_File requires.
AudioClipReader::~AudioClipReader() = default;

void AudioClipReader::Seek(size_t frame) {
    const size_t frames = m_Clip->GetFrameCount();
    // Positions past the end wrap round: frame 250 of a 100-frame clip is frame 50. An empty clip
    // stays at 0, since % 0 is undefined.
    m_Next = frames > 0 ? frame % frames : 0;
}

size_t AudioClipReader::Read(std::span<int16_t> out, bool loop) {
    const size_t frames = m_Clip->GetFrameCount();
    const auto perFrame = static_cast<size_t>(m_Clip->GetChannels());
    const size_t wanted = out.size() / perFrame;
    size_t done = 0;
    // Each turn reads up to the clip's end at most, so a looping read may take several. From frame
    // 90 of 100 with 30 wanted, it takes 10, returns to 0 and takes 20; without looping it stops
    // at 10.
    while (done < wanted) {
        if (m_Next >= frames) {
            if (!loop || frames == 0) break;
            m_Next = 0;
        }
        const size_t read = ReadAt(m_Next, out.subspan(done * perFrame, (wanted - done) * perFrame));
        if (read == 0) break;  // what its file still holds ends here
        done += read;
        m_Next += read;
    }
    return done;
}

size_t AudioClipReader::ReadAt(size_t frame, std::span<int16_t> out) {
    const AudioClip& clip = *m_Clip;
    if (!m_File) return clip.ReadFrames(frame, out);
    if (!m_File->stream) return 0;
    return ReadPcm(m_File->stream, clip.m_DataOffset, frame, clip.GetFrameCount(), clip.GetChannels(), out);
}

// Decodes the whole sound into memory, choosing the decoder by the path's extension, which must be
// in lower case.
std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& bytes, const std::string& path) {
    std::shared_ptr<AudioClip> clip;
    if (path.ends_with(".wav")) {
        clip = DecodeWav(bytes, path);
    } else if (path.ends_with(".ogg")) {
        clip = DecodeOgg(bytes, path);
    } else {
        Fail(path, "a sound is a .wav or .ogg file");
    }
    return clip;
}

}  // namespace engine
