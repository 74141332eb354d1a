/*
 * Runs the screen on which gift boxes are opened, with the prize revealed on a stage object that
 * belongs to the player. ShowMenu picks the mode and SetupGifting readies one box; OpenPressed
 * gets the prize and sets mysteryBoxTarget, which OnFrame counts up to before the next button
 * appears. Skipping, continuing or a gift sent through the picker leads to
 * MysteryBoxFadeToBlackComplete, which sets up the next collected box or leaves through
 * MysteryBoxExitCallback. HideMenu drops the received gift and its callback, so a report to the
 * caller has to come before it.
 */
#include "meta/gifts/GiftBoxPage.h"

#include <algorithm>

#include "backend/bulletins/GameBulletins.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/metrics/MetricsManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/GiftBoxGive.h"
#include "meta/gifts/GiftPrizeStage.h"
#include "meta/gifts/ProfilePicture.h"
#include "run/camera/CameraController.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/player/VrokController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(GiftBoxPage, UIScreen) {
    FIELD(kMysteryBoxAnimDuration);
    FIELD(mysteryBoxScaleAnimation);
    FIELD(CharacterHackTransform);
    FIELD(m_HeaderLabel);
    FIELD(m_FriendPanel);
    FIELD(m_FriendTexture);
    FIELD(m_FriendName);
    FIELD(m_GiveButtonGroup);
    FIELD(m_GiveOpenButton);
    FIELD(m_GiftButton);
    FIELD(m_SkipButton);
    FIELD(m_ReceiveButtonGroup);
    FIELD(m_ReceiveOpenButton);
    FIELD(m_ContinueButton);
    METHOD(OpenPressed);
    METHOD(GiftPressed);
    METHOD(SkipPressed);
    METHOD(RewardContinuePressed);
    METHOD(MysteryBoxFadeToBlackComplete);
    METHOD(MysteryBoxExitCallback);
}

namespace {

/// Quantities up to this show at once; larger ones count up.

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    // An unset reference is passed over, so callers needn't check their buttons and panels.
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}

engine::SceneObject* Stage() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_CutsceneMysteryBox.Get() : nullptr;
}

void TakeGiftBox() {
    if (VrokController* player = VrokController::Instance().Get()) --player->GiftBoxesCollected;
}

// Reads 0 without a player, which makes MysteryBoxFadeToBlackComplete leave the page instead of
// setting up another box.
int32_t GiftBoxesLeft() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->GiftBoxesCollected : 0;
}

}  // namespace

void GiftBoxPage::ShowMenu() {
    ShowMenu(GiftingMode::Give);
}

void GiftBoxPage::ShowMenu(const std::shared_ptr<GiftBulletin>& giftBulletin, ReceiveCallback callback) {
    // Both values are stored before the mode overload runs, because it reads the sender from
    // m_RecievingData.
    m_RecievingData = giftBulletin;
    m_GiftRecieveCallback = std::move(callback);
    ShowMenu(GiftingMode::Recieve);
}

void GiftBoxPage::ShowMenu(GiftingMode mode) {
    m_Popup = mode == GiftingMode::Recieve;
    UIScreen::ShowMenu();
    Show(m_ContinueButton, false);
    // The mode and, further down, m_OpenButton must be set before SetupGifting, which chooses the
    // header by the one and shows the other.
    m_Mode = mode;
    // Reset for each showing; a flag left from an earlier gift would keep this one from being
    // reported.
    m_ReceiveReported = false;
    m_SendPending = false;
    if (mode == GiftingMode::Recieve) {
        Show(m_ReceiveButtonGroup, true);
        Show(m_FriendPanel, true);
        Show(m_GiveButtonGroup, false);
        Show(m_SkipButton, false);
        // A gift may come without its sender.
        const auto& sender = m_RecievingData ? m_RecievingData->Sender : nullptr;
        const std::string name = sender ? sender->DisplayName.value_or("") : std::string();
        StartTask(LoadSocialNetworkProfilePictureAsync(sender ? sender->ImageUrl.value_or("") : std::string(),
                                                       m_FriendTexture, name),
                  "ProfilePicture");
        // Without a sender the name is an empty string, which clears the name left by an earlier
        // gift.
        if (engine::Label* label = m_FriendName.Get()) label->SetText(name);
        m_OpenButton = m_ReceiveOpenButton;
    } else {
        Show(m_FriendPanel, false);
        Show(m_ReceiveButtonGroup, false);
        Show(m_SkipButton, true);
        Show(m_GiveButtonGroup, true);
        m_OpenButton = m_GiveOpenButton;
    }
    const engine::Transform* hack = CharacterHackTransform.Get();
    const VrokController* player = VrokController::Instance().Get();
    engine::Transform* model = player ? player->m_VrokTransform.Get() : nullptr;
    // Moves the player's model to the spot and facing of CharacterHackTransform. If either is
    // missing, nothing moves.
    if (hack && model) model->SetPositionAndRotation(hack->GetPosition(), hack->GetRotation());
    SetupGifting();
}

