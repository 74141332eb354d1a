/*
 * Runs the shared steps of opening a gift in the staged scene. OpenReceived finds the prize and
 * reports the bulletin as read, Enter switches cameras and resets the stage, Reveal swaps the box
 * for the prize model, and CountUp is then called once a frame until it returns true. No state is
 * kept here: the caller holds the model handle and the time left, and passes the handle to Clear
 * when done.
 */
#include "meta/gifts/GiftPrizeStage.h"

#include <string_view>

#include "backend/bulletins/BulletinMessages.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/transport/AuthenticatedTamNetter.h"
#include "core/scene/Generic.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "run/camera/CameraController.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
// Stage children are looked up by these exact names; when one is not found, its step is skipped.
constexpr std::string_view kGiftBox = "GiftBox";
constexpr std::string_view kOpenEffect = "OpenEffect";
constexpr float kCutsceneCameraDepth = 15;
// Quantities above this count up; smaller ones show whole from the start.
constexpr int32_t kCountUpAbove = 10;
}  // namespace

// Only the first rarity of the gift box is searched, and the first prize whose id equals the
// gift's type wins.
MysteryBoxManager::PrizePtr GiftPrizeStage::OpenReceived(MysteryBoxManager* boxes,
                                                         const TamNetClient::Rumblerun2::Gifting::GiftBulletin& gift) {
    MysteryBoxManager::PrizePtr found;
    if (boxes && gift.GiftType && !boxes->giftMysteryBox.m_rarities.empty() &&
        boxes->giftMysteryBox.m_rarities.front()) {
        for (const auto& prize : boxes->giftMysteryBox.m_rarities.front()->prizes) {
            if (prize && prize->m_Id == *gift.GiftType) {
                found = prize;
                // This writes to the box's own prize entry, not to a copy, so the quantity stays
                // there until something overwrites it.
                found->quantityAwarded = gift.Quantity;
                break;
            }
        }
    }
    auto read = std::make_shared<TamNetClient::Bulletin::Core::MarkBulletinsAsRead>();
    read->Identifiers = std::vector<TamNetClient::WireString>{gift.Identifier};
    const GameController* controller = GameController::Instance().Get();
    // Sent whether or not a prize matched. With no controller or connection nothing is sent, and
    // the prize is still returned.
    if (controller && controller->tamNetter) controller->tamNetter->Send(read);
    return found;
}

void GiftPrizeStage::Enter(engine::SceneObject* stage, std::string_view alsoShown) {
    if (UI* ui = UI::Instance().Get()) ui->MainCameraGO(false);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) {
        cutscenes->StopCutscene();
        cutscenes->CutsceneCameraObject(true);
        if (engine::Camera* camera = cutscenes->CutsceneCamera()) camera->SetDepth(kCutsceneCameraDepth);
    }
    if (stage) {
        stage->SetActive(true);
        // Resets what an earlier opening left behind: the opening effect is hidden again unless
        // named in alsoShown, and the box that Reveal hid comes back just below. The empty test
        // keeps a child with an empty name from matching the default argument.
        for (engine::SceneObject* child : stage->GetChildren())
            child->SetActive(!alsoShown.empty() && child->GetName() == alsoShown);
        if (engine::SceneObject* box = stage->FindChild(kGiftBox)) box->SetActive(true);
    }
    if (CameraController* camera = CameraController::Instance().Get()) camera->CurveWorld(false);
}

// Can be called repeatedly: a model that is already gone gives a null Get(), and the handle ends
// up empty either way.
void GiftPrizeStage::Clear(engine::Ref<engine::SceneObject>& prize) {
    if (engine::SceneObject* model = prize.Get()) engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(model));
    prize = {};
}

engine::Ref<engine::SceneObject> GiftPrizeStage::Reveal(engine::SceneObject* stage, engine::SceneObject* model) {
    if (!stage) return {};
    engine::Ref<engine::SceneObject> reveal;
    // Without a model the box stays visible and the effect still plays, so an empty result does
    // not mean that nothing was shown.
    if (model) {
        reveal = model->Clone(engine::Ref<engine::SceneObject>(stage));
        Generic::ObjectAttach(reveal->GetTransform(), stage->GetTransform());
        if (engine::SceneObject* box = stage->FindChild(kGiftBox)) box->SetActive(false);
        reveal->SetActive(true);
    }
    if (engine::SceneObject* effect = stage->FindChild(kOpenEffect)) {
        effect->SetActive(true);
        if (engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>().Get()) {
            particles->Play();
        }
    }
    return reveal;
}

// Expects the caller to set remain to duration before the first call and to stop after true;
// further calls would return true again and repeat the final line. A non-empty show is required,
// as it is called without a test.
bool GiftPrizeStage::CountUp(float& remain, float duration, int32_t target, engine::SceneObject* model,
                             const engine::AnimationCurve& scale, std::string_view prizeId,
                             const std::function<void(std::string_view)>& show) {
    // Keeps the divisions below from dividing by zero; remain itself is not adjusted.
    if (duration <= 0) duration = 1;
    remain -= engine::Time::Delta();
    // The curve is read at the elapsed fraction, 0 at the start. On the last frame remain may
    // already be negative, so the fraction can slightly pass 1.
    if (model) model->GetTransform().SetLocalScale(glm::vec3(scale.Evaluate((duration - remain) / duration)));
    const LocalisationManager* localisation = LocalisationManager::Instance().Get();
    const auto showCount = [&](int32_t count) {
        if (!localisation) return;
        show(localisation->FormatLocalisation(std::string_view("MysteryBox_Prize"), count,
                                              localisation->GetLocalisationPlural(std::string(prizeId), count)));
    };
    if (remain > 0) {
        int32_t shown = target;
        // Truncates towards zero. With target 40, duration 2 and remain 0.5 the fraction is 1 -
        // 0.25 = 0.75, which shows 30; a target of 10 shows 10 from the first frame.
        if (target > kCountUpAbove) shown = static_cast<int32_t>(static_cast<float>(target) * (1 - remain / duration));
        showCount(shown);
        return false;
    }
    // Drops the overshoot of the last frame, so the caller can test remain for exactly zero.
    remain = 0;
    showCount(target);
    return true;
}

}  // namespace game
