/*
 * Checks the sound pool, the music player and the saved audio switches against silent clips made
 * in memory. Time passes only when a test steps its world, so delays and fades can be examined
 * partway through. A slot plays through the pool's shared sources, while `MusicBehaviour` drives
 * the single source on its own object. `AudioController` takes its switches from the saved
 * settings, writes changes back and applies them to the listener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/save/User.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "run/audio/AudioController.h"
#include "run/audio/AudioPoolClip.h"
#include "run/audio/AudioPoolManager.h"
#include "run/audio/MusicBehaviour.h"
#include "support/TestWorld.h"

namespace {

using game::MusicBehaviour;

// Silence is enough, since the tests look at clips, volumes and times. The sample count sets the
// length: 40 s at 8000 samples a second is 320000 samples.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    const int frequency = 8000;
    return std::make_shared<engine::AudioClip>(
        "Tone", std::vector<int16_t>(static_cast<size_t>(seconds * frequency), 0), 1, frequency);
}

game::AudioPoolClip Slot(float seconds, float volume, bool loop = false) {
    game::AudioPoolClip slot;
    slot.m_Clip = Tone(seconds);
    slot.m_Volume = volume;
    slot.m_Loop = loop;
    return slot;
}

TEST(AudioPoolManager, DropsASoundWhileEveryPooledSourcePlaysAndReusesOnesThatEnded) {
    test::TestWorld world;
    auto& pool = world.Make<game::AudioPoolManager>("Sound Pool");
    world.Step();
    ASSERT_EQ(pool.Sources().size(), 16u);
    EXPECT_EQ(pool.GetSceneObject().GetChild(0).GetName(), "PickupAudio");

    game::AudioPoolClip slot = Slot(1, 0.25f);
    std::vector<engine::AudioSource*> playing;
    // Fills the whole pool without a step between, so no source can end in the meantime and the
    // next request finds none free.
    for (int i = 0; i < 16; ++i) playing.push_back(slot.PlayClip(1.5f));
    EXPECT_EQ(playing.front(), pool.Sources().front().Get());
    EXPECT_EQ(slot.m_AudioSource.Get(), playing.back());
    EXPECT_FLOAT_EQ(playing.back()->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(playing.back()->GetPitch(), 1.5f);
    EXPECT_EQ(slot.PlayClip(), nullptr);

    game::AudioPoolClip empty;
    EXPECT_EQ(empty.PlayClip(), nullptr);

    // At pitch 1.5 a one-second clip lasts about 0.67 s, so every source has ended by now and the
    // search starts again from the front.
    world.StepSeconds(1.1f);
    EXPECT_EQ(slot.PlayClip(), pool.Sources().front().Get());
}

TEST(AudioPoolManager, ATimedSlotPlaysOnceItsDelayHasRunOut) {
    test::TestWorld world;
    auto& pool = world.Make<game::AudioPoolManager>("Sound Pool");
    world.Step();
    // The slot is a temporary that is gone after this statement, so the delayed play cannot rely
    // on it. The checks at 0.45 s and 0.55 s lie on either side of the delay.
    Slot(1, 1).PlayClipTimed(0.5f);
    world.StepSeconds(0.45f);
    EXPECT_FALSE(pool.Sources().front()->IsPlaying());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(pool.Sources().front()->IsPlaying());
    EXPECT_FALSE(pool.Sources()[1]->IsPlaying());
}

class MusicBehaviourTest : public ::testing::Test {
protected:
    MusicBehaviourTest() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Music");
        source = object->AddComponent<engine::AudioSource>().Get();
        // Keeps the source silent until the music player starts it.
        source->SetPlayOnAwake(false);
        music = object->AddComponent<MusicBehaviour>().Get();
        // The lists are indexed by the enums: Menu is 0 and Game is 1, and Theatre is ambience 4.
        // Each list's volumes differ, so a volume shows which entry plays. They are filled before
        // the first step, so the component starts with them in place.
        music->m_Music = {Slot(40, 0.8f, true), Slot(40, 0.6f, true)};
        music->m_Ambient = {Slot(40, 0.1f, true), Slot(40, 0.2f, true), Slot(40, 0.3f, true), Slot(40, 0.4f, true),
                            Slot(40, 0.5f, true)};
        world.Step();
    }

    test::TestWorld world;
    engine::AudioSource* source = nullptr;
    MusicBehaviour* music = nullptr;
};

TEST_F(MusicBehaviourTest, AQueuedTrackFadesTheOldOneOutAndStartsHalfASecondLater) {
    music->playing(MusicBehaviour::Music::Menu);
    world.Step();
    EXPECT_EQ(music->playing(), MusicBehaviour::Music::Menu);
    EXPECT_EQ(source->GetClip(), music->m_Music[0].m_Clip);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);
    EXPECT_TRUE(source->GetIgnoreListenerVolume());
    EXPECT_TRUE(source->IsPlaying());  // scheduled
    EXPECT_FLOAT_EQ(source->GetTime(), 0);

    // The current track again with nothing pending changes nothing.
    music->playing(MusicBehaviour::Music::Menu);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);

    music->playing(MusicBehaviour::Music::Game);
    world.StepSeconds(0.5f);
    // The fade takes off about 1 a second: 0.8 is down to 0.3 after half a second and would reach
    // zero at 0.8 s. By 0.9 s the new track is current at its own volume.
    EXPECT_NEAR(source->GetVolume(), 0.3f, 0.02f);
    world.StepSeconds(0.4f);
    EXPECT_EQ(music->playing(), MusicBehaviour::Music::Game);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.6f);
}

TEST_F(MusicBehaviourTest, WithMusicOffTheZoneAmbienceplaysAndWithBothOffTheVolumeIsZero) {
    music->playing(MusicBehaviour::Music::Menu);
    music->PlayingAmbient(MusicBehaviour::eAmbient::Theatre);
    world.Step();
    music->OnOff(false);
    world.StepSeconds(1.5f);
    EXPECT_EQ(source->GetClip(), music->m_Ambient[4].m_Clip);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);

    // With music already off, this silences the source at once, with no fade to step through.
    music->SoundOnOff(false);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0);

    // Sound off alone leaves the music audible.
    music->OnOff(true);
    music->SoundOnOff(false);
    world.StepSeconds(1.5f);
    EXPECT_EQ(source->GetClip(), music->m_Music[0].m_Clip);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);
}

TEST_F(MusicBehaviourTest, APauseFadesOutAndHoldsAndAResumeFadesBackIn) {
    music->playing(MusicBehaviour::Music::Game);
    world.StepSeconds(1);
    music->PauseMusic(true);
    world.StepSeconds(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    // The state is back to Normal once the fade-out is over, although the source stays stopped; it
    // does not tell whether the music is paused.
    EXPECT_EQ(music->PauseState(), MusicBehaviour::ePauseState::Normal);
    music->PauseMusic(false);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.2f);
    // The resume climbs about 2 a second, so 0.2 s gives 0.4, and the track's own 0.6 is reached
    // at 0.3 s and not exceeded.
    EXPECT_NEAR(music->Volume(), 0.4f, 0.04f);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
}

TEST(AudioController, TheSwitchesComeFromTheSaveAndWritesAreStoredAndApplied) {
    test::TestWorld world({.withSystems = true});
    auto& user = world.Make<game::User>("Store");
    // Saved before the controller is made, so that it finds the switch off when it starts.
    user.SetSetting(game::AudioController::kSoundKey, false);
    auto& audio = world.Make<game::AudioController>("Audio");
    world.Step();
    EXPECT_FALSE(audio.sfxEnabled());
    EXPECT_TRUE(audio.musicEnabled());  // missing reads as on
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0);

    audio.sfxEnabled(true);
    // Starts as the opposite of the expected value, so a true can only have come from the save.
    // The music check below does the same in reverse.
    bool stored = false;
    EXPECT_TRUE(user.GetSetting(game::AudioController::kSoundKey, stored));
    EXPECT_TRUE(stored);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1);

    audio.musicEnabled(false);
    EXPECT_TRUE(user.GetSetting(game::AudioController::kMusicKey, stored));
    EXPECT_FALSE(stored);
}

}  // namespace
