/*
 * Turns a sound's notes into one mono buffer. Each instrument has a bus of its own: Play sends its
 * notes one after another through oscillators, filter, envelope and drive and adds them to the
 * bus, then AddEcho repeats the finished bus before it joins the mix. Oscillator and Biquad carry
 * state from sample to sample, so Play makes new ones for each note and steps them once a frame,
 * in order. The end fade and the scaling to the peak come last, on the whole mix.
 */
#include "bake/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Ramps shorter than these click, whatever a recipe asks for (seconds).
constexpr float kShortestAttack = 0.001f;
constexpr float kShortestRelease = 0.003f;
constexpr float kEndFade = 0.005f;
// A filter's cutoff stays below this share of the sample rate, where the biquad stays stable.
constexpr float kHighestCutoffShare = 0.45f;
// At a cutoff of zero the low-pass gains would all be 0 and the filter would pass nothing.
constexpr float kLowestCutoff = 10.0f;
constexpr float kCentsPerOctave = 1200.0f;
constexpr float kSemitonesPerOctave = 12.0f;
// Sweeps around a looped echo: the second starts with the tail of the first in its delay line.
constexpr int kLoopEchoPasses = 2;

// The note's level t seconds after its start, where held is its length. With attack 0.01, decay
// 0.1 and sustain 0.5, t = 0.06 is halfway down the decay and gives 0.75.
float Envelope(const bake::Envelope& envelope, float t, float held) {
    const float attack = std::max(envelope.attack, kShortestAttack);
    auto level = [&](float at) {
        if (at < attack) return at / attack;
        // With a decay of 0 this test cannot pass after the one above has failed, so there is no
        // division by zero.
        if (at < attack + envelope.decay) return 1 - (1 - envelope.sustain) * (at - attack) / envelope.decay;
        return envelope.sustain;
    };
    if (t < held) return level(t);
    const float release = std::max(envelope.release, kShortestRelease);
    // The release falls from the level reached when the note ends, not from sustain. A note held
    // for half its attack fades from 0.5 without a jump.
    return level(held) * std::max(0.0f, 1 - (t - held) / release);
}

/// The correction that takes the corner off a jump in a naive wave (polyBLEP), so high notes do not alias.
float Blep(float phase, float step) {
    // The result is non-zero only within one step of the wrap. It nears +1 just before the wrap
    // and is -1 at phase 0, where a saw's -1 becomes 0, the middle of its jump.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Keeps its phase between calls, so a slide or vibrato changes the pitch without breaking the
// wave.
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint32_t seed) : m_Wave(wave), m_Duty(duty), m_Noise(seed) {}

    float Next(float frequency) {
        // The cap is half the sample rate. It also keeps the phase below 1.5 after a step, so the
        // single subtraction below is enough to wrap it.
        const float step = std::min(frequency / Synthesizer::kRate, 0.5f);
        float out = 0;
        switch (m_Wave) {
            case Wave::Sine:
                out = std::sin(kTwoPi * m_Phase);
                break;
            case Wave::Triangle:
                out = 1 - 4 * std::abs(m_Phase - 0.5f);
                break;
            case Wave::Saw:
                out = 2 * m_Phase - 1 - Blep(m_Phase, step);
                break;
            case Wave::Square: {
                // The phase counted from the falling edge: with a duty of 0.25 it is 0 at phase
                // 0.25. The rising edge at phase 0 and this one need corrections of opposite sign.
                const float fall = std::fmod(m_Phase + 1 - m_Duty, 1.0f);
                out = (m_Phase < m_Duty ? 1.0f : -1.0f) + Blep(m_Phase, step) - Blep(fall, step);
                break;
            }
            case Wave::Noise:
                out = std::uniform_real_distribution<float>(-1, 1)(m_Noise);
                break;
        }
        m_Phase += step;
        if (m_Phase >= 1) m_Phase -= 1;
        return out;
    }

private:
    Wave m_Wave;
    float m_Duty;
    float m_Phase = 0;
    std::minstd_rand m_Noise;
};

/// A second-order filter after the well-known cookbook forms.
class Biquad {
public:
    Biquad(FilterKind kind, float cutoff, float q) : m_Kind(kind) {
        // Next passes samples through untouched for this kind, so the coefficients are not needed.
        if (kind == FilterKind::None) return;
        const float clamped = std::clamp(cutoff, kLowestCutoff, kHighestCutoffShare * Synthesizer::kRate);
        const float w = kTwoPi * clamped / Synthesizer::kRate;
        // The floor on q keeps a resonance of 0 from dividing by zero.
        const float alpha = std::sin(w) / (2 * std::max(q, 0.1f));
        const float c = std::cos(w);
        float b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case FilterKind::LowPass:
                b0 = b2 = (1 - c) / 2;
                b1 = 1 - c;
                break;
            case FilterKind::HighPass:
                b0 = b2 = (1 + c) / 2;
                b1 = -(1 + c);
                break;
            case FilterKind::BandPass:
                b0 = alpha;
                b2 = -alpha;
                break;
            case FilterKind::None:
                break;
        }
        // Dividing everything by a0 here spares Next a division on every sample.
        const float a0 = 1 + alpha;
        m_B0 = b0 / a0;
        m_B1 = b1 / a0;
        m_B2 = b2 / a0;
        m_A1 = -2 * c / a0;
        m_A2 = (1 - alpha) / a0;
    }

    float Next(float in) {
        if (m_Kind == FilterKind::None) return in;
        const float out = m_B0 * in + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
        // The older value has to move before the newer one is overwritten.
        m_X2 = m_X1;
        m_X1 = in;
        m_Y2 = m_Y1;
        m_Y1 = out;
        return out;
    }

