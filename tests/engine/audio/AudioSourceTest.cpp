/*
 * These tests play silent clips on one AudioSource and check its time and playing state while the
 * test world is stepped. The mixer is made without an output, so playback has to advance with the
 * stepped frames and not with a sound device. Most checks stand a little before or after an
 * expected end, so the exact frame on which a sound ends does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Silence(float seconds) {
    // At 1000 samples a second, each sample is one millisecond, so half a second takes 500
    // samples. The vector starts out as zeros.
    return std::make_shared<AudioClip>("silence", std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
}

/// Sources in a world whose mixer has no device, as on a machine without sound.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        world->AddSystem(std::make_unique<AudioMixer>(*world, AudioMixer::Output::None));
        source = &world.Make<AudioSource>("Speaker");
        source->SetClip(Silence(0.5f));
    }

    test::TestWorld world;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, EndsOnTimeWithNoDevice) {
    source->Play();
    world.StepSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.3f, 1e-3f);
    world.StepSeconds(0.25f);
    EXPECT_FALSE(source->IsPlaying());
    // Ending by itself also rewinds the source to 0.
    EXPECT_FLOAT_EQ(source->GetTime(), 0);
}

TEST_F(AudioSourceTest, PitchLoopAndTheUnscaledClock) {
    world->SetTimeScale(0);  // a paused game still hears its sounds
    source->SetPitch(2);
    source->Play();
    world.StepSeconds(0.2f);
    // 0.2 s at double pitch covers 0.4 s of the clip.
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-3f);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());  // 0.5 s of clip in 0.25 s

    source->SetPitch(1);
    source->SetLoop(true);
    source->Play();
    world.StepSeconds(0.7f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.7 s is one pass of 0.5 s and 0.2 s of the next.
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, AScheduledSourceCountsAsPlayingAndAPausedOneDoesNot) {
    // The start is a point on the source's own clock, so it is given as that clock's present value
    // plus a delay.
    source->PlayScheduled(AudioSource::ClockTime() + 0.5);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetTime(), 0);  // not started yet
    world.StepSeconds(0.2f);
    EXPECT_NEAR(source->GetTime(), 0.1f, 1e-3f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    world.StepSeconds(1);
    EXPECT_NEAR(source->GetTime(), 0.1f, 1e-3f);
    source->Play();  // resumes
    // The resumed sound has 0.4 s left: it still plays after 0.3 s and is over after 0.45 s.
    // Started again from 0, it would still be playing then.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.15f);
    EXPECT_FALSE(source->IsPlaying());

    // The delay and the clip add up to 0.75 s, which lies between the checks at 0.7 s and 0.8 s.
    source->PlayDelayed(0.25f);
    world.StepSeconds(0.7f);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourceBusyUntilTheyEndOrStop) {
    source->PlayOneShot(Silence(1), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    // This is longer than the source's own 0.5 s clip, so the one-shot alone keeps it busy.
    world.StepSeconds(0.8f);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->PlayOneShot(Silence(1));
    // One call ends both the main clip and the one-shot.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SeeksAndSettingsClamp) {
    source->SetTime(0.2f);  // while stopped: where the next play begins
    source->Play();
    world.StepSeconds(0.2f);
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-3f);
    source->SetTime(9);  // to the end, which ends it
    EXPECT_FALSE(source->IsPlaying());

    source->SetVolume(4);
    source->SetPitch(-1);
    // NaN compares false with every number, so a plain range comparison would let it through. It
    // has to come out as 0.
    source->SetSpatialBlend(NAN);
    EXPECT_FLOAT_EQ(source->GetVolume(), 1);
    EXPECT_FLOAT_EQ(source->GetPitch(), 0);
    EXPECT_FLOAT_EQ(source->GetSpatialBlend(), 0);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.25f);
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenDisabled) {
    auto object = SceneObject::Create("Horn");
    // Inactive first, so the clip is in place when the source is enabled and starts by itself.
    object->SetActive(false);
    auto& horn = *object->AddComponent<AudioSource>();
    horn.SetClip(Silence(1));
    object->SetActive(true);
    EXPECT_TRUE(horn.IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(horn.IsPlaying());
    horn.SetPlayOnAwake(false);
    object->SetActive(true);
    EXPECT_FALSE(horn.IsPlaying());
}