// Runs once per box, from ShowMenu and again between boxes in give mode. Dropping the old prize
// matters, because GiftPressed and GiftTheGift take any prize still held as ready to send. The
// Skip button isn't touched in give mode, so it stays as ShowMenu left it.
void GiftBoxPage::SetupGifting() {
    mysteryBoxReward.reset();
    m_BoxOpened = false;
    Show(m_GiftButton, false);
    Show(m_OpenButton, true);
    if (m_Mode == GiftingMode::Recieve) {
        SetHeader(LocalisationManager::Text("GiftReceivedMessage"));
        Show(m_ContinueButton, false);
        Show(m_SkipButton, false);
    } else {
        SetHeader(LocalisationManager::Text("LuckyGiftDesc"));
        Show(m_ContinueButton, false);
    }
    GiftPrizeStage::Enter(Stage());
}

void GiftBoxPage::SetHeader(std::string_view text) {
    if (engine::Label* header = m_HeaderLabel.Get()) header->SetText(text);
}

void GiftBoxPage::OpenPressed() {
    if (m_BoxOpened) return;  // one opening a box
    m_BoxOpened = true;
    Show(m_OpenButton, false);
    MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get();
    if (m_Mode == GiftingMode::Recieve) {
        if (m_RecievingData) {
            if (MysteryBoxManager::PrizePtr prize = GiftPrizeStage::OpenReceived(boxes, *m_RecievingData))
                mysteryBoxReward = prize;
        }
        // A received prize goes to the player at opening, ahead of the count-up, so leaving during
        // the animation doesn't cost it. In give mode nothing is granted here, since the prize is
        // meant for a friend.
        if (boxes && mysteryBoxReward) boxes->RewardPlayerForPrize(mysteryBoxReward);
        m_RecievingData.reset();
    } else {
        TakeGiftBox();
        mysteryBoxReward = boxes ? boxes->GenerateRandomPrize(MysteryBoxManager::EMysteryBoxType::Gift) : nullptr;
    }
    // A quantity below 1 must not go on to the count-up: OnFrame runs it just for a target above
    // 0, so with 0 the button that follows the count would not appear. In give mode the way on is
    // Skip, visible since ShowMenu.
    if (!mysteryBoxReward || mysteryBoxReward->quantityAwarded < 1) {
        // Nothing to show or send: only the way on is offered.
        mysteryBoxReward.reset();
        Show(m_ContinueButton, m_Mode == GiftingMode::Recieve);
        return;
    }

    if (engine::Ref<engine::SceneObject> reveal =
            GiftPrizeStage::Reveal(Stage(), mysteryBoxReward->m_rewardModel.Get())) {
        mysteryBoxPrize = reveal;
    }
    // Starts the count-up. For a quantity of 25 the target stays 25 until CountUp reports the end,
    // and UpdateCountUp then sets it to 0.
    mysteryBoxTarget = mysteryBoxReward->quantityAwarded;
    mysteryBoxType = LocalisationManager::Text("MysteryBox_Prize");
    mysteryBoxAnimRemain = kMysteryBoxAnimDuration;
}

void GiftBoxPage::OnFrame() {
    // mysteryBoxTarget doubles as the running flag: above 0 means that a count is under way.
    if (m_ScreenActive && mysteryBoxTarget > 0) UpdateCountUp();
}

void GiftBoxPage::UpdateCountUp() {
    const std::string id = mysteryBoxReward ? mysteryBoxReward->m_Id : std::string();
    // False means the count is still running; its text reaches the header through the lambda. True
    // is acted on once, because the target drops to 0 right after.
    if (!GiftPrizeStage::CountUp(mysteryBoxAnimRemain, kMysteryBoxAnimDuration, mysteryBoxTarget, mysteryBoxPrize.Get(),
                                 mysteryBoxScaleAnimation, id, [this](std::string_view line) { SetHeader(line); })) {
        return;
    }
    mysteryBoxTarget = 0;
    if (m_Mode == GiftingMode::Recieve) {
        Show(m_ContinueButton, true);
    } else {
        Show(m_GiftButton, true);
    }
}

void GiftBoxPage::GiftPressed() {
    if (!mysteryBoxReward || m_SendPending) return;
    GiftBoxGive* picker = GiftBoxGive::Instance().Get();
    if (!picker) return;
    const engine::Ref<GiftBoxPage> self(this);
    // Set before Display, so that the picker has it by the time a row can be tapped. The page is
    // held by Ref and checked, since it may be gone when the picker answers. m_SendPending isn't
    // raised on this route: the picker guards its send with a flag of its own.
    picker->m_GiftingCallback = [self](bool didSend) {
        if (GiftBoxPage* page = self.Get()) page->_GiftSendCallback(didSend);
    };
    picker->Display(mysteryBoxReward);
}

