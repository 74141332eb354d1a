/*
 * Takes the player through a list of received gifts, one box at a time, and grants their prizes.
 * OpenMenu stores the list and shows the page; OnEnabled queues MysteryBoxCallback, which presents
 * the gift at currentGiftIndex. MysteryBoxCollect opens it and moves the index on, OnFrame runs
 * the count-up, and a tap then leads to the next gift or to the exit. Two values keep the order:
 * m_Collecting says that the presented gift was opened, and a mysteryBoxTarget above 0 that its
 * count still runs. HideMenu finally takes the gifts out of the bulletin manager's list.
 */
#include "meta/gifts/GiftBoxRewardPage.h"

#include <algorithm>

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "core/invoke/ExtensionMethods.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/gifts/GiftPrizeStage.h"
#include "meta/gifts/ProfilePicture.h"
#include "run/camera/CameraController.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

DESCRIBE(GiftBoxRewardPage, UIScreen) {
    FIELD(rewardCount);
    FIELD(senderName);
    FIELD(senderAvatar);
    FIELD(kMysteryBoxAnimDuration);
    FIELD(mysteryBoxScaleAnimation);
    // This method is also named by string in OnEnabled and MysteryBoxExitCallback, so a rename has
    // to change those strings too.
    METHOD(MysteryBoxCallback);
    METHOD(MysteryBoxCollect);
    METHOD(MysteryBoxTapToContinue);
}

namespace {

// Names by which the UI looks up its widgets. SetRewardText and ShowSprite do nothing when a
// lookup finds no widget, so a wrong name shows up as a text or sprite that doesn't change.
constexpr std::string_view kRewardLabel = "ManagedLabel GiftBoxRewardReward";
constexpr std::string_view kTapSprite = "ManagedSprite GiftBoxReward TapContinue";
constexpr std::string_view kCollectSprite = "ManagedSprite GiftBoxRewardCollect Reward";

engine::SceneObject* Stage() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_CutsceneMysteryBox.Get() : nullptr;
}

void ShowSprite(std::string_view name, bool show) {
    UI* ui = UI::Instance().Get();
    if (engine::Sprite* sprite = ui ? ui->GetSprite(name) : nullptr) sprite->GetSceneObject().SetActive(show);
}

}  // namespace

void GiftBoxRewardPage::OpenMenu(const GiftList& gifts, bool showCount) {
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(kPanelName) : nullptr;
    // The page sits on its panel, so that it wakes each time the panel shows; one beside the panel is found too.
    GiftBoxRewardPage* page = panel ? panel->GetSceneObject().FindComponent<GiftBoxRewardPage>() : nullptr;
    // The parent is searched just when the panel exists but doesn't carry the page itself.
    if (const engine::SceneObject* parent = panel && !page ? panel->GetSceneObject().GetParent() : nullptr) {
        page = parent->FindComponent<GiftBoxRewardPage>();
    }
    if (!page) return;
    // The list and index are set before ShowMenu, because MysteryBoxCallback returns early when
    // there is no gift at the index.
    page->currentGifts = gifts;
    page->currentGiftIndex = 0;
    if (engine::Label* count = page->rewardCount.Get()) count->GetSceneObject().SetActive(showCount);
    page->ShowMenu();
}

// Hides the main menu and turns the back button off; OnDisabled reverses both, so a change to one
// method needs its match in the other.
void GiftBoxRewardPage::OnEnabled() {
    UIScreen::OnEnabled();
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->HideMenu();
    // Queued by name instead of called here. MysteryBoxExitCallback cancels it by the same name,
    // so that it doesn't present a gift on a page already closed.
    ExtensionMethods::InvokeFrameBK(*this, "MysteryBoxCallback", 3);
    if (GameController* controller = GameController::Instance().Get()) controller->BackButtonEnabled(false);
}

void GiftBoxRewardPage::OnDisabled() {
    if (GameController* controller = GameController::Instance().Get()) controller->BackButtonEnabled(true);
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->ShowMenu();
    if (UI* ui = UI::Instance().Get()) ui->FrontendCharacterUpdate();
    UIScreen::OnDisabled();
}

void GiftBoxRewardPage::SetRewardText(std::string_view text) {
    UI* ui = UI::Instance().Get();
    if (engine::Label* label = ui ? ui->GetLabel(kRewardLabel) : nullptr) label->SetText(text);
}

void GiftBoxRewardPage::MysteryBoxCallback() {
    if (currentGiftIndex >= currentGifts.size()) return;
    // Lets MysteryBoxCollect open this gift, and makes MysteryBoxTapToContinue ignore taps until
    // it has.
    m_Collecting = false;
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    SetRewardText(LocalisationManager::Text("GiftReceivedMessage"));
    ShowSprite(kTapSprite, false);
    ShowSprite(kCollectSprite, true);
    if (engine::Label* count = rewardCount.Get(); count && localisation) {
        // The index starts at 0 and the text at 1: at index 0 of 3 gifts, "x_of_y" gets 1 and 3.
        count->SetText(localisation->FormatLocalisation("x_of_y", static_cast<int32_t>(currentGiftIndex + 1),
                                                        static_cast<int32_t>(currentGifts.size())));
    }
    const std::shared_ptr<GiftBulletin>& gift = currentGifts[currentGiftIndex];
    const auto& sender = gift ? gift->Sender : nullptr;
    // A null gift also counts as having no sender and gets the stand-by name below;
    // MysteryBoxCollect later passes over it.
    if (sender) {
        if (engine::Label* name = senderName.Get()) name->SetText(sender->DisplayName.value_or(""));
        StartTask(LoadSocialNetworkProfilePictureAsync(sender->ImageUrl.value_or(""), senderAvatar,
                                                       sender->DisplayName.value_or("")),
                  "ProfilePicture");
    } else if (engine::Label* name = senderName.Get()) {
        name->SetText(LocalisationManager::Text("AnOldFriend_Title"));
    }
    GiftPrizeStage::Enter(Stage(), "StarburstMysteryBox");
}

