/*
 * Runs the opening of mystery boxes as a loop driven by two buttons. MysteryBoxCallback stages a
 * closed box and offers collect; MysteryBoxCollect draws and grants the prize at once, then sets
 * mysteryBoxTarget; OnFrame animates while that target is positive; and the end of the animation
 * offers continue, which leads to the next box or to Close. The visible button therefore serves as
 * the page's state, and input is checked against it. The kind of box travels through the static
 * requestedType, which must be set before the box is staged. StageScene takes over cameras and
 * world curvature, and Close gives them back.
 */
#include "meta/mysterybox/MysteryBoxRewardsPage.h"

#include <array>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/save/SaveStore.h"
#include "core/scene/Generic.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/mysterybox/MysteryBoxPrizePopup.h"
#include "run/camera/CameraController.h"
#include "run/characters/CharacterManager.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/player/VrokController.h"
#include "store/core/StoreItemExtensions.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

// The state of an opening in progress, such as the reward, its target and the time left, is not
// listed; the methods below set it.
DESCRIBE(MysteryBoxRewardsPage, UIScreen) {
    FIELD(kMysteryBoxAnimDuration);
    FIELD(mysteryBoxScaleAnimation);
    FIELD(prizesButton);
    FIELD(m_CollectButton);
    FIELD(m_ContinueButton);
    FIELD(m_PrizesButton);
    FIELD(m_RewardLabel);
    FIELD(tokenProgress);
    FIELD(tokenProgressText);
    FIELD(tokenProgressSprite);
    METHOD(MysteryBoxCollect);
    METHOD(MysteryBoxTapToContinue);
    METHOD(OpenPrizePanel);
}

namespace {
constexpr std::string_view kOpenEffect = "OpenEffect";
constexpr std::string_view kTokenChildPrefix = "Token_";
constexpr std::string_view kImageExtension = ".png";
/// Quantities up to this show at once; larger ones count up.
constexpr int32_t kCountUpAbove = 10;
constexpr float kCutsceneCameraDepth = 15;

// Maps a kind of box to the name of its object on the stage. An empty result tells the caller that
// the kind has no object of its own.
std::string_view BoxObjectName(MysteryBoxManager::EMysteryBoxType type) {
    switch (type) {
        case MysteryBoxManager::EMysteryBoxType::Standard:
            return "Mystery_Box";
        case MysteryBoxManager::EMysteryBoxType::Super:
            return "Mystery_Box_Gold";
        case MysteryBoxManager::EMysteryBoxType::Mini:
            return "Mystery_Box_Green";
        case MysteryBoxManager::EMysteryBoxType::Gift:
            break;
    }
    return {};
}

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(show);
}

// Tests the whole hierarchy, so a button under a hidden parent counts as not shown and input for
// it is ignored.
bool Shows(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* target = object.Get();
    return target && target->IsActiveInHierarchy();
}

std::string CurrentCharacterName() {
    return std::string(CharacterManager::CurrentName());
}

// Empty both without a price and for a price in another currency, so the caller handles the two
// alike.
std::optional<int32_t> TokenCost(const TamNetClient::Store::Core::StoreItem& item) {
    const auto price = item.Price();
    if (!price || price->currency != TamNetClient::Store::Core::Currency::Tokens) return std::nullopt;
    return price->amount;
}
}  // namespace

// The stage hangs on the player object, so there is none without a player. Callers test for null.
engine::SceneObject* MysteryBoxRewardsPage::Stage() {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_CutsceneMysteryBox.Get() : nullptr;
}

void MysteryBoxRewardsPage::OpenMenu(bool isResultPage, EMysteryBoxType type) {
    // Stored before the panel is displayed, because MysteryBoxCallback reads it to choose the box.
    requestedType() = type;
    UI* ui = UI::Instance().Get();
    if (!ui) return;
    ui->DisplayPanel(kPanelName, true);
    // On a result page the other panels stay as they are, so there is nothing to remember for
    // HideMenu.
    if (isResultPage) return;
    MysteryBoxRewardsPage* page = Instance().Get();
    std::vector<engine::Panel*> hidden = ui->GetAndDisableActivePanels(kPanelName);
    if (!page) return;
    // Dropping older entries keeps HideMenu from bringing back panels of an earlier opening.
    page->restorePanels.clear();
    for (engine::Panel* panel : hidden) page->restorePanels.emplace_back(panel);
}

