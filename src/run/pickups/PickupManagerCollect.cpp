/*
 * Turns a touched pickup into its result: coins, a message to the player, or a timed power handed
 * to AddPickup, with sound, particles, mission score and achievements on the way.
 * GatherCollectables moves the trigger boxes to their transforms, then walks the static and moving
 * lists; each entry is either collected through OnPickup or pulled and animated. Registrations and
 * releases that arrive while m_IsUpdatingPickups is set wait in two pending lists, so the walked
 * lists keep their shape until ApplyDeferred runs with the flag down again.
 */
#include <algorithm>

#include "core/platform/GooglePlay.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/missions/MissionManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/audio/AudioPoolManager.h"
#include "run/pickups/CoinPickup.h"
#include "run/pickups/PickupBase.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
constexpr std::string_view kCollectPrefix = "PickupCollect_";
/// Real seconds within which a pitched pickup sound rises.
constexpr float kPitchComboWindow = 1;
// The first sound of a combo plays at 1, the second at 1.01, and the twenty-first reaches the cap
// of 1.2, where the pitch stays until the combo breaks.
constexpr float kPitchStep = 0.01f;
constexpr float kMaxPitch = 1.2f;

// The values are indexes into m_Achievements, so their order must match the order of the ids in
// that list.
enum Achievement : size_t {
    kRocketAndMagnet,
    kSkateboardAndMagnet,
    kMagnetAndCoinMultiplier,
    kTenPickups,
    kThreePowers,
    kFourPowers,
};
constexpr int32_t kTenPickupsCount = 10;

// Kinds not named here count, so a new enum value adds to the mission unless it is listed.
bool CountsForCollectPickups(ePickups kind) {
    switch (kind) {
        case ePickups::Skateboard:
        case ePickups::BoostStart:
        case ePickups::MysteryBox:
        case ePickups::LetterPickup:
        case ePickups::Token:
        case ePickups::GiftDice:
        case ePickups::Coin:
        case ePickups::CoinBag:
            return false;
        default:
            return true;
    }
}

// The opposite default to CountsForCollectPickups: a new kind is ignored until it is listed. Coins
// are left out, so they never raise the pickup counter.
bool CountsForAchievements(ePickups kind) {
    switch (kind) {
        case ePickups::Rocket:
        case ePickups::Magnet:
        case ePickups::ScoreMultiplier:
        case ePickups::CoinMultiplier:
        case ePickups::CoinJump:
        case ePickups::DoubleJump:
        case ePickups::MysteryBox:
        case ePickups::Token:
        case ePickups::Gem:
            return true;
        default:
            return false;
    }
}

std::string CollectName(ePickups kind) {
    return std::string(kCollectPrefix) + engine::EnumToString(kind);
}

// Removes each matching entry, so a target that was registered twice is gone after one call, and
// an absent one changes nothing.
template <class T>
void EraseRef(std::vector<engine::Ref<T>>& list, const T* target) {
    std::erase_if(list, [target](const engine::Ref<T>& entry) { return entry == target; });
}
}  // namespace