void GiftBoxRewardPage::MysteryBoxCollect() {
    if (m_Collecting || currentGiftIndex >= currentGifts.size()) return;  // one opening per gift
    m_Collecting = true;
    ShowSprite(kCollectSprite, false);
    const std::shared_ptr<GiftBulletin> gift = currentGifts[currentGiftIndex];
    MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get();
    mysteryBoxReward = gift ? GiftPrizeStage::OpenReceived(boxes, *gift) : nullptr;
    // Moved on before the result is checked, because MysteryBoxFadeToBlackComplete takes the index
    // as the next gift. If the first of 2 gifts yields no prize, the index is already 1 and the
    // second is presented; at 0 the same gift would come up again.
    ++currentGiftIndex;
    if (!mysteryBoxReward) {
        MysteryBoxFadeToBlackComplete();
        return;
    }
    // Granted at opening, not at the tap, so the player has the prize even if the page closes
    // during the count-up.
    if (boxes) boxes->RewardPlayerForPrize(mysteryBoxReward);
    if (engine::Ref<engine::SceneObject> reveal =
            GiftPrizeStage::Reveal(Stage(), mysteryBoxReward->m_rewardModel.Get())) {
        mysteryBoxPrize = reveal;
    }
    mysteryBoxTarget = mysteryBoxReward->quantityAwarded;
    mysteryBoxType = "MysteryBox_Prize";
    mysteryBoxAnimRemain = kMysteryBoxAnimDuration;
    // OnFrame skips the count-up for a quantity of 0, so the tap prompt that normally follows the
    // count has to be shown here.
    if (mysteryBoxTarget <= 0) ShowSprite(kTapSprite, true);
}

void GiftBoxRewardPage::OnFrame() {
    if (m_ScreenActive && mysteryBoxTarget > 0) MysteryBoxUpdate();
}

void GiftBoxRewardPage::MysteryBoxUpdate() {
    const std::string id = mysteryBoxReward ? mysteryBoxReward->m_Id : std::string();
    if (!GiftPrizeStage::CountUp(mysteryBoxAnimRemain, kMysteryBoxAnimDuration, mysteryBoxTarget, mysteryBoxPrize.Get(),
                                 mysteryBoxScaleAnimation, id,
                                 [this](std::string_view line) { SetRewardText(line); })) {
        return;
    }
    // Ends the calls from OnFrame and, with the count over, lets MysteryBoxTapToContinue through.
    mysteryBoxTarget = 0;
    ShowSprite(kTapSprite, true);
}

// For a prize of 5, taps do nothing before the gift is collected, nor while the target is 5; once
// the count has set it to 0, a tap goes on. Presenting the next gift clears m_Collecting, so a
// quick second tap can't pass over it.
void GiftBoxRewardPage::MysteryBoxTapToContinue() {
    if (mysteryBoxTarget > 0 || !m_Collecting) return;  // still counting, or not opened yet
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    MysteryBoxFadeToBlackComplete();
}

void GiftBoxRewardPage::MysteryBoxFadeToBlackComplete() {
    GiftPrizeStage::Clear(mysteryBoxPrize);
    mysteryBoxTarget = 0;
    // The index already points past the opened gift: after the last of 3 it is 3, equal to the
    // size, and the page closes.
    if (currentGiftIndex < currentGifts.size()) {
        MysteryBoxCallback();
    } else {
        MysteryBoxExitCallback();
    }
}

void GiftBoxRewardPage::MysteryBoxExitCallback() {
    CancelInvoke();
    ExtensionMethods::CancelInvokeBK(*this, "MysteryBoxCallback");
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(true);
    if (engine::SceneObject* stage = Stage()) stage->SetActive(false);
    engine::World::Get().GetResources().UnloadUnused();
    HideMenu();
    if (CameraController* camera = CameraController::Instance().Get()) camera->CurveWorld(true);
}

void GiftBoxRewardPage::HideMenu() {
    // The list handed over may be the bulletin manager's own: work from a copy while removing from it.
    const GiftList opened = std::move(currentGifts);
    currentGifts.clear();
    currentGiftIndex = 0;
    if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
        // Covers the whole list handed to OpenMenu, whatever index was reached. A second call
        // finds the page's list empty and removes nothing.
        for (const auto& gift : opened) {
            // Matches the same bulletin object, not one with equal contents. The search starts
            // afresh for each gift, since erase invalidates iterators, and a gift no longer in the
            // list is passed over.
            auto found = std::find(bulletins->giftList.begin(), bulletins->giftList.end(), gift);
            if (found != bulletins->giftList.end()) bulletins->giftList.erase(found);
        }
    }
    // Comes last, so whatever the base call sets off finds the gifts already removed.
    UIScreen::HideMenu();
}

engine::Task GiftBoxRewardPage::LoadSocialNetworkProfilePictureAsync(std::string url,
                                                                     engine::Ref<engine::TextureWidget> texture,
                                                                     std::string displayName) {
    // The helper gets a pointer to this page's own picture member, and takes the name before the
    // texture.
    return ProfilePicture::DownloadInto(*this, &GiftBoxRewardPage::m_LoadedProfilePic, std::move(url),
                                        std::move(displayName), texture);
}

}  // namespace game