void MysteryBoxRewardsPage::ShowMenu() {
    engine::Log::Info("Showing mystery box, is popup? {}", m_Popup ? "True" : "False");
    // Clears progress widgets that an earlier reveal may have left visible.
    HideTokenProgress();
    // HideMenu switches this back on, so the two must stay paired.
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetAnimationVariationEnabled(false);
    UIScreen::ShowMenu();
    MysteryBoxCallback();
}

// Starts every box, the first from ShowMenu and later ones from MysteryBoxTapToContinue. It must
// therefore reset all that the previous reveal changed: buttons, reward text and stage.
void MysteryBoxRewardsPage::MysteryBoxCallback() {
    Show(prizesButton, true);
    const std::string_view boxName = BoxObjectName(requestedType());
    // A gift keeps the look shown last.
    if (!boxName.empty()) MysteryBoxObjectName = std::string(boxName);
    DisplayPanel(kPanelName, true);
    if (engine::Label* label = m_RewardLabel.Get()) {
        if (const LocalisationManager* localisation = LocalisationManager::Instance().Get()) {
            label->SetText(localisation->GetLocalisation("MysteryBox_HitCollect"));
        }
    }
    // Exactly one of the two buttons is offered at a time; BackButton and both tap handlers rely
    // on this to tell a closed box from a revealed one.
    Show(m_ContinueButton, false);
    Show(m_CollectButton, true);
    StageScene(MysteryBoxObjectName);
}

void MysteryBoxRewardsPage::StageScene(std::string_view boxName) {
    if (UI* ui = UiInstance()) ui->MainCameraGO(false);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        // A running cutscene is stopped before its camera is claimed for the stage.
        cutscenes->StopCutscene();
        cutscenes->CutsceneCameraObject(true);
        if (engine::Camera* camera = cutscenes->CutsceneCamera()) camera->SetDepth(kCutsceneCameraDepth);
    }
    if (engine::SceneObject* stage = Stage()) {
        stage->SetActive(true);
        // The whole name is compared, since one box name is the start of another: "Mystery_Box"
        // must not also show "Mystery_Box_Gold". Children with other names are switched off.
        for (engine::SceneObject* child : stage->GetChildren()) child->SetActive(child->GetName() == boxName);
    }
    if (CameraController* camera = CameraController::Instance().Get()) camera->CurveWorld(false);
}

// Draws and grants first, then sets up the reveal, which is display only. Leaving the page during
// the animation does not undo the grant.
void MysteryBoxRewardsPage::MysteryBoxCollect() {
    if (!Shows(m_CollectButton)) return;  // the box is open already
    // Hidden before the draw, so that a second tap fails the test above and cannot draw again from
    // the same box.
    Show(m_CollectButton, false);
    Show(prizesButton, false);
    if (VrokController* player = VrokController::Instance().Get()) {
        // Super boxes are part of the total as well, so both counters drop. With 3 boxes of which
        // 1 is super, 2 and 0 remain, and MysteryBoxTapToContinue picks a standard box next.
        if (player->SuperMysteryBoxesCollected > 0) --player->SuperMysteryBoxesCollected;
        --player->MysteryBoxesCollected;
    }
    MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get();
    mysteryBoxReward = boxes ? boxes->GenerateRandomPrize(requestedType()) : nullptr;
    if (boxes) boxes->RewardPlayerForPrize(mysteryBoxReward);
    // Also taken without a box manager, as the reward is then null. No target is set on this path,
    // so no reveal is started.
    if (!mysteryBoxReward || mysteryBoxReward->quantityAwarded < 1) {
        // Nothing came out of the box: only the way on is offered.
        Show(m_ContinueButton, true);
        return;
    }

    engine::SceneObject* stage = Stage();
    // Without a model or a stage the reveal still runs, with the text alone.
    if (engine::SceneObject* model = mysteryBoxReward->m_rewardModel.Get(); model && stage) {
        engine::Ref<engine::SceneObject> reveal = model->Clone(engine::Ref<engine::SceneObject>(stage));
        if (mysteryBoxReward->m_Id == MysteryBoxManager::kTokenPrize) {
            // The token model holds variants as children, and only the one for the current
            // character is shown: a character named X needs a child named "Token_X".
            const std::string shown = std::string(kTokenChildPrefix) + CurrentCharacterName();
            for (engine::SceneObject* child : reveal->GetChildren()) child->SetActive(child->GetName() == shown);
        }
        Generic::ObjectAttach(reveal->GetTransform(), stage->GetTransform());
        // The prize takes the place of the closed box. StageScene activates the box again when the
        // same kind comes next.
        if (engine::SceneObject* box = stage->FindChild(MysteryBoxObjectName)) box->SetActive(false);
        reveal->SetActive(true);
        // Kept for UpdateReveal, which scales the model, and for MysteryBoxTapToContinue, which
        // destroys it.
        mysteryBoxPrize = engine::Ref<engine::Transform>(&reveal->GetTransform());
    }
    // A positive target is what makes OnFrame run the reveal. The quantity is copied because the
    // reward is the table's shared record, and a later draw of it changes quantityAwarded.
    mysteryBoxTarget = mysteryBoxReward->quantityAwarded;
    mysteryBoxType = "MysteryBox_Prize";
    mysteryBoxAnimRemain = kMysteryBoxAnimDuration;
    if (stage) {
        if (engine::SceneObject* effect = stage->FindChild(kOpenEffect)) {
            effect->SetActive(true);
            if (engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>().Get()) {
                particles->Play();
            }
        }
    }
}

