/*
 * Sends toasts through the manager and checks when each one shows, which layout it fills and when
 * its callback runs. A queued record waits until a stepped frame lets the manager hand it to the
 * toaster, which holds it for two seconds, slides it out and then reports it done. An open pause
 * menu stops the next record from leaving the queue but does not stop the toast already up. The
 * fixture builds the panel by hand and counts sounds instead of playing them, and time moves only
 * when a test steps the world.
 */
#include "ui/toasts/ToastManager.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenPosition.h"
#include "ui/UIFixture.h"
#include "ui/toasts/ToastMessageData.h"
#include "ui/toasts/Toaster.h"

namespace {

using game::Toaster;
using game::ToastManager;
using game::ToastMessageData;

/// The toast panel as the game lays it out: the toast slides down from the top edge on one position tween whose
/// end tells the toast, and it has the message, progress and daily-word layouts. The main menu shows.
class ToastManagerTest : public test::UIFixture {
protected:
    // Used both by the tween and by the waits that depend on it. The fixed waits of three seconds
    // must also cover a whole toast: 2 s up plus 0.25 s leaving makes 2.25 s.
    static constexpr float kSlideSeconds = 0.25f;

    ToastManagerTest() {
        engine::Ref<engine::SceneObject> panel = MakePanel("ToastMessage", 30);
        auto toastObject = engine::SceneObject::Create("Toast", panel);
        toast = &*toastObject->AddComponent<Toaster>();
        // The toaster stays on the parent while the tween moves this child. The three layouts hang
        // below it, so whichever one shows slides with it.
        auto slider = engine::SceneObject::Create("Slide", toastObject);
        slide = &*slider->AddComponent<engine::TweenPosition>();
        slide->from = {0, 420, 0};
        slide->to = {0, 300, 0};
        slide->SetDuration(kSlideSeconds);
        // Left off until a toast needs it; otherwise the slide could run during the setup frames
        // with no toast to show.
        slide->SetEnabled(false);
        // The call is bound by the method's name as text, so renaming the method means changing
        // this string too.
        slide->onFinished.emplace_back(engine::Ref<engine::Component>(toast), "ToastAnimComplete");

        toast->p_messageObject = engine::SceneObject::Create("Message", slider);
        toast->p_messageMessage = Label("Side", toast->p_messageObject);
        toast->p_messageCenter = Label("Centre", toast->p_messageObject);
        toast->p_messageIcon = engine::Ref<engine::Sprite>(&MakeSprite("Icon", toast->p_messageObject, {}, {48, 48}));
        toast->p_messageTexture =
            engine::SceneObject::Create("Picture", toast->p_messageObject)->AddComponent<engine::TextureWidget>();
        toast->p_progressObject = engine::SceneObject::Create("Progress", slider);
        toast->p_progressMessage = Label("Text", toast->p_progressObject);
        toast->p_progressText = Label("Count", toast->p_progressObject);
        // The progress bar component sits on its own fill sprite and is given no second widget.
        engine::Sprite& fill = MakeSprite("Fill", toast->p_progressObject, {}, {200, 20});
        toast->p_progressBar = fill.GetSceneObject().AddComponent<engine::ProgressBar>();
        toast->p_progressBar->SetWidgets(engine::Ref<engine::Widget>(&fill), {});
        toast->p_dailyObject = engine::SceneObject::Create("Daily", slider);
        toast->p_dailyFore = Label("Fore", toast->p_dailyObject);
        toast->p_dailyBack = Label("Back", toast->p_dailyObject);

        menu = &MakeScreen("MainMenu");
        pause = &MakeScreen("PauseInternal");
        CreateManager();
        toasts = &*engine::SceneObject::Create("Toasts", scene)->AddComponent<ToastManager>();
        // Ten zero samples are enough for a clip, as the sound player set below only counts the
        // calls. This clip is the default for toasts that bring no sound of their own.
        toasts->m_toastIn = std::make_shared<engine::AudioClip>("ToastIn", std::vector<int16_t>(10), 1, 22050);
        ui->SetSoundPlayer([this](std::string_view, float, float) { ++sounds; });
        world.Step();
        menu->ShowMenu();
        world.Step();
    }

    engine::Ref<engine::Label> Label(std::string_view name, engine::Ref<engine::SceneObject> parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::Label>();
    }
    bool ToastShows() const { return toast->GetSceneObject().IsActiveInHierarchy(); }
    static bool Showing(const engine::Ref<engine::SceneObject>& object) { return object->IsActiveSelf(); }

    // The two zeros at the end give a plain message rather than a progress toast. The callback
    // copies the text but keeps the list by pointer, so the list must live for as long as frames
    // can still finish the toast.
    std::shared_ptr<ToastMessageData> Note(std::string text, std::vector<std::string>* done = nullptr) {
        return ToastMessageData::CreateMessage(
            text, "", "", nullptr,
            [done, text] {
                if (done) done->push_back(text);
            },
            0, 0);
    }

