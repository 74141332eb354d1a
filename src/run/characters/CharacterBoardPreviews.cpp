// The board window's life on the stage: the character steps onto its board, twitches, shows the board's powers,
// and the carpet under it runs while the window is open.
#include <algorithm>

#include <fmt/format.h>

#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/characters/IntroModelController.h"
#include "run/effects/AnimateUVs.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"

namespace game {

namespace {
using eSkateboardPower = OutfitPowerManager::eSkateboardPower;

// How long a looping pickup effect plays on the character before DisableParticleSystem stops it.
constexpr float kEffectSeconds = 3;
constexpr float kTwitchWaitMin = 3;  // seconds between board twitches
constexpr float kTwitchWaitMax = 5;

VrokController* Player() {
    return VrokController::Instance().Get();
}

float TwitchWait() {
    return engine::Random::Global().Range(kTwitchWaitMin, kTwitchWaitMax);
}

IntroModelController* IntroModel() {
    const GameController* controller = GameController::Instance().Get();
    engine::SceneObject* model = controller ? controller->introModel.Get() : nullptr;
    return model ? model->FindComponentInChildren<IntroModelController>(true) : nullptr;
}

AnimateUVs* CarpetScroller(const IntroModelController* intro) {
    return intro ? intro->carpetAnimator().As<AnimateUVs>().Get() : nullptr;
}
}  // namespace

// --- The character on its board ---------------------------------------------------------------------------------

void Character::InvokeSkateboardIn() {
    // PlayActionAnimation only acts while m_DefaultIdle is playing and queues that same clip
    // afterwards, so the idle has to change to the board's cycle or the twitches would never
    // start.
    m_DefaultIdle = "BoardCycle";
    if (VrokController* player = Player()) {
        player->PlayAnimationInstant("BoardTransitionIn");
        player->PlayAnimationQueued("BoardCycle");
    }
    const int32_t wait = engine::Random::Global().Range(3, 5);  // 3 or 4 whole seconds
    ExtensionMethods::InvokeBK(*this, "Skateboard_Twitch", static_cast<float>(wait));
}

// Keeps itself going: both paths schedule the next call, so a moment when another clip is playing
// only skips one twitch and does not end the series.
void Character::Skateboard_Twitch() {
    VrokController* player = Player();
    if (player && player->IsAnimationPlaying("BoardCycle")) {
        const std::string twitch = m_SkateboardTwitchAnimations.Next();
        PlayActionAnimation(twitch);
        // The clip's own length is added to the wait, so the pause is counted from the end of the
        // twitch: a clip of 1 second and a wait of 4 give the next call after 5 seconds.
        ExtensionMethods::InvokeBK(*this, "Skateboard_Twitch", player->AnimationTime(twitch) + TwitchWait());
        return;
    }
    ExtensionMethods::InvokeBK(*this, "Skateboard_Twitch", TwitchWait());
}

// Plays the clip and effect of one board power. A given item names the power itself; without one
// the name is built from the centred board and the index, so index 2 on board "X" looks up
// "X_Upgrade2". A name without a power changes nothing. The preview flag matters to the trail
// alone.
void Character::DisplaySkateboardPower(int32_t upgradeIndex, const StoreItemPtr& storeItem, bool preview) {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    std::string name;
    if (storeItem) {
        name = storeItem->Name.value_or("");
    } else if (m_CurrentSkateboardItem) {
        name = fmt::format("{}_Upgrade{}", m_CurrentSkateboardItem->Name.value_or(""), upgradeIndex);
    }
    const OutfitPowerManager::SkateboardPower* power = powers ? powers->GetSkateboardPower(name) : nullptr;
    if (!power) return;
    const std::string clip = fmt::format("Board{}", engine::EnumToString(power->m_PowerType));
    VrokController* player = Player();
    if (player) {
        player->PlayAnimation(clip);
        player->PlayAnimationQueued("BoardCycle");
    }
    // Previews that still wait for their timed end are ended now, so an old timer cannot cut short
    // what the new power starts.
    EndTrailPreview();
    EndGrindPreview();
    const float clipLength = player ? player->AnimationTime(clip) : 0;
    CharacterManager* characters = CharacterManager::Instance().Get();
    const PickupManager* pickups = PickupManager::Instance().Get();

    switch (power->m_PowerType) {
        case eSkateboardPower::TrailEffect: {
            engine::ParticleSystem* trail = player ? player->TrailEmitter().Get() : nullptr;
            if (!trail || !trail->IsPlaying()) {
                // Only a preview gets a timed end. The trail of an upgrade just bought, shown with
                // preview false, keeps running.
                if (preview) ExtensionMethods::InvokeBK(*this, "SkateboardTrailPreview", clipLength);
                if (characters) characters->AttachSkateboardTrail(power->m_Particles);
                if (player && player->TrailEmitter()) player->TrailEmitter()->Play();
            } else {
                ExtensionMethods::CancelInvokeBK(*this, "SkateboardTrailPreview");
            }
            break;
        }
        case eSkateboardPower::Magnet:
            SetParticleSystem(pickups ? pickups->GetPickupLoopingEffect("Pickup_Magnet") : nullptr);
            break;
        case eSkateboardPower::Invincibility:
            SetParticleSystem(pickups ? pickups->GetPickupLoopingEffect("Pickup_Invincibility") : nullptr);
            break;
        case eSkateboardPower::ComboMultiplier:
        case eSkateboardPower::GrindRecharging:
            if (engine::Animation* rail = m_GrindRailPower.Get()) {
                rail->GetSceneObject().SetActive(true);
                std::string character(characters ? characters->CharacterName() : std::string_view("Vrok"));
                // The monkey has no rail clip name of its own here and borrows Vrok's, which is
                // also the fallback without a CharacterManager.
                if (character == "Monkey") character = "Vrok";
                rail->Play(fmt::format("{}_BoardGrindrail", character));
            }
            // The rail is hidden again once the board clip has run; the case then falls through
            // because these powers also refresh the board's upgrade state.
            ExtensionMethods::InvokeBK(*this, "GrindrailPreview", clipLength);
            [[fallthrough]];
        case eSkateboardPower::SpeedBoost:
        case eSkateboardPower::CoinMultiplier:
            if (powers && characters && m_CurrentSkateboardItem) {
                const std::string board = m_CurrentSkateboardItem->Name.value_or("");
                const bool upgraded = OutfitPowerManager::Instance()->RegisterSkateboard(board);
                characters->ChangeSkateboardUpgrade(board, upgraded);
            }
            break;
        default:
            break;
    }
    // Reached after every case, but it acts only while m_activeParticleSystem holds an effect, as
    // the pickup powers above set it.
    ActivateParticleSystem();
}

void Character::SkateboardPreviewCallback() {
    DisplaySkateboardPower(UpgradeIndex(), nullptr, true);
}

// --- Previews and effects ---------------------------------------------------------------------------------------

void Character::SkateboardTrailPreview() {
    // This is the end of a trail preview, run by the timer or early by EndTrailPreview: the
    // emitter stops before its trail is taken off the board.
    VrokController* player = Player();
    if (!player || !player->TrailEmitter()) return;
    player->TrailEmitter()->Stop();
    if (CharacterManager* characters = CharacterManager::Instance().Get()) characters->RemoveSkateboardTrail();
}

void Character::GrindrailPreview() {
    if (engine::Animation* rail = m_GrindRailPower.Get()) rail->GetSceneObject().SetActive(false);
}

void Character::EndTrailPreview() {
    // A pending timer is the sign of a preview. A trail without one, such as that of an owned
    // upgrade, is left running.
    if (!ExtensionMethods::CheckInvokeBK(*this, "SkateboardTrailPreview")) return;
    ExtensionMethods::CancelInvokeBK(*this, "SkateboardTrailPreview");
    SkateboardTrailPreview();
}

void Character::EndGrindPreview() {
    if (!ExtensionMethods::CheckInvokeBK(*this, "GrindrailPreview")) return;
    GrindrailPreview();
    ExtensionMethods::CancelInvokeBK(*this, "GrindrailPreview");
}

// Delayed start for the trail that DoSkateboardUpgrade attaches to the board.
void Character::InvokeSkateboardEffect() {
    VrokController* player = Player();
    if (player && player->TrailEmitter()) player->TrailEmitter()->Play();
}

// Swaps the held effect. The old timer must go with the old effect: with Magnet shown at 0 seconds
// and Invincibility at 2, it would otherwise stop the new effect at 3 instead of 5. A null effect
// just clears the slot.
void Character::SetParticleSystem(engine::Ref<engine::ParticleSystem> p) {
    if (engine::ParticleSystem* active = m_activeParticleSystem.Get()) {
        ExtensionMethods::CancelInvokeBK(*this, "DisableParticleSystem");
        active->Stop();
    }
    m_activeParticleSystem = p;
}

void Character::ActivateParticleSystem() {
    engine::ParticleSystem* active = m_activeParticleSystem.Get();
    if (!active) return;
    active->Play();
    ExtensionMethods::InvokeBK(*this, "DisableParticleSystem", kEffectSeconds);
}

void Character::DisableParticleSystem() {
    if (engine::ParticleSystem* active = m_activeParticleSystem.Get()) active->Stop();
    m_activeParticleSystem = {};
}

// --- The carpet -------------------------------------------------------------------------------------------------

void Character::SetCarpetSpeed(float speed) {
    if (AnimateUVs* scroller = CarpetScroller(IntroModel())) scroller->speed = glm::vec2(0, speed);
}

// Moves pCurrrentCarpetTime, the share of full speed from 0 to 1, towards one end and sets the
// speed from it each frame. The share outlives the task, so a change of direction starts from the
// present speed: reversed at 0.4, the carpet slows from 0.6 and stops after 0.4 seconds. Speeding
// up needs the intro model with its carpet; slowing down does not, so the share can still return
// to 0 without them.
engine::Task Character::CarpetTask(bool up) {
    if (up) {
        const IntroModelController* intro = IntroModel();
        if (!intro || !intro->DorikCarpetPosition() || !CarpetScroller(intro)) co_return;
    }
    while (up ? pCurrrentCarpetTime < 1 : pCurrrentCarpetTime > 0) {
        const float step = engine::Time::Delta() / pCarpetTransitionTime;
        // The clamp lands exactly on 0 or 1, which ends the loop after the final speed has been
        // set.
        pCurrrentCarpetTime = std::clamp(pCurrrentCarpetTime + (up ? step : -step), 0.0f, 1.0f);
        SetCarpetSpeed(pCarpetSpeed * pCurrrentCarpetTime);
        co_yield engine::EndOfFrame;
    }
}

void Character::StartCarpet(bool up) {
    // Two running tasks would pull the shared share in opposite directions, so the old one stops
    // first.
    StopTask(pCarpetAnimation);
    pCarpetAnimation = StartTask(CarpetTask(up), up ? "_CarpetSpeedUp" : "_CarpetSpeedDown");
}

void Character::_CarpetSpeedUp() {
    StartCarpet(true);
}

void Character::_CarpetSpeedDown() {
    StartCarpet(false);
}

void Character::_CarpetStop() {
    // Stopping is a slowdown too, not a sudden halt.
    StartCarpet(false);
}

}  // namespace game
