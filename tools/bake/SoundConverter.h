#pragma once
#include "bake/Converter.h"

namespace bake {

/// Bakes sound recipes (`Sounds/*.yaml`: synthesised effects and note lists) to 16-bit WAV files at 44.1 kHz
/// (`Sounds/*.wav`), then decodes each with the engine's sound reader. A loop must meet itself at its ends.
class SoundConverter : public Converter {
public:
    static constexpr const char* kFolder = "Sounds/";
    /// The largest step between a loop's last sample and its first, as a share of full scale, that is no click.
    static constexpr float kLargestSeam = 0.05f;

    const char* Name() const override { return "sounds"; }
    void Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) override;
    void Bake(const BakeJob& job, BakeContext& context) override;
};

}  // namespace bake