    Toaster* toast = nullptr;
    engine::TweenPosition* slide = nullptr;
    test::NamedScreen* menu = nullptr;
    test::NamedScreen* pause = nullptr;
    ToastManager* toasts = nullptr;
    int sounds = 0;
};

TEST_F(ToastManagerTest, ToastsShowOneAtATimeForTwoSecondsAndFinishAfterLeaving) {
    std::vector<std::string> done;
    toasts->QueueToast(Note("First", &done));
    toasts->QueueToast(Note("Second", &done));
    world.Step();
    EXPECT_TRUE(ToastShows());
    EXPECT_EQ(toast->p_messageCenter->GetText(), "First");
    // The toast on show has already left the queue, so only the second is counted.
    EXPECT_EQ(toasts->QueuedCount(), 1u);
    EXPECT_EQ(sounds, 1) << "the default in sound";

    // The waits straddle both limits: 1.9 s is short of the two seconds, 2.1 s is past them but
    // before the slide ends at 2.25 s, and 2.4 s is past that as well.
    world.StepSeconds(1.9f);
    EXPECT_EQ(toast->GetState(), Toaster::ToastState::In) << "two seconds from the moment it came in";
    world.StepSeconds(0.2f);
    EXPECT_EQ(toast->GetState(), Toaster::ToastState::Out);
    EXPECT_TRUE(done.empty()) << "still leaving";

    world.StepSeconds(kSlideSeconds + 0.05f);
    EXPECT_EQ(done, std::vector<std::string>{"First"});
    world.Step();
    EXPECT_EQ(toast->p_messageCenter->GetText(), "Second");
    EXPECT_EQ(toasts->QueuedCount(), 0u);
}

TEST_F(ToastManagerTest, ThePauseMenuHoldsTheNextToastBackButNotTheOneShowing) {
    std::vector<std::string> done;
    toasts->QueueToast(Note("Showing", &done));
    world.Step();
    pause->ShowMenu();
    world->SetTimeScale(0);
    toasts->QueueToast(Note("Waiting", &done));
    // Three seconds finish the first toast and leave time over in which the second would have
    // appeared if nothing held it.
    world.StepSeconds(3);
    EXPECT_EQ(done, std::vector<std::string>{"Showing"}) << "counts down on unscaled time";
    EXPECT_FALSE(ToastShows());
    EXPECT_EQ(toasts->QueuedCount(), 1u);

    // The time scale is still zero here, so it is the closing of the pause menu that releases the
    // toast, not the clock starting again.
    pause->HideMenu();
    world.Step();
    EXPECT_TRUE(ToastShows());
    EXPECT_EQ(toast->p_messageCenter->GetText(), "Waiting");
}

TEST_F(ToastManagerTest, AScreenOpenedFromThePauseMenuHoldsTheNextToastBackToo) {
    test::NamedScreen& settings = MakeScreen("Settings");
    world.Step();
    pause->ShowMenu();
    world.Step();
    // The settings now cover the pause menu, which is no longer the current screen. The hold must
    // therefore look further than the screen on top.
    settings.ShowMenu();
    world->SetTimeScale(0);
    toasts->QueueToast(Note("Waiting"));
    world.StepSeconds(2);
    EXPECT_FALSE(ToastShows()) << "not over the settings of a paused run";

    // The screens close one at a time, through the pause menu to the main menu, and only then may
    // the toast show.
    settings.HideMenu();
    world.Step();
    pause->HideMenu();
    world.Step();
    EXPECT_TRUE(ToastShows());
}

TEST_F(ToastManagerTest, ClearingTheQueueLetsTheShowingToastFinish) {
    std::vector<std::string> done;
    toasts->QueueToast(Note("Showing", &done));
    toasts->QueueToast(Note("Dropped", &done));
    world.Step();
    // The step above has already taken "Showing" out of the queue, so only "Dropped" is cleared,
    // and its callback never runs.
    toasts->ClearAllToasts();
    world.StepSeconds(3);
    EXPECT_EQ(done, std::vector<std::string>{"Showing"});
    EXPECT_EQ(toasts->ActiveType(), ToastManager::eToastType::None);
    EXPECT_FALSE(ToastShows());
}

TEST_F(ToastManagerTest, EachRecordFillsItsOwnLayout) {
    // The goal comes before the count: 4 and 3 read as "3/4" and fill the bar to 3 / 4 = 0.75.
    toasts->QueueToast(ToastMessageData::CreateMessage("Mission", "Icon_Nowhere", "", nullptr, {}, 4, 3));
    world.Step();
    EXPECT_TRUE(Showing(toast->p_progressObject));
    EXPECT_FALSE(Showing(toast->p_messageObject));
    EXPECT_EQ(toast->p_progressText->GetText(), "3/4");
    EXPECT_FLOAT_EQ(toast->p_progressBar->GetValue(), 0.75f);
    world.StepSeconds(3);

    auto pictureless = ToastMessageData::CreateMessage("Unlocked", "Icon_Nowhere", "", nullptr, {}, 0, 0);
    toasts->QueueToast(pictureless);
    world.Step();
    EXPECT_TRUE(Showing(toast->p_messageObject));
    EXPECT_TRUE(pictureless->rewardSprite.empty()) << "no atlas holds it";
    // With no picture beside it the text goes to the centre label, and the side label is switched
    // off.
    EXPECT_TRUE(toast->p_messageCenter->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(toast->p_messageMessage->GetSceneObject().IsActiveSelf());
    world.StepSeconds(3);

    // The earlier toasts have already raised the counter, so the check compares against its value
    // here and not against zero.
    const int before = sounds;
    toasts->QueueToast(ToastMessageData::CreateDailyWord("R_MB_E", "RUMBLE", {}, nullptr));
    world.Step();
    EXPECT_TRUE(Showing(toast->p_dailyObject));
    EXPECT_EQ(toast->p_dailyFore->GetText(), "R_MB_E");
    EXPECT_EQ(toast->p_dailyBack->GetText(), "RUMBLE");
    EXPECT_EQ(sounds, before) << "a daily word without a sound comes in silently";
}

}  // namespace
