#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bake {

/// The shapes an oscillator makes.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// A filter on one voice; the cutoff is in hertz, the resonance is the filter's Q.
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// How loud a note is over its life: seconds to rise, seconds to fall to the sustained level (0 to 1), which it
/// holds while the note is held, and seconds to die away after.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.05f;
};

/// A repeat of a voice's sound: seconds later, each repeat `feedback` times the one before, mixed in by `mix`.
struct Echo {
    float delay = 0;
    float feedback = 0;
    float mix = 0;
};

/// How one voice sounds: an oscillator, its envelope and filter, and the small effects on it.
struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    float duty = 0.5f;  ///< of a square wave, the share of each cycle spent high
    float volume = 1;
    Envelope envelope;
    FilterKind filter = FilterKind::None;
    float cutoff = 1000;
    float resonance = 0.707f;
    std::optional<float> pitch;    ///< hertz of a hit ("x"); a plain voice's own note
    std::optional<float> slideTo;  ///< hertz that the pitch glides to, over `slideTime` seconds
    float slideTime = 0;
    float vibratoRate = 0;   ///< hertz
    float vibratoDepth = 0;  ///< semitones
    float detune = 0;        ///< cents; a second oscillator either side thickens the sound
    float drive = 0;         ///< soft clipping, 0 for none
    Echo echo;
};

/// One sounding of an instrument.
struct SoundNote {
    size_t instrument = 0;
    float start = 0;   ///< seconds
    float length = 0;  ///< seconds held, before the release
    float frequency = 0;
    float velocity = 1;
};

/// A whole sound as a recipe gives it: instruments and the notes they play, over a length of seconds.
struct Sound {
    std::vector<Instrument> instruments;
    std::vector<SoundNote> notes;
    float length = 0;
    bool loop = false;  ///< sounds that ring past the end come back in at the start, so the loop has no seam
    float peak = 0;     ///< the loudest sample, as a share of full scale
};

}  // namespace bake
