/*
 * Writes sound recipes into a BakeTree, bakes them and measures what comes out. The WAV files are
 * decoded to AudioClips, and the helpers below turn their 16-bit samples into peak and loudness
 * figures between 0 and about 1. Note names are tested without a bake, straight through
 * SoundRecipe. The fault test bakes recipes with one mistake apiece and looks for the file, line
 * and wording in the report.
 */
#include "bake/SoundConverter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bake/SoundRecipe.h"
#include "engine/audio/AudioClip.h"
#include "tools/bake/BakeTree.h"

using engine::AudioClip;
using test::BakeTree;

namespace {

// The largest positive 16-bit sample. Dividing by it maps 32767 to 1, and -32768 to a hair beyond
// -1.
constexpr float kFullScale = 32767.0f;

std::shared_ptr<AudioClip> LoadBaked(const BakeTree& tree, const std::string& path) {
    return AudioClip::FromBytes(tree.Read(path), path);
}

// The magnitude is taken as an int because 32768, the magnitude of the lowest sample, does not fit
// in int16_t. A clip without samples gives 0.
float Peak(const AudioClip& clip) {
    int loudest = 0;
    for (int16_t sample : clip.GetSamples()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return static_cast<float>(loudest) / kFullScale;
}

/// The loudness of a stretch of samples, from `from` seconds for `seconds`.
float Loudness(const AudioClip& clip, float from, float seconds) {
    // Seconds become sample indices, so this holds for mono clips, where one sample is one frame:
    // 0.02 s at 44100 Hz starts at sample 882. The stretch must be longer than nothing and lie
    // inside the clip.
    const auto first = static_cast<size_t>(from * clip.GetFrequency());
    const auto count = static_cast<size_t>(seconds * clip.GetFrequency());
    double sum = 0;
    // Root mean square: the squares keep positive and negative samples from cancelling out.
    for (size_t i = first; i < first + count; ++i) sum += std::pow(clip.GetSamples()[i] / kFullScale, 2);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(SoundConverter, AnEffectIs16BitMonoAt44kPeakingBelowFullScaleFromSilenceToSilence) {
    BakeTree tree;
    // The square voice is over at 0.1 + 0.1 = 0.2 s, so it is the noise voice with its echo that
    // sets the clip's length.
    tree.Write("Sounds/Ping.yaml", R"(peak: 0.7
voices:
  - wave: square
    pitch: A5
    length: 0.1
    volume: 3
    envelope: {attack: 0, decay: 0.05, sustain: 0.5, release: 0.1}
    filter: {type: lowpass, cutoff: 3000}
  - wave: noise
    start: 0.1
    length: 0.05
    echo: {delay: 0.05, feedback: 0.5, mix: 0.5}
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<AudioClip> clip = LoadBaked(tree, "Sounds/Ping.wav");
    EXPECT_EQ(clip->GetFrequency(), 44100);
    EXPECT_EQ(clip->GetChannels(), 1);
    // As long as the last voice with its release and the echo's tail: 0.1 + 0.05 + 0.05 + 4 * 0.05 s.
    EXPECT_NEAR(clip->GetLength(), 0.4f, 1e-3f);
    EXPECT_NEAR(Peak(*clip), 0.7f, 1e-3f) << "a loud voice is brought down to the peak asked for";
    const std::vector<int16_t>& samples = clip->GetSamples();
    // The square wave asks for an attack of 0, the most abrupt start there is, and still has to
    // begin at silence. One step out of 32767 is left for rounding.
    EXPECT_LE(std::abs(samples.front()), 1) << "no click at the start";
    EXPECT_LE(std::abs(samples.back()), 1) << "no click at the end";
    // A single spike could satisfy the peak check, so the level is also measured over 0.02 to 0.07
    // s, well inside the first voice.
    EXPECT_GT(Loudness(*clip, 0.02f, 0.05f), 0.1f);
}

TEST(SoundConverter, AMusicLoopLastsItsBarsAndItsEndsMeet) {
    BakeTree tree;
    // Bass is 8 steps of 0.5 = 4 beats and Kick is 4 beats, half of the two bars, while Pad adds
    // up to 4 + 3 + 1 = 8. The bake must accept both the half-length patterns and the full one.
    tree.Write("Sounds/Loop.yaml", R"(tempo: 120
bars: 2
loop: true
instruments:
  Bass: {wave: saw, envelope: {release: 0.4}}
  Kick: {wave: sine, pitch: 120, slide: {to: 40, time: 0.1}, envelope: {decay: 0.2, sustain: 0}}
  Pad: {wave: triangle, detune: 10, vibrato: {rate: 5, depth: 0.2}}
tracks:
  - instrument: Bass
    step: 0.5
    notes: ["C2 . C3 . G2 . C3 Bb2"]
  - instrument: Kick
    notes: "x x x x"
  - instrument: Pad
    notes:
      - "C4+E4+G4:4"
      - "A3+C4+F4:3 A3+C4+E4"
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<AudioClip> clip = LoadBaked(tree, "Sounds/Loop.wav");
    // Compared exactly, because a 0.4 s bass release left hanging after the loop would add 17640
    // frames.
    EXPECT_EQ(clip->GetFrameCount(), 4u * 44100) << "two bars of four beats at two beats a second";
    // The recipe names no peak, so these two bounds pin the level a piece gets by default.
    EXPECT_LT(Peak(*clip), 0.9f);
    EXPECT_GT(Peak(*clip), 0.8f);
    // The last note rings over the end and comes back in at the start, so the seam is like any other sample.
    const std::vector<int16_t>& samples = clip->GetSamples();
    // The samples are promoted to int before the subtraction, so it cannot overflow. The limit of
    // 0.02 is about 655 steps.
    EXPECT_LT(std::abs(samples.back() - samples.front()) / kFullScale, 0.02f)
        << samples.back() << " then " << samples.front();
    // Two silent ends would also pass the seam check, so the start must be audibly above zero.
    EXPECT_GT(std::abs(samples.front()), 100) << "the release of the last bass note is heard at the start";
}

TEST(SoundConverter, NoteNamesAreScientificPitch) {
    // Equal temperament from A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.626,
    // and A-1 is five octaves lower, 440 / 32 = 13.75.
    const std::pair<const char*, float> notes[] = {{"A4", 440},       {"C4", 261.626f}, {"C#3", 138.591f},
                                                   {"Bb2", 116.541f}, {"A-1", 13.75f},  {"G9", 12543.9f}};
    for (const auto& [name, hertz] : notes) {
        ASSERT_TRUE(bake::SoundRecipe::NoteFrequency(name)) << name;
        // The tolerance scales with the pitch: 0.0044 Hz at A4, but about 0.125 Hz at G9.
        EXPECT_NEAR(*bake::SoundRecipe::NoteFrequency(name), hertz, hertz * 1e-5f) << name;
    }
    // Near misses on each part of a name: the letter, its case, the octave's presence and range,
    // and trailing space. "x" marks a hit in a track, so it must not pass as a note.
    for (const char* bad : {"H4", "C", "c4", "C10", "C#", "Cb-2", "A4 ", "x"}) {
        EXPECT_FALSE(bake::SoundRecipe::NoteFrequency(bad)) << bad;
    }
}

TEST(SoundConverter, FaultsNameTheFileAndLine) {
    struct Case {
        const char* name;
        const char* recipe;
        const char* expected;
    };
    const char* const kTop = "tempo: 120\nbars: 1\ninstruments:\n  Lead: {wave: sine}\ntracks:\n";
    const Case cases[] = {
        {"bad note", "  - instrument: Lead\n    notes:\n      - \"C4 D4\"\n      - \"E4 H4\"\n",
         "Sounds/Bad.yaml:9: \"H4\" is not a note"},
        {"bad length", "  - instrument: Lead\n    notes: \"C4:x D4 E4 F4\"\n",
         "Sounds/Bad.yaml:7: \"C4:x\" has no length in beats"},
        {"hit without a pitch", "  - instrument: Lead\n    notes: \"x x x x\"\n",
         "Sounds/Bad.yaml:7: a hit \"x\" on Lead, which has no pitch of its own"},
        {"notes that do not fill the piece", "  - instrument: Lead\n    notes: \"C4 D4 E4\"\n",
         "Sounds/Bad.yaml:7: the notes last 3 beats"},
        {"unknown instrument", "  - instrument: Lede\n    notes: \"C4:4\"\n",
         "Sounds/Bad.yaml:6: no instrument \"Lede\""},
        {"misspelt key", "  - instrument: Lead\n    notse: \"C4:4\"\n", "Sounds/Bad.yaml:6: a track needs \"notes\""},
    };
    for (const Case& c : cases) {
        BakeTree tree;
        tree.Write("Sounds/Bad.yaml", std::string(kTop) + c.recipe);
        const bake::BakeReport report = tree.Bake();
        // Exactly one fault: a mistake must not set off follow-up faults. The assertion also
        // guards the faults[0] below.
        ASSERT_EQ(report.faults.size(), 1u) << c.name << "\n" << BakeTree::Faults(report);
        EXPECT_NE(report.faults[0].find(c.expected), std::string::npos) << c.name << "\n" << report.faults[0];
        EXPECT_FALSE(tree.Baked("Sounds/Bad.wav")) << c.name;
    }

    // Effects are baked without the shared top, so their lines count from 1. Silence belongs to
    // the sound as a whole, and its expected fault carries no line number.
    const std::pair<const char*, const char*> effects[] = {
        {"peak: 1\nvoices:\n  - {wave: sine, pitch: A4, length: 0.1}\n", "Sounds/Bad.yaml:1: peak is above 0"},
        {"voices:\n  - {wave: sin, pitch: A4, length: 0.1}\n", "Sounds/Bad.yaml:2: wave is sine, triangle"},
        {"voices:\n  - {wave: sine, pitch: A44, length: 0.1}\n", "Sounds/Bad.yaml:2: \"A44\" is not a note"},
        {"voices:\n  - {wave: sine, length: 0.1}\n", "Sounds/Bad.yaml:2: a voice needs a pitch"},
        {"voices:\n  - {wave: sine, pitch: A4, length: 0.1, volume: 0}\n", "Sounds/Bad.yaml: the sound is silent"},
    };
    for (const auto& [recipe, expected] : effects) {
        BakeTree tree;
        tree.Write("Sounds/Bad.yaml", recipe);
        const bake::BakeReport report = tree.Bake();
        ASSERT_EQ(report.faults.size(), 1u) << recipe << "\n" << BakeTree::Faults(report);
        EXPECT_NE(report.faults[0].find(expected), std::string::npos) << report.faults[0];
    }
}

}  // namespace
