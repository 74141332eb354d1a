/*
 * Runs timed powers from start to end. AddPickup creates or renews a handler and tells the player;
 * OnFrame counts each handler down through its active time and then its cooldown, and Process
 * takes the finished one off the list. Finish silences a power, Destroy adds the bar's exit, and
 * the end message goes out once, either from EndTime or from Process. Messages can change
 * m_PickupList, so walks that send them go over a copy.
 */
#include <algorithm>
#include <cmath>

#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/time/Time.h"
#include "engine/widgets/Tween.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupBar.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
constexpr std::string_view kCallbackPrefix = "PickupCallback_";
constexpr std::string_view kDoneSkateboardTutorial = "DoneSkateboardTutorial";
/// Seconds before its end in which a power's sound fades out.
constexpr float kSoundFadeTime = 1;

std::string CallbackName(ePickups kind) {
    if (kind == ePickups::None) return {};
    return std::string(kCallbackPrefix) + engine::EnumToString(kind);
}
}  // namespace

// Takes the source's present volume as the level from which UpdateHandler later fades.
void PickupManager::PickupHandler::SoundEffect(engine::Ref<engine::AudioSource> source) {
    m_SoundEffect = source;
    if (engine::AudioSource* live = source.Get()) m_Volume = live->GetVolume();
}

float PickupManager::PickupHandler::Progress() const {
    // A power of no length has no progress to show, rather than 0 x infinity.
    const float progress = m_TimeLeft * m_OOMaxTime;
    return std::isfinite(progress) ? progress : 0;
}

void PickupManager::PickupHandler::Reset(float time) {
    m_TimeLeft = time;
    m_OOMaxTime = 1.0f / time;
}

// The bar is rescaled only when the sum passes the old maximum. With 4 of 10 seconds left, adding
// 3 shows 7/10; adding 8 makes 12 the new maximum and the bar full.
void PickupManager::PickupHandler::AddTime(float time) {
    m_TimeLeft += time;
    if (m_TimeLeft > m_MaxTime) {
        m_MaxTime = m_TimeLeft;
        m_OOMaxTime = 1.0f / m_MaxTime;
    }
}

// The fraction is of the full length, not of what is left, and the result is capped: 8 of 10
// seconds plus 0.5 gives 10, not 13.
void PickupManager::PickupHandler::ExtraTime(float fraction) {
    m_TimeLeft = std::min(m_MaxTime, m_TimeLeft + m_MaxTime * fraction);
}

// Leaves a sliver of time so that a coming UpdateHandler crosses zero and runs the normal ending:
// 0.008 left minus a 0.016 frame. Zero itself would skip the active branch, and a power without
// cooldown would then never leave the list.
void PickupManager::PickupHandler::End() {
    m_TimeLeft = engine::Time::Delta() * 0.5f;
}

// UpdateHandler holds the active time while m_Paused is set; a cooldown runs on regardless.
void PickupManager::PickupHandler::Pause(bool paused) {
    m_Paused = paused;
    engine::AudioSource* source = m_SoundEffect.Get();
    engine::ParticleSystem* effect = m_EffectLooping.Get();
    if (paused) {
        if (source && source->IsPlaying()) source->Pause();
        if (effect) effect->Stop();
    } else {
        if (source) source->Play();
        if (effect) effect->Play();
    }
}

// A power in its cooldown is still in the list and is found too, which lets AddPickup renew it
// instead of adding a second handler of that kind.
std::shared_ptr<PickupManager::PickupHandler> PickupManager::GetActivePickupHandler(ePickups kind) const {
    for (const auto& handler : m_PickupList) {
        if (handler->m_Pickup == kind) return handler;
    }
    return nullptr;
}

bool PickupManager::PickupPaused(ePickups kind) const {
    for (auto it = m_PickupList.rbegin(); it != m_PickupList.rend(); ++it) {
        if ((*it)->m_Pickup == kind) return (*it)->m_Paused;
    }
    return false;
}