private:
    FilterKind m_Kind;
    float m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    float m_X1 = 0, m_X2 = 0, m_Y1 = 0, m_Y2 = 0;
};

float Frequency(const Instrument& instrument, const SoundNote& note, float t) {
    float frequency = note.frequency;
    if (instrument.slideTo && instrument.slideTime > 0) {
        const float share = std::min(t / instrument.slideTime, 1.0f);
        // The slide moves by equal ratios, as pitch is heard: from 220 to 880 it is at 440
        // halfway. Once slideTime has passed, the share stays at 1 and the target holds.
        frequency *= std::pow(*instrument.slideTo / note.frequency, share);
    }
    if (instrument.vibratoDepth > 0) {
        const float semitones = instrument.vibratoDepth * std::sin(kTwoPi * instrument.vibratoRate * t);
        frequency *= std::exp2(semitones / kSemitonesPerOctave);
    }
    return frequency;
}

/// Adds one note into its instrument's bus; a loop's bus wraps round.
void Play(const Instrument& instrument, const SoundNote& note, uint32_t seed, bool wrap, std::vector<float>& bus) {
    // The same floor as in Envelope, so the frames last until the level reaches 0.
    const float release = std::max(instrument.envelope.release, kShortestRelease);
    const auto frames = static_cast<size_t>(std::ceil((note.length + release) * Synthesizer::kRate));
    const auto start = static_cast<size_t>(std::lround(note.start * Synthesizer::kRate));
    std::vector<Oscillator> oscillators;
    std::vector<float> ratios{1};
    // Detune is in cents and makes two voices, one below and one above the note. A detune of 12
    // gives ratios of about 0.993 and 1.007.
    if (instrument.detune > 0)
        ratios = {std::exp2(-instrument.detune / kCentsPerOctave), std::exp2(instrument.detune / kCentsPerOctave)};
    oscillators.reserve(ratios.size());
    for (size_t i = 0; i < ratios.size(); ++i) {
        oscillators.emplace_back(instrument.wave, instrument.duty, seed + static_cast<uint32_t>(i));
    }
    Biquad filter(instrument.filter, instrument.cutoff, instrument.resonance);
    const float gain = instrument.volume * note.velocity / static_cast<float>(ratios.size());
    for (size_t i = 0; i < frames; ++i) {
        // In a loop, frames past the end land at the start, and a note longer than the loop
        // overlaps itself. A one-shot drops them.
        const size_t at = wrap ? (start + i) % bus.size() : start + i;
        if (at >= bus.size()) break;
        const float t = static_cast<float>(i) / Synthesizer::kRate;
        const float frequency = Frequency(instrument, note, t);
        float sample = 0;
        for (size_t o = 0; o < oscillators.size(); ++o) sample += oscillators[o].Next(frequency * ratios[o]);
        sample = filter.Next(sample) * Envelope(instrument.envelope, t, note.length);
        // Drive follows the envelope, so loud parts bend more than quiet ones. The divisor keeps a
        // sample of 1 at 1.
        if (instrument.drive > 0) sample = std::tanh(sample * (1 + instrument.drive)) / std::tanh(1 + instrument.drive);
        bus[at] += sample * gain;
    }
}

void AddEcho(const Echo& echo, bool wrap, std::vector<float>& bus) {
    const auto delay = static_cast<size_t>(std::lround(echo.delay * Synthesizer::kRate));
    // A delay of 0 would leave the line empty and make the modulo below divide by zero.
    if (delay == 0 || echo.mix <= 0 || delay >= bus.size()) return;
    // A line of past repeats: each sample leaves `delay` frames later, weaker by the feedback.
    std::vector<float> line(delay, 0);
    std::vector<float> wet(bus.size(), 0);
    const int passes = wrap ? kLoopEchoPasses : 1;
    size_t head = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < bus.size(); ++i) {
            // Read before the slot is overwritten. With a delay of 3 and feedback of 0.5, a lone 1
            // at frame 0 returns as 1 at frame 3, 0.5 at 6 and 0.25 at 9.
            const float repeat = line[head];
            line[head] = bus[i] + repeat * echo.feedback;
            head = (head + 1) % delay;
            // Assigned, not added: a loop's second pass replaces the first and so holds the tail
            // that wraps round.
            wet[i] = repeat;
        }
    }
    for (size_t i = 0; i < bus.size(); ++i) bus[i] += wet[i] * echo.mix;
}
}  // namespace

std::vector<float> Synthesizer::Render(const Sound& sound) {
    const auto frames = static_cast<size_t>(std::lround(sound.length * kRate));
    std::vector<float> mix(frames, 0);
    if (frames == 0) return mix;
    for (size_t i = 0; i < sound.instruments.size(); ++i) {
        std::vector<float> bus(frames, 0);
        for (size_t n = 0; n < sound.notes.size(); ++n) {
            // The seed comes from the note's place in the list, so moving a noise note changes its
            // samples.
            if (sound.notes[n].instrument == i)
                Play(sound.instruments[i], sound.notes[n], static_cast<uint32_t>(n + 1) * 7919u, sound.loop, bus);
        }
        AddEcho(sound.instruments[i].echo, sound.loop, bus);
        for (size_t f = 0; f < frames; ++f) mix[f] += bus[f];
    }
    if (!sound.loop) {
        const auto fade = std::min(frames, static_cast<size_t>(kEndFade * kRate));
        // The last sample is multiplied by 0, and the factor grows going backwards from it.
        for (size_t i = 0; i < fade; ++i) mix[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float loudest = 0;
    for (float sample : mix) loudest = std::max(loudest, std::abs(sample));
    // A silent sound stays silent instead of being divided by zero.
    if (loudest > 0) {
        for (float& sample : mix) sample *= sound.peak / loudest;
    }
    return mix;
}

}  // namespace bake
