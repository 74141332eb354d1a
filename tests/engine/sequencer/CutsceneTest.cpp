/*
 * Plays, pauses, stops and scrubs a Cutscene and checks what its events and tracks do along the
 * way. The fixture gives every test a world with a SequencerSystem, a cutscene named Intro and a
 * camera to move. Time advances either through Play and world steps or directly through SetTime,
 * which needs no Play. NoteEvent turns each hook call into a line in g_Heard, so a test can
 * compare both which hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sequencer/Cutscene.h"
#include "engine/sequencer/SequencerSystem.h"
#include "engine/sequencer/TimelineActivateEvent.h"
#include "engine/sequencer/TimelineMessageEvent.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_Heard;

/// Writes each hook it hears into g_Heard as "name Hook", updates with their elapsed time.
class NoteEvent : public TimelineEvent {
    DESCRIBED(NoteEvent);

public:
    void OnFire(Cutscene&) override { Note("Fire"); }
    void OnUpdate(Cutscene&, float elapsed) override { Note(fmt::format("Update {:.2f}", elapsed)); }
    void OnEnd(Cutscene&) override { Note("End"); }
    void OnStop(Cutscene&) override { Note("Stop"); }
    void OnUndo(Cutscene&) override { Note("Undo"); }
    void OnPause(Cutscene&) override { Note("Pause"); }
    void OnResume(Cutscene&) override { Note("Resume"); }

    std::string m_Name;

private:
    void Note(const std::string& hook) { g_Heard.push_back(m_Name + " " + hook); }
};
DESCRIBE(NoteEvent, TimelineEvent) {
    FIELD(m_Name);
}

std::shared_ptr<NoteEvent> Note(const char* name, float fire, float duration) {
    auto event = std::make_shared<NoteEvent>();
    event->m_Name = name;
    event->SetFireTime(fire);
    event->SetDuration(duration);
    return event;
}

class CutsceneTest : public ::testing::Test {
protected:
    CutsceneTest() {
        // The list is global and outlives each fixture, so lines from an earlier test would spoil
        // the exact comparisons.
        g_Heard.clear();
        world->AddSystem(std::make_unique<SequencerSystem>(*world));
        cutscene = &world.Make<Cutscene>("Intro");
        camera = SceneObject::Create("Camera");
    }
    // The tolerance keeps float rounding from costing an extra step near the target; the IsPlaying
    // check ends the loop if the cutscene finishes or stops short of it.
    void StepTo(float seconds) {
        while (cutscene->GetTime() < seconds - 1e-4f && cutscene->IsPlaying()) world.Step();
    }
    // Matches anywhere in the line, so "End" gathers that hook from all events while "flash End"
    // narrows it to one.
    std::vector<std::string> Heard(const std::string& hook) const {
        std::vector<std::string> out;
        for (const std::string& line : g_Heard) {
            if (line.find(hook) != std::string::npos) out.push_back(line);
        }
        return out;
    }

    // Declared before camera, so the world is built first and is still there when the reference is
    // released.
    test::TestWorld world;
    Cutscene* cutscene = nullptr;
    Ref<SceneObject> camera;
};

}  // namespace

TEST_F(CutsceneTest, PlaysEventsAndTracksThenFinishes) {
    CutsceneTransformTrack track;
    track.m_Target = &camera->GetTransform();
    track.m_Smooth = false;
    track.m_Keys = {{.m_Time = 0, .m_Position = {0, 0, 0}},
                    {.m_Time = 2, .m_Position = {0, 0, 20}, .m_Rotation = {0, 90, 0}}};
    cutscene->AddTrack(track);
    cutscene->AddEvent(Note("flash", 0.5f, 1));
    cutscene->AddEvent(Note("sting", 0, 0));
    int finished = 0;
    cutscene->OnFinished.Add([&finished] { ++finished; });
    // The track's last key at 2 sets the length, as flash is over at 0.5 + 1 = 1.5.
    EXPECT_FLOAT_EQ(cutscene->GetDuration(), 2);

    cutscene->Play();
    // An event at 0 fires inside Play, before any step, and with no duration it also updates and
    // ends there.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"sting Fire", "sting Update 0.00", "sting End"}));
    world.StepSeconds(1);
    // Without smoothing z grows by 10 a second; the 0.2 leaves room for 0.02 seconds of frame
    // rounding.
    EXPECT_NEAR(camera->GetTransform().GetLocalPosition().z, 10, 0.2f);
    EXPECT_EQ(Heard("flash Fire").size(), 1u);
    EXPECT_TRUE(Heard("flash End").empty());
    StepTo(2);
    // StepTo may stop a hair short of 2, so one more step makes sure the end is reached.
    world.Step();
    EXPECT_EQ(Heard("flash End").size(), 1u);
    EXPECT_EQ(Heard("flash Update").back(), "flash Update 1.00");  // the last update lands on the end
    EXPECT_FLOAT_EQ(camera->GetTransform().GetLocalPosition().z, 20);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(cutscene->IsPlaying());
    EXPECT_FLOAT_EQ(cutscene->GetTime(), 2);
}

TEST_F(CutsceneTest, AClipTrackDrivesTheTargetAndItsChildrenFromItsStart) {
    auto boom = SceneObject::Create("Boom", camera);
    CutsceneTransformTrack track;
    track.m_Target = &camera->GetTransform();
    track.m_Start = 1;
    track.m_Clip = AnimationClip::FromJson(R"({"channels": [
        {"path": "Boom", "property": "position", "times": [0, 1], "values": [[0, 0, 0], [0, 6, 0]]}]})",
                                           "boom.json");
    cutscene->AddTrack(track);
    EXPECT_FLOAT_EQ(cutscene->GetDuration(), 2);
    boom->GetTransform().SetLocalPosition({0, -1, 0});
    cutscene->SetTime(0.5f);
    EXPECT_FLOAT_EQ(boom->GetTransform().GetLocalPosition().y, -1);  // before its start the track waits
    cutscene->SetTime(1.5f);
    // The track starts at 1, so the clip is half a second in and y is halfway from 0 to 6.
    EXPECT_NEAR(boom->GetTransform().GetLocalPosition().y, 3, 1e-4f);
}

TEST_F(CutsceneTest, PauseHoldsTimeAndStopTellsEveryFiredEvent) {
    cutscene->AddEvent(Note("fade", 0, 4));
    cutscene->AddEvent(Note("later", 3, 0));
    cutscene->Play();
    world.StepSeconds(0.5f);
    cutscene->Pause();
    const float held = cutscene->GetTime();
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(cutscene->GetTime(), held);
    EXPECT_TRUE(cutscene->IsPaused());
    EXPECT_FALSE(cutscene->IsPlaying());
    // Play on a paused cutscene resumes it. Only fade hears of the pause and the resume, since
    // later does not fire until 3.
    cutscene->Play();
    EXPECT_EQ(Heard("Pause"), std::vector<std::string>{"fade Pause"});
    EXPECT_EQ(Heard("Resume"), std::vector<std::string>{"fade Resume"});

    // A fade stopped before its end still hears of the stop; one that never fired does not.
    cutscene->Stop();
    EXPECT_EQ(Heard("Stop"), std::vector<std::string>{"fade Stop"});
    EXPECT_FLOAT_EQ(cutscene->GetTime(), 0);
    g_Heard.clear();
    cutscene->Play();
    EXPECT_EQ(Heard("Fire"), std::vector<std::string>{"fade Fire"});
}

TEST_F(CutsceneTest, SettingTheTimeFiresEndsAndUndoesEvents) {
    cutscene->AddEvent(Note("a", 1, 0));
    cutscene->AddEvent(Note("b", 2, 2));
    cutscene->AddEvent(Note("c", 5, 0));
    cutscene->SetTime(3);
    // a lies wholly before 3, so it gets all its hooks in one jump; b has run 1 of its 2 seconds,
    // and c is not due.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"a Fire", "a Update 0.00", "a End", "b Fire", "b Update 1.00"}));
    cutscene->SetTime(9);  // clamped to the duration, 5
    EXPECT_FLOAT_EQ(cutscene->GetTime(), 5);
    EXPECT_EQ(Heard("End").size(), 3u);
    g_Heard.clear();
    cutscene->SetTime(1.5f);
    // Going back undoes the events that fire after 1.5, latest first; a, at 1, stays as it was.
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"c Undo", "b Undo"}));
    g_Heard.clear();
    cutscene->SetTime(3);  // b runs again from its start
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"b Fire", "b Update 1.00"}));
}

TEST_F(CutsceneTest, BuiltInEventsCallMethodsAndSwitchObjects) {
    auto prop = SceneObject::Create("Prop");
    prop->SetActive(false);
    auto show = std::make_shared<TimelineActivateEvent>();
    show->m_Target = prop;
    show->SetFireTime(0.5f);
    auto stop = std::make_shared<TimelineMessageEvent>();
    stop->m_Method = "Stop";  // on the cutscene's own object
    stop->SetFireTime(1);
    cutscene->AddEvent(show);
    cutscene->AddEvent(stop);
    cutscene->AddEvent(Note("after", 1.5f, 0));
    cutscene->SetDuration(3);

    cutscene->Play();
    world.StepSeconds(0.75f);
    EXPECT_TRUE(prop->IsActiveSelf());
    world.StepSeconds(0.5f);
    // Play would stand at 1.25 by now, but the message at 1 has called Stop.
    EXPECT_FALSE(cutscene->IsPlaying());  // the message stopped it mid-pass
    EXPECT_TRUE(Heard("after").empty());

    prop->SetActive(false);  // as the game puts props away after a stop
    // Stop set the time back to 0, so this jump passes 0.5 again and show fires anew; the jump to
    // 0.25 below goes back over it.
    cutscene->SetTime(0.75f);
    EXPECT_TRUE(prop->IsActiveSelf());
    cutscene->SetTime(0.25f);
    EXPECT_FALSE(prop->IsActiveSelf());  // undone
}

TEST_F(CutsceneTest, ACloneKeepsItsEventTypesAndRemapsTheirTargets) {
    auto rig = SceneObject::Create("Rig");
    auto light = SceneObject::Create("Light", rig);
    auto& original = *rig->AddComponent<Cutscene>();
    auto show = std::make_shared<TimelineActivateEvent>();
    show->m_Target = light;
    original.AddEvent(show);
    original.AddEvent(Note("copied", 2, 1));

    auto copy = rig->Clone();
    auto* cloned = copy->FindComponent<Cutscene>();
    ASSERT_EQ(cloned->GetEvents().size(), 2u);
    auto* activate = dynamic_cast<TimelineActivateEvent*>(cloned->GetEvents()[0].get());
    ASSERT_NE(activate, nullptr);
    // The original's target is the light inside rig, so the copy has to point at the light in its
    // own tree instead.
    EXPECT_EQ(activate->m_Target.Get(), copy->FindChild("Light"));
    auto* note = dynamic_cast<NoteEvent*>(cloned->GetEvents()[1].get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->m_Name, "copied");
    // Fire time 2 plus duration 1, which shows that both were copied too.
    EXPECT_FLOAT_EQ(cloned->GetDuration(), 3);
}
