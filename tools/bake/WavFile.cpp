/*
 * Builds a mono WAV file as one byte string: the header fields in fixed order, then each sample
 * rounded to 16 bits, all written low byte first through Put.
 */
#include "bake/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bake {

namespace {
constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBits = 16;
constexpr uint32_t kFormatSize = 16;
constexpr uint32_t kHeaderAfterSize = 36;  // the bytes of the header that follow the RIFF size
constexpr float kFullScale = 32767.0f;

// Writes the low `bytes` bytes of the value, least significant first, whatever the host's byte
// order: 36 in 4 bytes gives 24 00 00 00 in hex.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

std::string WavFile::Encode(std::span<const float> samples, int rate) {
    const auto dataSize = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    const uint16_t blockAlign = kChannels * kBits / 8;
    std::string out = "RIFF";
    // Three samples take 6 data bytes, so this size is 42 and the file 50 bytes.
    Put(out, kHeaderAfterSize + dataSize, 4);
    out += "WAVEfmt ";
    Put(out, kFormatSize, 4);
    Put(out, kPcm, 2);
    Put(out, kChannels, 2);
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, kBits, 2);
    out += "data";
    Put(out, dataSize, 4);
    for (float sample : samples) {
        // Clamping first keeps the product within int16_t: 2.0 becomes 32767, -1.0 becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
        Put(out, static_cast<uint16_t>(value), 2);
    }
    return out;
}

}  // namespace bake