// The tag picks the definition, and base may be null for a power that has no scene object. The
// result is the handler of the timed power, or null when the pickup starts none. An unknown tag
// skips the rewards, but a live base is still told and hidden.
std::shared_ptr<PickupManager::PickupHandler> PickupManager::OnPickup(engine::Ref<PickupBase> base,
                                                                      std::string_view tag, bool effect) {
    std::shared_ptr<PickupHandler> handler;
    // Works by pointer distance, so the definition must lie inside m_Pickups itself; a pointer to
    // a copy would give a meaningless slot.
    const auto index = [this](const Pickup* pickup) { return static_cast<size_t>(pickup - m_Pickups.data()); };
    if (const Pickup* pickup = FindPickupFromTag(tag)) {
        const Pickup& definition = *pickup;  // the authored list does not change during a run
        const size_t slot = index(pickup);
        const ePickups kind = definition.m_Type;
        if (MissionManager* missions = MissionManager::Instance().Get()) {
            if (CountsForCollectPickups(kind))
                missions->IncrementMissionScore(Mission::EObjectiveType::k_collectPickups, 1);
            if (kind == ePickups::CointRing)
                missions->IncrementMissionScore(Mission::EObjectiveType::k_flyThroughRings, 1);
            missions->UsedPickup(kind, 1);
        }

        // For an enabled kind the pickup only sends its collect message or renews its handler; the
        // coins, sound and particles of the other branch are not repeated.
        if (IsPickupEnabled(kind)) {
            if (definition.m_Collect) {
                SendToPlayer(CollectName(kind));
            } else if (definition.m_Duration > 0) {
                handler =
                    AddPickup(kind, base, GetUpgradedDuration(definition), definition.m_AddTime, definition.m_CoolDown);
            }
        } else {
            const bool doubled = CoinMultipler();
            if (kind == ePickups::CoinMultiplier) CoinGlow(true);
            UI* ui = UI::Instance().Get();
            if (kind == ePickups::Coin && ui) ui->AddCoins(doubled ? definition.m_Value * 2 : definition.m_Value);
            if (kind == ePickups::CoinBag && ui) {
                // A negative level is read as 0, and a level past the end of the table pays
                // nothing. With a table of 10, 20, 30, level 1 gives 20 coins, or 40 while coins
                // are doubled.
                const auto level = static_cast<size_t>(std::max(0, GetPickupUpgrade(ePickups::CoinBag)));
                const int32_t coins = level < CoinBagUpgrades.size() ? CoinBagUpgrades[level] : 0;
                ui->AddCoins(doubled ? coins * 2 : coins);
            }

            engine::Ref<engine::AudioSource> sound;
            if (effect) {
                sound = PlayPickupSound(definition);
                engine::ParticleSystem* oneOff =
                    slot < m_PickupsEffects.size() ? m_PickupsEffects[slot].Get() : nullptr;
                if (oneOff) {
                    // A system still playing from the last pickup is stopped first so that Play
                    // starts it again from the beginning.
                    if (oneOff->IsPlaying()) {
                        oneOff->Stop();
                    } else {
                        oneOff->GetSceneObject().SetActive(true);
                    }
                    oneOff->Play();
                }
            }

            // A collect-type pickup with a scene object only messages the player, in the branch
            // below. Without an object, the same definition starts its power directly.
            if (definition.m_Duration > 0 && (!base || !definition.m_Collect)) {
                m_PickupBits |= Bit(kind);
                handler = AddPickup(kind, base, GetUpgradedDuration(definition), false, definition.m_CoolDown);
                // The handler takes over the source of the pickup sound. The loop clip is only
                // stored here; UpdateHandler swaps it in once the first clip has ended.
                if (definition.m_AudioLoop.m_Clip && sound && sound->IsPlaying()) {
                    handler->SoundEffect(sound);
                    handler->m_LoopigSound = definition.m_AudioLoop.m_Clip;
                    handler->m_LoopVolume = definition.m_AudioLoop.m_Volume;
                }
                // The effect lists run parallel to m_Pickups and may be shorter; a slot past their
                // end simply has no effect.
                if (slot < m_PickupsLoopingEffects.size()) {
                    if (engine::ParticleSystem* looping = m_PickupsLoopingEffects[slot].Get()) {
                        handler->m_EffectLooping = looping;
                        looping->Play();
                    }
                }
            } else if (definition.m_Collect && base) {
                SendToPlayer(CollectName(kind));
            }
        }
        // Comes after AddPickup, so the power just started is already in m_PickupList when the
        // list is counted.
        AchievementTest(kind);
        OnPickupChanged(kind, true);
    }
    if (PickupBase* live = base.Get()) {
        live->OnPickup();
        if (!live->HasBehaviour(PickupBase::DontDisableOnCollect)) live->GetSceneObject().SetActive(false);
    }
    return handler;
}

// Pitch and combo count move on even when there is no pool to play the clip. Pickups without
// m_PitchChange play at 1 and leave a running combo alone.
engine::Ref<engine::AudioSource> PickupManager::PlayPickupSound(const Pickup& pickup) {
    if (!pickup.m_AudioOnPickedUp.m_Clip) return {};
    float pitch = 1;
    if (pickup.m_PitchChange) {
        const float now = engine::Time::RealtimeSinceStartup();
        // The gap is measured from the last pitched sound, not from the start of the combo, so a
        // steady trail of coins can hold a combo for any length of time.
        if (now - m_LastPickupTime < kPitchComboWindow) {
            m_Pitch = engine::Mathf::Clamp(m_Pitch + kPitchStep, 1.0f, kMaxPitch);
            ++m_CoinCombo;
        } else {
            m_Pitch = 1;
            m_CoinCombo = 1;
        }
        pitch = m_Pitch;
        m_LastPickupTime = now;
    }
    AudioPoolManager* pool = AudioPoolManager::Instance().Get();
    if (!pool) return {};
    // A full pool drops the sound and gives none.
    return engine::Ref<engine::AudioSource>(pool->PlayClip(pickup.m_AudioOnPickedUp, pitch));
}