void GiftBoxPage::_GiftSendCallback(bool didSend) {
    // False means the player backed out of the picker. The box keeps its prize, so it can still be
    // sent or skipped.
    if (didSend) MysteryBoxFadeToBlackComplete();
}

void GiftBoxPage::SkipPressed() {
    if (m_SendPending) return;
    // With 2 boxes collected, opening the first leaves 1 and skipping it then takes none, so the
    // second is set up. Skipping that one unopened takes it, leaves 0 and closes the page.
    if (m_Mode == GiftingMode::Give) {
        // Opening took this box already; a skip before opening gives it up.
        if (!m_BoxOpened) TakeGiftBox();
        MetricsParams params;
        if (mysteryBoxReward) {
            params = {{"status", "skipped"},
                      {"gift", mysteryBoxReward->m_Id},
                      {"quantity", std::to_string(mysteryBoxReward->quantityAwarded)}};
        } else {
            params = {{"status", "gifted"}, {"gift", "Unknown"}, {"quantity", "Unknown"}};
        }
        MetricsManager::LogEvent("Social", "Gifting", &params);
    }
    MysteryBoxFadeToBlackComplete();
}

void GiftBoxPage::RewardContinuePressed() {
    TakeGiftBox();
    // The report must precede SkipPressed, which ends in HideMenu, where the callback is cleared.
    // m_ReceiveReported is shared with BackButton and limits a showing to one report.
    if (m_GiftRecieveCallback && !m_ReceiveReported) {
        m_ReceiveReported = true;
        ReceiveCallback callback = m_GiftRecieveCallback;
        callback(true);
    }
    SkipPressed();
}

void GiftBoxPage::BackButton() {
    // Backing out of an unopened gift reports nothing; HideMenu just drops the callback.
    if (m_Mode == GiftingMode::Recieve && m_BoxOpened && m_GiftRecieveCallback && !m_ReceiveReported) {
        // The gift was granted: its caller must drop it from the list, or it could be opened again.
        m_ReceiveReported = true;
        ReceiveCallback callback = m_GiftRecieveCallback;
        callback(true);
    }
    SkipPressed();
}

void GiftBoxPage::MysteryBoxFadeToBlackComplete() {
    GiftPrizeStage::Clear(mysteryBoxPrize);
    // Stops a count-up that a skip cut short, so that OnFrame doesn't go on animating a cleared
    // prize.
    mysteryBoxTarget = 0;
    // A received gift is a single box, so it leaves no matter how many boxes the player has
    // collected.
    if (m_Mode == GiftingMode::Recieve || GiftBoxesLeft() <= 0) {
        MysteryBoxExitCallback();
    } else {
        SetupGifting();
    }
}

void GiftBoxPage::MysteryBoxExitCallback() {
    CancelInvoke();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(true);
    if (engine::SceneObject* stage = Stage()) stage->SetActive(false);
    engine::World::Get().GetResources().UnloadUnused();
    if (CameraController* camera = CameraController::Instance().Get()) camera->CurveWorld(true);
    HideMenu();
}

// Clears what belongs to one showing, so a later session in give mode can't reach the callback of
// an earlier received gift.
void GiftBoxPage::HideMenu() {
    UIScreen::HideMenu();
    m_Popup = false;
    m_RecievingData.reset();
    m_GiftRecieveCallback = nullptr;
    m_SendPending = false;
}

void GiftBoxPage::GiftTheGift(const std::shared_ptr<LeaderboardEntry>& entry) {
    if (m_SendPending || !mysteryBoxReward) return;
    // While this is set, GiftPressed and SkipPressed are refused too, which keeps the prize in
    // place until the answer. After an error the flag drops and the prize stays, so another try is
    // possible.
    m_SendPending = true;
    const engine::Ref<GiftBoxPage> self(this);
    GiftBoxGive::SendGiftTo(mysteryBoxReward, entry, [self](bool sent) {
        GiftBoxPage* page = self.Get();
        if (!page) return;
        page->m_SendPending = false;
        if (sent) page->MysteryBoxExitCallback();
    });
}

engine::Task GiftBoxPage::LoadSocialNetworkProfilePictureAsync(std::string url,
                                                               engine::Ref<engine::TextureWidget> texture,
                                                               std::string displayName) {
    // Passes a pointer to the member that holds the picture, so one helper can serve both gift
    // pages. The name goes before the texture here, the reverse of this method's own order.
    return ProfilePicture::DownloadInto(*this, &GiftBoxPage::m_LoadedProfilePic, std::move(url), std::move(displayName),
                                        texture);
}

}  // namespace game
