#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/sequencer/SequencerSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kRate = AudioMixer::kLoopbackFrequency;
constexpr float kTone = 441;  // Hz: a whole number of cycles in each tenth of a second

std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * kTone * i / kRate));
    }
    return std::make_shared<AudioClip>("tone", std::move(samples), 1, kRate);
}

/// What the left channel of a stretch of stereo samples sounds like.
struct Heard {
    float rms = 0;
    float hertz = 0;  // by upward zero crossings
};

Heard Listen(const std::vector<float>& stereo) {
    Heard heard;
    int crossings = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        const float left = stereo[2 * i];
        heard.rms += left * left;
        if (i > 0 && stereo[2 * (i - 1)] < 0 && left >= 0) ++crossings;
    }
    heard.rms = std::sqrt(heard.rms / static_cast<float>(std::max<size_t>(frames, 1)));
    heard.hertz = static_cast<float>(crossings) * kRate / static_cast<float>(std::max<size_t>(frames, 1));
    return heard;
}

/// Mixes through the sound library's loopback device, so the test hears what a player would.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = &static_cast<AudioMixer&>(*AddMixer());
        if (!mixer->HasOutput()) GTEST_SKIP() << "the sound library has no loopback device";
        source = &world.Make<AudioSource>("Speaker");
        source->SetClip(Tone(2));
        world.Make<AudioListener>("Ears");
    }
    WorldSystem* AddMixer() {
        auto made = std::make_unique<AudioMixer>(*world, AudioMixer::Output::Loopback);
        WorldSystem* raw = made.get();
        world->AddSystem(std::move(made));
        return raw;
    }
    /// Lets the mixer follow the sources, then mixes a tenth of a second.
    Heard StepAndListen() {
        world.Step();
        mixer->RenderSamples(kRate / 100);  // past the start of each sound
        return Listen(mixer->RenderSamples(kRate / 10));
    }

    test::TestWorld world;
    AudioMixer* mixer = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioMixerTest, APlayingSourceIsHeardAtItsPitch) {
    EXPECT_LT(StepAndListen().rms, 1e-4f);
    source->Play();
    const Heard heard = StepAndListen();
    EXPECT_GT(heard.rms, 0.1f);
    EXPECT_NEAR(heard.hertz, kTone, kTone * 0.05f);

    source->SetPitch(2);
    EXPECT_NEAR(StepAndListen().hertz, 2 * kTone, kTone * 0.1f);
    source->Stop();
    EXPECT_LT(StepAndListen().rms, 1e-4f);
}

TEST_F(AudioMixerTest, AClipPreparedAheadPlaysFromThatBuffer) {
    std::shared_ptr<AudioClip> music = Tone(1);
    mixer->Prepare(music);
    EXPECT_EQ(mixer->BufferCount(), 1u) << "on the device before it plays";
    source->SetClip(music);
    source->Play();
    EXPECT_GT(StepAndListen().rms, 0.1f);
    EXPECT_EQ(mixer->BufferCount(), 1u) << "the first play hands nothing more to the device";
}

TEST_F(AudioMixerTest, VolumeMuteAndTheListenerScaleWhatIsHeard) {
    source->SetLoop(true);
    source->Play();
    const float full = StepAndListen().rms;
    source->SetVolume(0.5f);
    EXPECT_NEAR(StepAndListen().rms / full, 0.5f, 0.05f);

    source->SetMute(true);
    EXPECT_LT(StepAndListen().rms, 1e-4f);
    source->SetMute(false);

    AudioListener::SetVolume(0);
    EXPECT_LT(StepAndListen().rms, 1e-4f);
    source->SetIgnoreListenerVolume(true);
    EXPECT_NEAR(StepAndListen().rms / full, 0.5f, 0.05f);
}

TEST_F(AudioMixerTest, ASpatialSourceFadesWithDistance) {
    source->SetLoop(true);
    source->Play();
    const float near = StepAndListen().rms;
    source->SetSpatialBlend(1);
    source->SetDistances(1, 100);
    source->GetTransform().SetPosition({0, 0, 4});
    EXPECT_NEAR(StepAndListen().rms / near, 0.25f, 0.05f);
}

// Music and ambiences are longer than the mixer hands to the device whole: they are read as they play.
TEST_F(AudioMixerTest, ALongClipStreamsThroughSeeksAndLoops) {
    // Six seconds: the tone for the first three, an octave up for the last three.
    constexpr float kSeconds = 6;
    static_assert(kSeconds > AudioMixer::kStreamLongerThan);
    std::vector<int16_t> samples(static_cast<size_t>(kSeconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float hertz = i < samples.size() / 2 ? kTone : 2 * kTone;
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * hertz * i / kRate));
    }
    source->SetClip(std::make_shared<AudioClip>("music", std::move(samples), 1, kRate));
    source->SetLoop(true);
    source->Play();
    EXPECT_NEAR(StepAndListen().hertz, kTone, kTone * 0.05f);
    EXPECT_EQ(mixer->StreamCount(), 1u);
    EXPECT_EQ(mixer->BufferCount(), 0u) << "nothing handed to the device whole";

    source->SetTime(4);
    EXPECT_NEAR(StepAndListen().hertz, 2 * kTone, kTone * 0.1f);
    // On through the end and round again: a tenth of a second heard each frame, with no gap.
    float quietest = 1;
    for (int i = 0; i < 25; ++i) quietest = std::min(quietest, StepAndListen().rms);
    EXPECT_GT(quietest, 0.1f) << "the stream never runs dry";
    EXPECT_NEAR(StepAndListen().hertz, kTone, kTone * 0.05f) << "back at the start";

    source->SetLoop(false);
    source->Stop();
    EXPECT_LT(StepAndListen().rms, 1e-4f);
    EXPECT_EQ(mixer->StreamCount(), 0u) << "a stopped sound lets its buffers go";

    // Music started and stopped run after run: the device lets go of what each stream filled.
    const size_t heap = ProcessMemory::HeapInUseBytes();
    for (int run = 0; run < 40; ++run) {
        source->Play();
        StepAndListen();
        source->Stop();
        StepAndListen();
    }
    EXPECT_LT(ProcessMemory::HeapInUseBytes(), heap + 1024 * 1024) << "40 streams of 4 buffers of 32 KB each";
}

// Every world gets the three systems; whether a sound device opens or not, sounds keep the same time.
TEST(AudioWorld, SoundsKeepTimeWhetherOrNotADeviceOpens) {
    test::TestWorld world({.withSystems = true});
    ASSERT_NE(world->GetSystem<AudioMixer>(), nullptr);
    EXPECT_NE(world->GetSystem<AnimationSystem>(), nullptr);
    EXPECT_NE(world->GetSystem<SequencerSystem>(), nullptr);
    auto& source = world.Make<AudioSource>();
    source.SetClip(std::make_shared<AudioClip>("beep", std::vector<int16_t>(4410), 1, 44100));
    source.Play();
    world.StepSeconds(0.05f);
    EXPECT_TRUE(source.IsPlaying());
    world.StepSeconds(0.06f);
    EXPECT_FALSE(source.IsPlaying());
}