void PickupManager::AchievementTest(ePickups kind) {
    if (!CountsForAchievements(kind)) return;
    UI* ui = UI::Instance().Get();
    if (!ui) return;
    ui->PickupCounter(ui->PickupCounter() + 1);
    // An achievement with no id in the list, or an empty one, is passed over.
    const auto complete = [this](Achievement which) {
        if (which < m_Achievements.size() && !m_Achievements[which].empty()) {
            GooglePlay::CompleteAchievement(m_Achievements[which]);
        }
    };
    if (Boosting() && Magnet()) complete(kRocketAndMagnet);
    if (Skateboard() && Magnet()) complete(kSkateboardAndMagnet);
    if (Magnet() && CoinMultipler()) complete(kMagnetAndCoinMultiplier);
    // Equality sends this on the tenth counted pickup and not again on the eleventh.
    if (ui->PickupCounter() == kTenPickupsCount) complete(kTenPickups);
    // The list also holds powers that are in their cooldown, so those count too.
    if (m_PickupList.size() == 3) complete(kThreePowers);
    if (m_PickupList.size() == 4) complete(kFourPowers);
}

// New entries go to the front while WalkCollection runs from the back, so older pickups are
// visited first. InternalStatic chooses the list.
void PickupManager::CollectionRegisterPickup(PickupBase& base) {
    if (m_IsUpdatingPickups) {
        m_PendingRegister.emplace_back(&base);
        return;
    }
    auto& list = base.InternalStatic() ? m_ActiveCollectionStatic : m_ActiveCollection;
    list.insert(list.begin(), engine::Ref<PickupBase>(&base));
}

// Both lists are searched, so the release does not depend on what InternalStatic returns by now.
void PickupManager::CollectionReleasePickup(PickupBase& base) {
    if (m_IsUpdatingPickups) {
        // A registration deferred in the same walk is undone too, or it would outlive the release.
        EraseRef(m_PendingRegister, &base);
        m_PendingRelease.emplace_back(&base);
        return;
    }
    EraseRef(m_ActiveCollectionStatic, &base);
    EraseRef(m_ActiveCollection, &base);
}

// Must run with m_IsUpdatingPickups down, or the two calls would append to the very lists being
// looped over. Releases go first: a pickup released and then registered again in one walk ends up
// registered. References that died meanwhile are dropped.
void PickupManager::ApplyDeferred() {
    for (const engine::Ref<PickupBase>& released : m_PendingRelease) {
        if (PickupBase* base = released.Get()) CollectionReleasePickup(*base);
    }
    for (const engine::Ref<PickupBase>& registered : m_PendingRegister) {
        if (PickupBase* base = registered.Get()) CollectionRegisterPickup(*base);
    }
    m_PendingRelease.clear();
    m_PendingRegister.clear();
}

// Football mode is settled from the event current at registration; with no manager or no event it
// is off.
void PickupManager::RegisterCoin(CoinPickup& coin) {
    m_AllCoinPickups.emplace_back(&coin);
    const DailyEventManager* events = DailyEventManager::Instance().Get();
    coin.SetFootballMode(events && events->currentEvent &&
                         events->currentEvent->type == eDailyEventType::FootballCoinBonus);
}

void PickupManager::DeregisterCoin(CoinPickup& coin) {
    EraseRef(m_AllCoinPickups, &coin);
}

void PickupManager::GatherCollectables() {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const VrokController* rider = VrokController::Instance().Get();
    const bool boardJump = powers && rider && rider->UsingSkateboard() &&
                           powers->SkateboardPowerActive(OutfitPowerManager::eSkateboardPower::JumpHeight);
    const bool doubleJumpAttraction = DoubleJump() || boardJump;
    // The boxes must be moved before the walks test against them. A missing transform leaves its
    // box at the last centre.
    if (engine::Transform* centre = m_PickupCollection.Get()) m_CollisionBounds.SetCenter(centre->GetPosition());
    if (engine::Transform* centre = m_MagnetTransform.Get()) m_MagnetBounds.SetCenter(centre->GetPosition());
    if (engine::Transform* centre = m_DoubleJumpTransform.Get()) m_DoubleJumpBounds.SetCenter(centre->GetPosition());
    const VrokController* player = VrokController::Instance().Get();
    const float normalisedSpeed = player ? player->NormalisedSpeed() : 0;
    // The pull grows with the player's speed: with strengths 10 and 30, a normalised speed of 0.5
    // gives 20.
    m_MagnetStrength = engine::Mathf::Lerp(m_MagnetStrengthMin, m_MagnetStrengthMax, normalisedSpeed);
    WalkCollection(m_ActiveCollectionStatic, true, doubleJumpAttraction);
    WalkCollection(m_ActiveCollection, false, doubleJumpAttraction);
}