std::shared_ptr<PickupManager::PickupHandler> PickupManager::AddPickup(ePickups kind, engine::Ref<PickupBase> base,
                                                                       float time, bool addTime, float cooldown) {
    std::shared_ptr<PickupHandler> handler = GetActivePickupHandler(kind);
    if (kind == ePickups::Skateboard) {
        // The outfit scales the cooldown: 10 seconds with a factor of 0.5 become 5. Without a
        // manager it stays as passed.
        if (const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get())
            cooldown *= powers->SkateboardCooldownPower();
    }
    if (handler) {
        if (addTime) {
            handler->AddTime(time);
        } else {
            handler->Reset(time);
        }
        // A handler restarted in its cooldown had its end message sent already; it needs one again.
        handler->m_Callback = CallbackName(kind);
    } else {
        m_PickupBits |= Bit(kind);
        handler = std::make_shared<PickupHandler>();
        handler->m_Pickup = kind;
        handler->m_ParentObject = base;
        handler->m_TimeLeft = time;
        handler->m_MaxTime = time;
        handler->m_OOMaxTime = 1.0f / time;
        handler->m_Cooldown = cooldown;
        handler->m_Callback = CallbackName(kind);
        if (UI* ui = UI::Instance().Get())
            handler->m_PickupBar = engine::Ref<PickupBar>(ui->CreatePickupBar(kind, time));
        m_PickupList.push_back(handler);
    }
    // The same message name marks both start and end; the flag is true here and false when the
    // power ends.
    if (kind != ePickups::None) SendToPlayer(CallbackName(kind), true);
    return handler;
}

// Only shortens the time left. The sound, bar and end message are dealt with when OnFrame next
// reaches the handler.
void PickupManager::EndPickup(ePickups kind, bool playCallback) {
    for (auto it = m_PickupList.rbegin(); it != m_PickupList.rend(); ++it) {
        if ((*it)->m_Pickup == kind) {
            (*it)->End();
            return;
        }
    }
}

void PickupManager::PausePickup(ePickups kind, bool paused) {
    for (auto it = m_PickupList.rbegin(); it != m_PickupList.rend(); ++it) {
        if ((*it)->m_Pickup == kind) {
            (*it)->Pause(paused);
            return;
        }
    }
}

void PickupManager::PausePickups(bool paused) {
    const auto handlers = m_PickupList;
    for (const auto& handler : handlers) handler->Pause(paused);
}

// Ends powers at once instead of waiting for OnFrame. The cooldown is stopped first, then Destroy
// keeps the end message so that Process can send it.
void PickupManager::ClearPickups() {
    // The end messages may start or end powers; walk what was running when the clear began.
    const auto handlers = m_PickupList;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        if (std::find(m_PickupList.begin(), m_PickupList.end(), *it) == m_PickupList.end()) continue;
        (*it)->StopCooldown();
        Destroy(**it, true);
        Process(*it);
    }
    m_PickupBits = 0;
}

void PickupManager::OnFrame() {
    const GameController* controller = GameController::Instance().Get();
    const auto state = controller ? controller->state() : GameController::State::Null;
    const VrokController* player = VrokController::Instance().Get();
    const bool running = player ? player->GameRunning() : state == GameController::State::Endless;
    if (!running && state != GameController::State::Intro) return;

    // Stays up through both the power walk and GatherCollectables, since either may lead to
    // pickups being registered or released.
    m_IsUpdatingPickups = true;
    // Messages may add or end powers while the walk goes on; walk what ran when it began.
    m_HandlerSnapshot.assign(m_PickupList.begin(), m_PickupList.end());
    for (auto it = m_HandlerSnapshot.rbegin(); it != m_HandlerSnapshot.rend(); ++it) {
        if (std::find(m_PickupList.begin(), m_PickupList.end(), *it) == m_PickupList.end()) continue;
        if (UpdateHandler(**it)) continue;
        Process(*it);
        if (HUDEndlessPage* hud = HUDEndlessPage::Instance().Get()) hud->UpdatePickups();
    }
    // Drops the shared pointers so that ended handlers are not kept alive until the next frame.
    m_HandlerSnapshot.clear();
    GatherCollectables();
    m_IsUpdatingPickups = false;
    ApplyDeferred();
}

// Returns false when the handler is finished and the caller must pass it to Process, true while it
// has to stay in the list.
bool PickupManager::UpdateHandler(PickupHandler& handler) {
    const float delta = engine::Time::Delta();
    if (handler.m_TimeLeft > 0) {
        engine::AudioSource* source = handler.m_SoundEffect.Get();
        // The pickup clip has run out, so the source moves on to the loop. The reference is reset
        // afterwards, which makes the swap happen once.
        if (handler.m_LoopigSound && source && !source->IsPlaying()) {
            source->SetPitch(1);
            source->SetLoop(true);
            handler.m_Volume = handler.m_LoopVolume;
            source->SetVolume(handler.m_LoopVolume);
            source->SetClip(handler.m_LoopigSound);
            source->Play();
            handler.m_LoopigSound.reset();
        }
        if (!handler.m_Paused) handler.m_TimeLeft -= delta;
        if (PickupBar* bar = handler.m_PickupBar.Get()) bar->progress(handler.Progress());
        if (source) {
            // Falls by one per second, so a sound at volume 1 reaches silence just as the time
            // runs out.
            if (handler.m_TimeLeft <= kSoundFadeTime) handler.m_Volume -= delta;
            // Scaling by game speed quietens the sound in slow motion and mutes it at scale 0,
            // without touching the stored volume.
            source->SetVolume(handler.m_Volume * engine::Time::Scale());
        }
        if (handler.m_TimeLeft <= 0) return EndTime(handler);
        return true;
    }
    if (handler.m_Cooldown > 0) {
        handler.m_Cooldown -= delta;
        if (handler.m_Cooldown <= 0) {
            Destroy(handler, false);
            if (handler.m_Pickup == ePickups::Skateboard) {
                bool done = false;
                if (!SaveStore::Get(kDoneSkateboardTutorial, done) || !done) ShowSkateboardTutorial();
            }
            return false;
        }
    }
    return true;
}

