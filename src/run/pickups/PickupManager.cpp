/*
 * Builds the manager's start state and answers lookups on the authored definitions. Starting
 * clears the running powers, clones the effects, hands the rationed definitions to a child object,
 * sizes the three test boxes and hooks the daily events. Lookups scan m_Pickups in authored order,
 * and the two effect lists share its indices, so a change to that list needs the effects rebuilt.
 * Upgrade levels and coin-jump totals are worked out on first request and then kept.
 */
#include "run/pickups/PickupManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/save/SaveStore.h"
#include "core/scene/Generic.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/powers/OutfitPowerManager.h"
#include "run/camera/CameraController.h"
#include "run/pickups/CoinPickup.h"
#include "run/pickups/PickupBase.h"
#include "run/player/VrokController.h"

namespace game {

// The names are data as well as labels: PreparePickups builds save keys from them, so renaming a
// kind, even to mend its spelling, loses touch with the level stored under the old name.
DESCRIBE_ENUM(ePickups, None, Vrok, Skateboard, Rocket, Magnet, ScoreMultiplier, CoinMultiplier, Invincibility,
              BoostStart, Coin, CoinJump, CoinBag, DoubleJump, CoinWitch, TrickGrind, MysteryBox, LetterPickup, Token,
              Gem, ScoreBoost, CointRing, GiftDice, _END);

DESCRIBE(Pickup, void) {
    FIELD(m_Name);
    FIELD(m_Type);
    FIELD(m_Flags);
    FIELD(m_Value);
    FIELD(m_Collect);
    FIELD(m_Duration);
    FIELD(m_UpgradeDuration);
    FIELD(m_CoolDown);
    FIELD(m_AddTime);
    FIELD(m_PlaceholderPickupData);
    FIELD(m_PitchChange);
    FIELD(m_AudioOnPickedUp);
    FIELD(m_AudioLoop);
    FIELD(m_EffectOnPickedUp);
    FIELD(m_EffectLooping);
}

DESCRIBE_NAMED(PickupManager::CoinJumpPickup, void, "PickupManager.CoinJumpPickup") {
    FIELD(m_PickupPath);
    FIELD(m_PickupWeight);
}

DESCRIBE_NAMED(PickupManager::CoinJumpUpgrade, void, "PickupManager.CoinJumpUpgrade") {
    FIELD(m_Pickups);
}

DESCRIBE(PickupManager, engine::Component) {
    FIELD(m_CoinMaterial);
    FIELD(m_PickupEffectOffset);
    FIELD(m_Pickups);
    FIELD(m_PlaceholderPickupMgrData);
    FIELD(m_PlaceholderPickupSelectionRange);
    FIELD(m_MinCoinGlowScale);
    FIELD(m_MaxCoinGlowScale);
    FIELD(m_MinCoinGlowDist);
    FIELD(m_MaxCoinGlowDistance);
    FIELD(m_PickupYOffset);
    FIELD(m_PickupCollectionSize);
    FIELD(m_PickupCollection);
    FIELD(m_MagnetStrengthMin);
    FIELD(m_MagnetStrengthMax);
    FIELD(m_MagnetSize);
    FIELD(m_MagnetTransform);
    FIELD(m_DoubleJumpStrength);
    FIELD(m_DoubleJumpSize);
    FIELD(m_DoubleJumpTransform);
    FIELD(m_CoinJumpUpgrades);
    FIELD(CoinBagUpgrades);
    FIELD(m_Achievements);
    METHOD(PreparePickups);
    METHOD(ClearPickups);
    METHOD(PausePickups);
    METHOD(CoinGlow);
    METHOD(SetFootballCoins);
    METHOD(OnDrawGizmos);
}

namespace {
constexpr float kCoinOutlineGlow = 2.5f;
constexpr float kCoinOutlinePlain = 0.8f;
}  // namespace

// Reserving up front means that these lists do not reallocate until one grows past
// kCollectionCapacity.
PickupManager::PickupManager() {
    m_ActiveCollection.reserve(kCollectionCapacity);
    m_ActiveCollectionStatic.reserve(kCollectionCapacity);
    m_PendingRegister.reserve(kCollectionCapacity);
    m_PendingRelease.reserve(kCollectionCapacity);
}

void PickupManager::CreatePlaceholderPickupMgr() {
    std::vector<PlaceholderPickupMgr::PickupData> rationed;
    for (const Pickup& pickup : m_Pickups) {
        // A definition needs both a model path and the flag to be rationed; either one alone
        // leaves it out.
        if (pickup.m_PlaceholderPickupData.modelPath.empty() || !pickup.HasFlags(Pickup::PlaceholderPickup)) continue;
        rationed.push_back(pickup.m_PlaceholderPickupData);
    }
    engine::Ref<engine::SceneObject> holder =
        engine::SceneObject::Create("PlaceholderPickupMgr", engine::Ref<engine::SceneObject>(&GetSceneObject()));
    holder->AddComponent<PlaceholderPickupMgr>()->Initialise(m_PlaceholderPickupMgrData, rationed);
}

void PickupManager::OnCreated() {
    SingletonComponent::OnCreated();
}

void PickupManager::OnStarted() {
    m_PickupBits = 0;
    CreateEffects();
    m_PickupList.clear();
    CreatePlaceholderPickupMgr();
    CoinGlow(false);
    const CameraController* cameras = CameraController::Instance().Get();
    // The controller's camera is preferred and the main camera is the fallback. With neither,
    // m_CameraTransform is left as it was.
    if (cameras && cameras->mainCameraTransform) {
        m_CameraTransform = cameras->mainCameraTransform.Get();
    } else if (engine::Camera* camera = engine::Camera::GetMain()) {
        m_CameraTransform = &camera->GetTransform();
    }
    // Extents are half sizes: the default 0.65 x 1.5 x 1.5 makes a box 1.3 m wide, 3 m high and 3
    // m deep.
    m_CollisionBounds.SetExtents(m_PickupCollectionSize);
    m_MagnetBounds.SetExtents(m_MagnetSize);
    m_DoubleJumpBounds.SetExtents(m_DoubleJumpSize);
    if (DailyEventManager* events = DailyEventManager::Instance().Get()) {
        events->OnEventBegan.Add(this, &PickupManager::OnDailyEventBegan);
        events->OnEventEnded.Add(this, &PickupManager::OnDailyEventEnded);
        // An event that began before this subscription will not be raised again, so its handler is
        // called by hand.
        if (events->currentEvent) OnDailyEventBegan(events->currentEvent);
    }
}

void PickupManager::OnDestroyed() {
    // Handlers are shared and can outlive the manager in another holder's hands; they let go of
    // their bars here.
    for (const auto& handler : m_PickupList) handler->m_PickupBar.Reset();
}

void PickupManager::CreateEffects() {
    // One slot per definition, empty where it has no effect, so that index i means the same pickup
    // in all three lists.
    m_PickupsEffects.assign(m_Pickups.size(), {});
    m_PickupsLoopingEffects.assign(m_Pickups.size(), {});
    // The effects ride on the runner's body, which rises in jumps and flights; the controller's own object only
    // follows the lanes.
    engine::Transform* carrier = nullptr;
    if (const VrokController* controller = VrokController::Instance().Get())
        carrier = controller->m_VrokTransform.Get();
    if (!carrier) {
        if (engine::SceneObject* player = PlayerObject()) carrier = &player->GetTransform();
    }
    // Works on a copy, leaving the template as authored. The result is empty when the copy holds
    // no particle system, hence the check before the offset is applied.
    const auto instantiate = [carrier](const engine::Ref<engine::SceneObject>& source) {
        engine::Ref<engine::SceneObject> copy = source->Clone();
        if (carrier) Generic::ObjectAttach(copy->GetTransform(), *carrier);
        return copy->GetComponentInChildren<engine::ParticleSystem>(true);
    };
    for (size_t i = 0; i < m_Pickups.size(); ++i) {
        const Pickup& pickup = m_Pickups[i];
        if (pickup.m_EffectOnPickedUp) {
            m_PickupsEffects[i] = instantiate(pickup.m_EffectOnPickedUp);
            // Only the one-off effect is shifted; a looping effect stays where attaching put it.
            if (m_PickupsEffects[i]) m_PickupsEffects[i]->GetTransform().Translate(m_PickupEffectOffset, true);
        }
        if (pickup.m_EffectLooping) m_PickupsLoopingEffects[i] = instantiate(pickup.m_EffectLooping);
    }
}

engine::SceneObject* PickupManager::PlayerObject() const {
    if (const VrokController* player = VrokController::Instance().Get()) return &player->GetSceneObject();
    // A scene without a player controller: the root of the object that carries the collection box's centre.
    if (!m_PickupCollection) return nullptr;
    return &m_PickupCollection->GetSceneObject().GetRoot();
}

// Without an argument the message goes out bare, which is distinct from sending false. An empty
// message is dropped, and that is what a handler's m_Callback becomes once its end message has
// gone.
void PickupManager::SendToPlayer(const std::string& message, std::optional<bool> argument) const {
    engine::SceneObject* player = PlayerObject();
    if (!player || message.empty()) return;
    if (argument) {
        player->BroadcastMessage(message, engine::Arg(*argument));
    } else {
        player->BroadcastMessage(message);
    }
}

bool PickupManager::IsPickupEnabled(ePickups kind) const {
    // Each kind owns one bit: a kind with the value 4 is tested against the mask 16. The bits must
    // fit in 32, which limits how many kinds can be added.
    return (m_PickupBits & Bit(kind)) != 0;
}

bool PickupManager::IsCoinPickup(std::string_view tag) {
    // A prefix test, so "Pickup_CoinMultiplier" and "Pickup_CoinJump" match along with the three
    // coin sizes.
    return tag.starts_with("Pickup_Coin");
}

// The first match wins. The pointer leads into m_Pickups, so it must not be kept across a change
// to that list.
const Pickup* PickupManager::FindPickupFromTag(std::string_view tag) const {
    for (const Pickup& pickup : m_Pickups) {
        if (pickup.m_Name == tag) return &pickup;
    }
    return nullptr;
}

// Several definitions may share a kind; the authored order then decides which one speaks for it.
const Pickup* PickupManager::FindPickup(ePickups kind) const {
    for (const Pickup& pickup : m_Pickups) {
        if (pickup.m_Type == kind) return &pickup;
    }
    return nullptr;
}

engine::Ref<engine::ParticleSystem> PickupManager::GetPickupEffect(std::string_view tag) const {
    // The second bound covers a call before CreateEffects has run, when the effect list is still
    // empty and the answer is none.
    for (size_t i = 0; i < m_Pickups.size() && i < m_PickupsEffects.size(); ++i) {
        if (m_Pickups[i].m_Name == tag) return m_PickupsEffects[i];
    }
    return {};
}

engine::Ref<engine::ParticleSystem> PickupManager::GetPickupLoopingEffect(std::string_view tag) const {
    for (size_t i = 0; i < m_Pickups.size() && i < m_PickupsLoopingEffects.size(); ++i) {
        if (m_Pickups[i].m_Name == tag) return m_PickupsLoopingEffects[i];
    }
    return {};
}

float PickupManager::GetUpgradedDuration(const Pickup& pickup) {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    const float outfitFactor = powers ? powers->PickupPower(pickup.m_Type) : 1.0f;
    // The outfit factor scales the upgrade part alone: 10 s with 2 s per level, level 3 and a
    // factor of 1.5 gives 10 + 6 x 1.5 = 19 s. At level 0 an outfit changes nothing.
    return pickup.m_Duration +
           (pickup.m_UpgradeDuration * static_cast<float>(GetPickupUpgrade(pickup.m_Type))) * outfitFactor;
}

float PickupManager::GetUpgradedDuration(ePickups kind) {
    const Pickup* pickup = FindPickup(kind);
    return pickup ? GetUpgradedDuration(*pickup) : -1;
}

int32_t PickupManager::GetPickupUpgrade(ePickups kind) {
    // Levels load on the first query and are then served from memory. A level saved later is not
    // seen until PreparePickups runs again.
    if (m_Upgrades.empty()) PreparePickups();
    const size_t index = Index(kind);
    return index < m_Upgrades.size() ? m_Upgrades[index] : 0;
}

void PickupManager::PreparePickups() {
    m_Upgrades.assign(kPickupKindCount, 0);
    for (size_t kind = 0; kind < kPickupKindCount; ++kind) {
        // Declared afresh for each kind, so one kind's level cannot carry over to the next. The
        // key for the magnet is "Upgrade_Magnet".
        int32_t level = 0;
        SaveStore::Get(fmt::format("Upgrade_{0}", engine::EnumToString(static_cast<ePickups>(kind))), level);
        m_Upgrades[kind] = level;
    }
}

// Keep the returned number: it is what the matching remove overload takes to find this handler.
uint64_t PickupManager::AddPickupEventDelegate(ePickups kind, PickupStateChanged::Function handler) {
    return m_OnPickupChanged[Index(kind)].Add(std::move(handler));
}

void PickupManager::RemovePickupEventDelegate(ePickups kind, uint64_t handler) {
    m_OnPickupChanged[Index(kind)].Remove(handler);
}

void PickupManager::OnPickupChanged(ePickups kind, bool began) {
    const size_t index = Index(kind);
    if (index >= m_OnPickupChanged.size() || m_OnPickupChanged[index].IsEmpty()) return;
    m_OnPickupChanged[index].Raise(kind, began);
}

int32_t PickupManager::GetCoinJumpTotalWeight(int32_t level) {
    if (level < 0 || static_cast<size_t>(level) >= m_CoinJumpUpgrades.size()) return 0;
    // A changed number of levels throws away all cached totals. Weights edited in place, with the
    // number of levels unchanged, do not refresh them.
    if (m_CoinJumpUpgradeCachedTotalWeight.size() != m_CoinJumpUpgrades.size()) {
        m_CoinJumpUpgradeCachedTotalWeight.assign(m_CoinJumpUpgrades.size(), -1);
    }
    int32_t& cached = m_CoinJumpUpgradeCachedTotalWeight[static_cast<size_t>(level)];
    // -1 marks a total not yet summed, because 0 is a real answer for a level with no choices.
    if (cached < 0) {
        cached = 0;
        for (const CoinJumpPickup& choice : m_CoinJumpUpgrades[static_cast<size_t>(level)].m_Pickups) {
            cached += choice.m_PickupWeight;
        }
    }
    return cached;
}

// With weights 50, 30 and 20 the total is 100; `pos` 0.6 asks for 60, which passes 50 and is
// reached at 80, so the second path is returned. A `pos` above 1 asks for more than the total and
// yields an empty path.
std::string PickupManager::GetCoinJumpPickup(int32_t level, float pos) {
    const auto total = static_cast<float>(GetCoinJumpTotalWeight(level));
    if (level < 0 || static_cast<size_t>(level) >= m_CoinJumpUpgrades.size()) return {};
    int32_t sum = 0;
    for (const CoinJumpPickup& choice : m_CoinJumpUpgrades[static_cast<size_t>(level)].m_Pickups) {
        // Without this skip a leading choice of weight 0 would win at `pos` 0, since 0 <= 0 holds.
        if (choice.m_PickupWeight <= 0) continue;
        sum += choice.m_PickupWeight;
        if (total * pos <= static_cast<float>(sum)) return choice.m_PickupPath;
    }
    return {};
}

void PickupManager::CoinGlow(bool on) {
    // Writes to the one authored material, not to single coins, so everything drawn with it
    // changes together.
    if (m_CoinMaterial) m_CoinMaterial->SetFloat("_Outline", on ? kCoinOutlineGlow : kCoinOutlinePlain);
}

void PickupManager::SetFootballCoins(bool football) {
    for (const engine::Ref<CoinPickup>& coin : m_AllCoinPickups) {
        // The list holds references, so a coin that no longer exists is passed over.
        if (CoinPickup* live = coin.Get()) live->SetFootballMode(football);
    }
}

void PickupManager::OnDailyEventBegan(std::shared_ptr<DailyEvent> event) {
    // A null event or one of another type puts the ordinary coin look back.
    SetFootballCoins(event && event->type == eDailyEventType::FootballCoinBonus);
}

void PickupManager::OnDailyEventEnded(std::shared_ptr<DailyEvent>) {
    SetFootballCoins(false);
}

// True means the caller must not use the base: it is null, or its m_Transform, set in
// PickupBase::OnCreated, is empty. `caller` is a number that tells the call sites apart in the
// log. Running out of budget silences the log but never changes the result.
bool PickupManager::CheckForError(int32_t caller, const PickupBase* base) {
    if (base && base->m_Transform) return false;
    int32_t& budget = *m_ErrorLogCountLimit;
    if (budget > 0) {
        if (!base) {
            engine::Log::Error("Null pickup base. caller:{}", caller);
        } else {
            engine::Log::Error("Null  lPickupBase.m_Transform: {0} Caller:{1}", base->GetName(), caller);
        }
    }
    --budget;
    return true;
}

void PickupManager::OnDrawGizmos() {
    // The drawing takes full sizes, so the half sizes are doubled.
    engine::Gizmos::DrawWireCube(m_CollisionBounds.Center(), m_CollisionBounds.Extents() * 2.0f);
    engine::Gizmos::DrawWireCube(m_MagnetBounds.Center(), m_MagnetBounds.Extents() * 2.0f);
    engine::Gizmos::DrawWireCube(m_DoubleJumpBounds.Center(), m_DoubleJumpBounds.Extents() * 2.0f);
}

}  // namespace game