void PickupManager::WalkCollection(std::vector<engine::Ref<PickupBase>>& list, bool staticList,
                                   bool doubleJumpAttraction) {
    // Going backwards lets a dead entry be erased without shifting those still to be visited.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a collection may have emptied the list
        PickupBase* base = list[i].Get();
        if (!base) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (CheckForError(static_cast<int32_t>(staticList), base)) continue;
        const glm::vec3 position = base->m_Transform->GetPosition();
        if (m_CollisionBounds.Contains(position) && !base->HasBehaviour(PickupBase::IgnoredByPickup)) {
            // Read before OnPickup, which runs the pickup's own handling and may switch its object
            // off.
            const bool pulled = base->m_AttractMagnet;
            OnPickup(engine::Ref<PickupBase>(base), base->GetSceneObject().GetTag(), true);
            if (UI* ui = UI::Instance().Get(); ui && pulled) ui->AddMagnetCoins(CoinMultipler() ? 2 : 1);
            continue;
        }
        Attract(*base, doubleJumpAttraction);
        CoinPickup* coin = base->m_CoinPickup.Get();
        if (coin && (!staticList || !coin->HasBehaviour(PickupBase::NoCoinRotation))) AnimateCoin(*coin);
    }
}

// Both flags stay set once raised, so a pickup keeps coming after it leaves the box or the power
// ends. The pull aims at the centre of the collecting box, where a later walk collects it.
void PickupManager::Attract(PickupBase& base, bool doubleJumpAttraction) {
    if (base.HasBehaviour(PickupBase::IgnoredByMagnet)) return;
    const glm::vec3 position = base.m_Transform->GetPosition();
    if (Magnet() && base.m_CoinPickup && !base.m_AttractMagnet && m_MagnetBounds.Contains(position)) {
        base.m_AttractMagnet = true;
    }
    const glm::vec3 target = m_CollisionBounds.Center();
    // This pull outranks the magnet. A coin marked only by the magnet waits here and is drawn in
    // once the attraction is over.
    if (doubleJumpAttraction) {
        if (base.m_AttractDoubleJump || m_DoubleJumpBounds.Contains(position)) {
            base.m_AttractDoubleJump = true;
            base.Attract(target, m_DoubleJumpStrength);
        }
        return;
    }
    if (base.m_AttractDoubleJump) {
        base.Attract(target, m_DoubleJumpStrength);
    } else if (base.m_AttractMagnet) {
        base.Attract(target, m_MagnetStrength);
    }
}

void PickupManager::AnimateCoin(CoinPickup& coin) {
    if (engine::Transform* model = coin.coinTransform.Get()) {
        // The angle comes from time and distance alone, with no state kept per frame, so
        // neighbouring coins turn as a wave and a coin that appears late falls into step.
        const float angle = CoinPickup::rotationSpeed * engine::Time::Now() + CoinPickup::offsetFactor * coin.distance +
                            coin.localRotOffset;
        model->SetRotation(engine::Quaternions::Euler(0, angle, 0));
    }
    engine::Transform* glow = coin.glowTrans.Get();
    engine::MeshRenderer* renderer = coin.glowRenderer.Get();
    engine::Transform* camera = m_CameraTransform.Get();
    if (!glow || !renderer || !camera) return;
    const glm::vec3 away = glow->GetPosition() - camera->GetPosition();
    glow->SetRotation(engine::Quaternions::LookRotation(away));
    // Squared distances save a square root. With limits 10 and 20, a coin 15 away gives (225 -
    // 100) / 300, about 0.42, so its glow is about 0.58 of the way from the smallest to the
    // largest scale.
    const float near = m_MinCoinGlowDist * m_MinCoinGlowDist;
    const float far = m_MaxCoinGlowDistance * m_MaxCoinGlowDistance;
    const float t = engine::Mathf::Clamp01((glm::dot(away, away) - near) / (far - near));
    // From the far limit outwards t is 1 and the glow is not drawn.
    renderer->SetEnabled(t < 1);
    glow->SetLocalScale(glm::vec3(engine::Mathf::Lerp(m_MinCoinGlowScale, m_MaxCoinGlowScale, 1 - t)));
}

}  // namespace game
