#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kMostChannels = 2;
constexpr int kMostFrequency = 192000;

[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>(&AudioClip::FromBytes);
    return true;
}();

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(fmt::format("bad sound \"{}\": {}", path, what));
}

std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

/// Any WAV that SDL reads (integer or float PCM, ADPCM), converted to 16-bit samples at its own rate.
std::shared_ptr<AudioClip> DecodeWav(const std::string& bytes, const std::string& path) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) Fail(path, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &length)) Fail(path, SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(data, &SDL_FreeWAV);
    if (spec.channels < 1 || spec.channels > kMostChannels) Fail(path, "only mono and stereo sounds are supported");

    SDL_AudioCVT convert;
    const int built =
        SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0) Fail(path, SDL_GetError());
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
    std::unique_ptr<short, decltype(&std::free)> owned(output, &std::free);
    if (frames < 0 || !output) Fail(path, "not an Ogg Vorbis stream, or a damaged one");
    if (channels < 1 || channels > kMostChannels) Fail(path, "only mono and stereo sounds are supported");
    std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Stem(path), std::move(samples), channels, frequency);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_Name(std::move(name)), m_Samples(std::move(samples)), m_Channels(channels), m_Frequency(frequency) {
    if (channels < 1 || channels > kMostChannels || frequency <= 0 || frequency > kMostFrequency) {
        throw std::invalid_argument(fmt::format("sound \"{}\": {} channels at {} Hz", m_Name, channels, frequency));
    }
    m_Samples.resize(m_Samples.size() - m_Samples.size() % static_cast<size_t>(channels));
}

float AudioClip::GetLength() const {
    return static_cast<float>(static_cast<double>(GetFrameCount()) / m_Frequency);
}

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
