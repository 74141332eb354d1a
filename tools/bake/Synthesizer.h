#pragma once
#include <vector>

#include "bake/Sound.h"

namespace bake {

/// Renders a sound to mono samples in [-1, 1] at 44.1 kHz, scaled so that its loudest sample is the sound's peak.
/// A loop comes out seamless: what rings past its end is added at its start, echoes included. A one-shot sound
/// fades to silence over its last milliseconds. The same recipe always gives the same samples.
class Synthesizer {
public:
    static constexpr int kRate = 44100;

    static std::vector<float> Render(const Sound& sound);
};

}  // namespace bake