// Without a cooldown the power is torn down here and Process sends its message. With one, the
// message goes out now and the handler stays until UpdateHandler has counted the cooldown down.
bool PickupManager::EndTime(PickupHandler& handler) {
    if (handler.m_Cooldown <= 0) {
        Destroy(handler, true);
        return false;
    }
    handler.m_TimeLeft = 0;
    if (PickupBar* bar = handler.m_PickupBar.Get()) bar->progress(0);
    Finish(handler, true);
    SendToPlayer(handler.m_Callback, false);
    // An empty callback tells Process that the end message was already sent.
    handler.m_Callback.clear();
    if (PickupBar* bar = handler.m_PickupBar.Get()) {
        if (engine::Tween* fade = bar->tweenAlpha.Get()) fade->PlayForward();
    }
    return true;
}

// Runs twice for a power with a cooldown, from EndTime and again from Destroy, so each step must
// bear repeating.
void PickupManager::Finish(PickupHandler& handler, bool keepMessage) {
    if (!keepMessage) handler.m_Callback.clear();
    if (handler.m_Pickup == ePickups::CoinMultiplier) CoinGlow(false);
    if (engine::AudioSource* source = handler.m_SoundEffect.Get()) source->Stop();
    if (engine::ParticleSystem* effect = handler.m_EffectLooping.Get()) effect->Stop();
}

void PickupManager::Destroy(PickupHandler& handler, bool keepMessage) {
    Finish(handler, keepMessage);
    if (PickupBar* bar = handler.m_PickupBar.Get()) {
        if (engine::Tween* slide = bar->tweenPosition.Get()) {
            // The slide outlasts this call and the bar may be gone when it finishes, so the
            // callback holds a weak reference and checks it.
            engine::Ref<PickupBar> weakBar(bar);
            slide->SetOnFinished([weakBar] {
                HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
                if (hud && weakBar) {
                    hud->PickupBarOutComplete();
                } else if (PickupBar* returned = weakBar.Get()) {
                    if (engine::Tween* tween = returned->tweenPosition.Get()) tween->ResetToBeginning();
                }
            });
            slide->PlayReverse();
        }
    }
    if (delayedSkateboardTutorial && handler.m_Pickup == ePickups::Rocket) {
        // Cleared before the call because ShowSkateboardTutorial raises it again if the player is
        // still flying.
        delayedSkateboardTutorial = false;
        ShowSkateboardTutorial();
    }
}

// The handler must be held by a copy of the list, as it is by both callers: a reference into
// m_PickupList would not survive the erase, and the kind is read after it.
void PickupManager::Process(const std::shared_ptr<PickupHandler>& handler) {
    m_PickupBits &= ~Bit(handler->m_Pickup);
    if (!handler->m_Callback.empty()) {
        // Moved out and cleared before sending, so that a ClearPickups set off by the message
        // cannot send it a second time.
        const std::string callback = std::move(handler->m_Callback);
        handler->m_Callback.clear();
        SendToPlayer(callback, false);
    }
    std::erase(m_PickupList, handler);
    OnPickupChanged(handler->m_Pickup, false);
}

// While the player flies, the panel is put off until Destroy ends the Rocket. The done setting is
// written only when it is not put off.
void PickupManager::ShowSkateboardTutorial() {
    const VrokController* player = VrokController::Instance().Get();
    const bool flying = player && player->AnimationPrefix() == VrokController::eAnimationPrefix::Wingsuit;
    if (flying) {
        delayedSkateboardTutorial = true;
        return;
    }
    if (UI* ui = UI::Instance().Get()) ui->DisplayPanel("Tutorial_Skateboard", true);
    if (User* user = User::Instance().Get()) {
        user->SetSetting(kDoneSkateboardTutorial, true);
    } else {
        SaveStore::Set(kDoneSkateboardTutorial, true);
    }
}

}  // namespace game