void MysteryBoxRewardsPage::OnFrame() {
    if (m_ScreenActive && mysteryBoxTarget > 0) UpdateReveal();
}

// Advances the reveal by one frame: model scale, text line, and on the last frame the switch to
// the continue button.
void MysteryBoxRewardsPage::UpdateReveal() {
    // The fallback of 1 avoids dividing by zero. With a duration of zero or less the time left is
    // already used up, so the reveal ends on its first frame.
    const float duration = kMysteryBoxAnimDuration > 0 ? kMysteryBoxAnimDuration : 1;
    mysteryBoxAnimRemain -= engine::Time::Delta();
    if (engine::Transform* model = mysteryBoxPrize.Get()) {
        // Progress runs from 0 upwards: with a duration of 1 and 0.25 left it is 0.75. The time
        // left is reset only further down, so the last frame can evaluate slightly past 1.
        const float scale = mysteryBoxScaleAnimation.Evaluate((duration - mysteryBoxAnimRemain) / duration);
        model->SetLocalScale(glm::vec3(scale));
    }
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    const std::string id = mysteryBoxReward ? mysteryBoxReward->m_Id : std::string();
    // The plural form follows the count on display, not the final one, so the wording stays right
    // while the number climbs.
    const auto setLine = [&](int32_t count) {
        engine::Label* label = m_RewardLabel.Get();
        if (!label || !localisation) return;
        label->SetText(localisation->FormatLocalisation(mysteryBoxType, localisation->FormatNumber(count),
                                                        localisation->GetLocalisationPlural(id, count)));
    };
    if (mysteryBoxAnimRemain > 0) {
        int32_t shown = mysteryBoxTarget;
        if (mysteryBoxTarget > kCountUpAbove) {
            // A target of 200 with a quarter of the time left shows 150. The cast cuts off
            // fractions, so the full amount is set separately at the end.
            shown = static_cast<int32_t>(static_cast<float>(mysteryBoxTarget) * (1 - mysteryBoxAnimRemain / duration));
        }
        setLine(shown);
    } else {
        mysteryBoxAnimRemain = 0;
        // The exact amount is written before the target is cleared, as clearing it stops further
        // updates from OnFrame.
        setLine(mysteryBoxTarget);
        mysteryBoxTarget = 0;
        // Offered only now, so the player cannot move on in the middle of a reveal.
        Show(m_ContinueButton, true);
    }
    if (id == MysteryBoxManager::kTokenPrize) {
        ShowTokenProgress();
    } else {
        HideTokenProgress();
    }
}

const TamNetClient::Store::Core::StoreItem* MysteryBoxRewardsPage::NextUnlockItem() {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    return characters ? characters->GetNextTokenUnlock(0) : nullptr;
}

