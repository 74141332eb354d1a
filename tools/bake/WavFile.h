#pragma once
#include <span>
#include <string>

namespace bake {

/// Writes samples in [-1, 1] as a mono 16-bit PCM WAV file.
class WavFile {
public:
    static std::string Encode(std::span<const float> samples, int rate);
};

}  // namespace bake