void MysteryBoxRewardsPage::ShowTokenProgress() {
    const TamNetClient::Store::Core::StoreItem* item = NextUnlockItem();
    const std::optional<int32_t> cost = item ? TokenCost(*item) : std::nullopt;
    // The progress is hidden when nothing is left to unlock, when the item is not priced in
    // tokens, or when its cost is not positive. The last test also protects the division below.
    if (!item || !cost || *cost <= 0) {
        HideTokenProgress();
        return;
    }
    int32_t owned = 0;
    SaveStore::Get(fmt::format("Tokens_{}", CurrentCharacterName()), owned);
    if (ClippedProgressBar* bar = tokenProgress.Get()) {
        bar->GetSceneObject().SetActive(true);
        // With 50 tokens owned and a cost of 200 the bar gets 0.25 and the text reads 50/200.
        bar->value(static_cast<float>(owned) / static_cast<float>(*cost));
    }
    if (engine::Label* text = tokenProgressText.Get()) {
        text->GetSceneObject().SetActive(true);
        text->SetText(fmt::format("{}/{}", LocalisationManager::Number(owned), LocalisationManager::Number(*cost)));
    }
    if (engine::TextureWidget* picture = tokenProgressSprite.Get()) {
        // The item's path carries no extension, so it is added here before loading.
        const std::string path =
            StoreItemExtensions::GetClothingItemTexturePath(*item, CharacterManager::CurrentIndex()) +
            std::string(kImageExtension);
        picture->GetSceneObject().SetActive(true);
        picture->SetImage(engine::World::Get().GetResources().Load<engine::Image>(path));
    }
}

void MysteryBoxRewardsPage::HideTokenProgress() {
    if (ClippedProgressBar* bar = tokenProgress.Get()) bar->GetSceneObject().SetActive(false);
    if (engine::Label* text = tokenProgressText.Get()) text->GetSceneObject().SetActive(false);
    if (engine::TextureWidget* picture = tokenProgressSprite.Get()) picture->GetSceneObject().SetActive(false);
}

void MysteryBoxRewardsPage::MysteryBoxTapToContinue() {
    // Ignores taps while the box is closed or the reveal is still running.
    if (!Shows(m_ContinueButton)) return;
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (engine::Transform* model = mysteryBoxPrize.Get()) {
        // The clone belongs to this one reveal. Left in place, it would stay among the stage's
        // children for later boxes.
        engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&model->GetSceneObject()));
    }
    mysteryBoxPrize = {};
    mysteryBoxTarget = 0;
    const VrokController* player = VrokController::Instance().Get();
    // The counters were already lowered by MysteryBoxCollect, so they hold what is left. A box
    // opened with none left, or without a player, closes the page.
    if (!player || player->MysteryBoxesCollected <= 0) {
        Close();
        return;
    }
    HideTokenProgress();
    // Super boxes go first: with 2 left of which 1 is super, the next is Super and the one after
    // it Standard.
    requestedType() = player->SuperMysteryBoxesCollected > 0 ? EMysteryBoxType::Super : EMysteryBoxType::Standard;
    MysteryBoxCallback();
}

// Reverses StageScene: main camera on, stage off and, once the page is hidden, the world curved
// again.
void MysteryBoxRewardsPage::Close() {
    CancelInvoke();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (UI* ui = UiInstance()) ui->MainCameraGO(true);
    if (engine::SceneObject* stage = Stage()) stage->SetActive(false);
    engine::World::Get().GetResources().UnloadUnused();
    HideMenu();
    if (CameraController* camera = CameraController::Instance().Get()) camera->CurveWorld(true);
}

void MysteryBoxRewardsPage::HideMenu() {
    UIScreen::HideMenu();
    if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->SetAnimationVariationEnabled(true);
    // Cleared on hiding, so the flag does not carry over to the next opening.
    m_Popup = false;
    // Panels put away when the page opened outside the end of a run come back with it.
    std::vector<engine::Ref<engine::Panel>> restore = std::move(restorePanels);
    // The list was moved to a local first, so activating a panel cannot disturb the loop if it
    // leads back here. Clearing gives the moved-from vector a defined state.
    restorePanels.clear();
    for (const engine::Ref<engine::Panel>& panel : restore) {
        if (engine::Panel* shown = panel.Get()) shown->GetSceneObject().SetActive(true);
    }
}

// Back acts as a tap on whichever button is visible and never closes the page directly. During the
// reveal neither is shown, so it does nothing.
void MysteryBoxRewardsPage::BackButton() {
    if (Shows(m_CollectButton)) {
        MysteryBoxCollect();
    } else if (Shows(m_ContinueButton)) {
        MysteryBoxTapToContinue();
    }
}

// The popup rebuilds its content on each showing, so nothing has to be passed to it.
void MysteryBoxRewardsPage::OpenPrizePanel() {
    if (MysteryBoxPrizePopup* popup = MysteryBoxPrizePopup::Instance().Get()) popup->ShowMenu();
}

}  // namespace game
