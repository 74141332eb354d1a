#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Event.h"
#include "engine/scene/WorldStatic.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/ePickups.h"

namespace engine {
class AudioClip;
class AudioSource;
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class CoinPickup;
class DailyEvent;
class PickupBar;
class PickupBase;

/// Owns what a collectable does once the player touches it: the pickup definitions, the registry of live
/// collectables tested each frame against three boxes on the player (collection, magnet, double-jump attraction),
/// and the running timed powers with their bars, sounds and effects. Every start and end of a power reaches the
/// player by message: "PickupCallback_" + kind with true or false; a one-off sends "PickupCollect_" + kind.
/// PickupManager.cpp holds the set-up and queries, PickupManagerPowers.cpp the powers and their handlers,
/// PickupManagerCollect.cpp the collection and the gathering of collectables.
class PickupManager final : public SingletonComponent<PickupManager> {
    DESCRIBED(PickupManager);

public:
    static constexpr std::string_view kPickup_DoubleJump = "Pickup_DoubleJump";
    static constexpr std::string_view kPickup_CoinSmall = "Pickup_CoinSmall";
    static constexpr std::string_view kPickup_CoinMedium = "Pickup_CoinMedium";
    static constexpr std::string_view kPickup_CoinLarge = "Pickup_CoinLarge";
    static constexpr std::string_view kPickup_CoinMultiplier = "Pickup_CoinMultiplier";
    static constexpr std::string_view kPickup_Token = "Pickup_Token";
    static constexpr std::string_view kPickup_Magnet = "Pickup_Magnet";
    static constexpr std::string_view kPickup_Rocket = "Pickup_Rocket";
    static constexpr std::string_view kPickup_Candy = "Pickup_Candy";
    static constexpr std::string_view kPickup_ScoreMultiplier = "Pickup_ScoreMultiplier";
    static constexpr std::string_view kPickup_Invincibility = "Pickup_Invincibility";
    static constexpr std::string_view kPickup_CoinJump = "Pickup_CoinJump";
    static constexpr std::string_view kPickup_Skateboard = "Pickup_Skateboard";
    static constexpr std::string_view kPickup_MysteryBox = "Pickup_MysteryBox";
    static constexpr std::string_view kPickup_LetterPickup = "Pickup_LetterPickup";
    static constexpr std::string_view kPickup_BoostStart = "Pickup_BoostStart";

    /// Raised per kind with true when its power starts (or is collected again) and false once it is processed.
    using PickupStateChanged = engine::Event<ePickups, bool>;

    /// One running power.
    class PickupHandler {
    public:
        ePickups Pickup() const { return m_Pickup; }
        float Duration() const { return m_MaxTime; }
        float TimeLeft() const { return m_TimeLeft; }
        /// Time left over the maximum, for the bar.
        float Progress() const;
        engine::Ref<PickupBase> ParentObject() const { return m_ParentObject; }
        /// Takes the source and copies its current volume.
        void SoundEffect(engine::Ref<engine::AudioSource> source);

        /// Time left = `time`; the maximum stays and 1/max follows the new time.
        void Reset(float time);
        /// Time left grows by `time`; past the maximum, the maximum follows.
        void AddTime(float time);
        /// Time left grows by that fraction of the maximum, up to the maximum.
        void ExtraTime(float fraction);
        /// Ends the power on its next update.
        void End();
        /// Pausing also pauses a playing sound and stops the looping effect; resuming plays both again.
        void Pause(bool paused);
        bool IsPaused() const { return m_Paused; }
        void StopCooldown() { m_Cooldown = 0; }

        engine::Ref<engine::AudioSource> m_SoundEffect;
        std::shared_ptr<engine::AudioClip> m_LoopigSound;  ///< loop clip still to start, or none
        float m_LoopVolume = 1;
        engine::Ref<engine::ParticleSystem> m_EffectLooping;
        /// "PickupCallback_" + kind; cleared once the end message is sent.
        std::string m_Callback;
        ePickups m_Pickup = ePickups::None;
        float m_TimeLeft = 0;  // seconds
        float m_MaxTime = 0;   // seconds
        float m_OOMaxTime = 0;
        engine::Ref<PickupBar> m_PickupBar;
        bool m_Paused = false;
        engine::Ref<PickupBase> m_ParentObject;  ///< none when code started the power
        float m_Cooldown = 0;                    // seconds
        float m_Volume = 1;
    };

    /// A weighted choice of pickup model along a coin-jump arc.
    struct CoinJumpPickup {
        DESCRIBED_RECORD(CoinJumpPickup);

    public:
        std::string m_PickupPath;
        int32_t m_PickupWeight = 0;
    };

    /// The choices of one upgrade level of the coin jump.
    struct CoinJumpUpgrade {
        DESCRIBED_RECORD(CoinJumpUpgrade);

    public:
        std::vector<CoinJumpPickup> m_Pickups;
    };

    PickupManager();

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Running state of the kinds.
    bool Skateboard() const { return IsPickupEnabled(ePickups::Skateboard); }
    bool Boosting() const { return IsPickupEnabled(ePickups::Rocket); }
    bool Magnet() const { return IsPickupEnabled(ePickups::Magnet); }
    bool ScoreMultipler() const { return IsPickupEnabled(ePickups::ScoreMultiplier); }
    bool CoinMultipler() const { return IsPickupEnabled(ePickups::CoinMultiplier); }
    bool Invincibility() const { return IsPickupEnabled(ePickups::Invincibility); }
    bool CoinJump() const { return IsPickupEnabled(ePickups::CoinJump); }
    bool DoubleJump() const { return IsPickupEnabled(ePickups::DoubleJump); }
    bool IsPickupEnabled(ePickups kind) const;

    static engine::Ref<PickupManager> GetInstanceOrTemplate() { return Instance(); }
    float PlaceholderPickupSelectionRange() const { return m_PlaceholderPickupSelectionRange; }
    float PickupYOffset() const { return m_PickupYOffset; }
    static bool IsCoinPickup(std::string_view tag);

    // Definitions and effects.
    const Pickup* FindPickupFromTag(std::string_view tag) const;
    const Pickup* FindPickup(ePickups kind) const;
    const Pickup* GetPickup(ePickups kind) const { return FindPickup(kind); }
    engine::Ref<engine::ParticleSystem> GetPickupEffect(std::string_view tag) const;
    engine::Ref<engine::ParticleSystem> GetPickupLoopingEffect(std::string_view tag) const;
    const std::vector<Pickup>& Pickups() const { return m_Pickups; }

    // Durations and upgrades.
    float GetUpgradedDuration(const Pickup& pickup);
    /// -1 when no definition has the kind.
    float GetUpgradedDuration(ePickups kind);
    int32_t GetPickupUpgrade(ePickups kind);
    /// Loads the upgrade level of every kind from "Upgrade_" + its name.
    void PreparePickups();

    // Powers.
    /// The oldest running handler of the kind, or none.
    std::shared_ptr<PickupHandler> GetActivePickupHandler(ePickups kind) const;
    /// The paused flag of the newest handler of the kind; false without one.
    bool PickupPaused(ePickups kind) const;
    std::shared_ptr<PickupHandler> AddPickup(ePickups kind, engine::Ref<PickupBase> base, float time, bool addTime,
                                             float cooldown);
    /// The newest handler of the kind ends on its next update; the end message is always sent.
    void EndPickup(ePickups kind, bool playCallback);
    void PausePickup(ePickups kind, bool paused);
    void PausePickups(bool paused);
    /// Ends every power, newest first: each sends its end message once and raises its event with false.
    void ClearPickups();
    const std::vector<std::shared_ptr<PickupHandler>>& Handlers() const { return m_PickupList; }

    // Events.
    template <class T>
    void AddPickupEventDelegate(ePickups kind, T* owner, void (T::*method)(ePickups, bool)) {
        m_OnPickupChanged[Index(kind)].Add(owner, method);
    }
    template <class T>
    void RemovePickupEventDelegate(ePickups kind, T* owner, void (T::*method)(ePickups, bool)) {
        m_OnPickupChanged[Index(kind)].Remove(owner, method);
    }
    uint64_t AddPickupEventDelegate(ePickups kind, PickupStateChanged::Function handler);
    void RemovePickupEventDelegate(ePickups kind, uint64_t handler);
    void OnPickupChanged(ePickups kind, bool began);

    // The registry of live collectables.
    void CollectionRegisterPickup(PickupBase& base);
    void CollectionReleasePickup(PickupBase& base);
    void RegisterCoin(CoinPickup& coin);
    void DeregisterCoin(CoinPickup& coin);
    const std::vector<engine::Ref<PickupBase>>& ActiveCollectionStatic() const { return m_ActiveCollectionStatic; }

    /// Grants what the definition of `tag` says, then tells the base and (unless it stays) deactivates it.
    /// Returns the handler of a power it started or extended, or none.
    std::shared_ptr<PickupHandler> OnPickup(engine::Ref<PickupBase> base, std::string_view tag, bool effect);

    // Coin jump.
    int32_t GetCoinJumpTotalWeight(int32_t level);
    /// The path of the first choice whose running weight reaches total x `pos`, or empty.
    std::string GetCoinJumpPickup(int32_t level, float pos);

    void CoinGlow(bool on);
    void SetFootballCoins(bool football);
    /// False when the base and its transform exist; otherwise logs while the budget lasts and returns true.
    bool CheckForError(int32_t caller, const PickupBase* base);
    void OnDrawGizmos();

    /// Remaining budget of error logs, per world.
    static inline engine::WorldStatic<int32_t> m_ErrorLogCountLimit{20};
    /// Capacity of each collectable list.
    static constexpr size_t kCollectionCapacity = 1024;

    // Authored.
    std::shared_ptr<engine::Material> m_CoinMaterial;
    glm::vec3 m_PickupEffectOffset{0};
    /// The global rationing settings of special pickups.
    PlaceholderPickupMgr::Data m_PlaceholderPickupMgrData;
    std::vector<Pickup> m_Pickups;
    float m_PlaceholderPickupSelectionRange = 120;  // metres
    float m_MinCoinGlowScale = 0.5f;
    float m_MaxCoinGlowScale = 1.1f;
    float m_MinCoinGlowDist = 5;       // metres
    float m_MaxCoinGlowDistance = 60;  // metres
    float m_PickupYOffset = 0.75f;     // metres
    glm::vec3 m_PickupCollectionSize{0.65f, 1.5f, 1.5f};
    engine::Ref<engine::Transform> m_PickupCollection;
    float m_MagnetStrengthMin = 50;
    float m_MagnetStrengthMax = 150;
    glm::vec3 m_MagnetSize{8, 5, 4};
    engine::Ref<engine::Transform> m_MagnetTransform;
    float m_DoubleJumpStrength = 200;
    glm::vec3 m_DoubleJumpSize{0.8f, 5, 1.5f};
    engine::Ref<engine::Transform> m_DoubleJumpTransform;
    std::vector<CoinJumpUpgrade> m_CoinJumpUpgrades;
    std::vector<int32_t> CoinBagUpgrades;
    /// The games service's achievements: rocket and magnet together, skateboard and magnet, magnet and coin
    /// multiplier, ten pickups in a run, three powers at once, four at once.
    std::vector<std::string> m_Achievements;

    // Run state.
    float m_LastPickupTime = 0;  // real seconds
    int32_t m_CoinCombo = 0;
    float m_Pitch = 1;
    bool delayedSkateboardTutorial = false;
    engine::Ref<engine::Transform> m_CameraTransform;

private:
    /// The rationing of special pickups, on a child object, fed with every rationed definition in order.
    void CreatePlaceholderPickupMgr();
    static size_t Index(ePickups kind) { return static_cast<size_t>(kind); }
    static int32_t Bit(ePickups kind) { return 1 << static_cast<int32_t>(kind); }

    // The player's object, where messages go and effects are attached.
    engine::SceneObject* PlayerObject() const;
    /// Sends the message to the player's object and everything below it.
    void SendToPlayer(const std::string& message, std::optional<bool> argument = std::nullopt) const;

    void CreateEffects();
    bool UpdateHandler(PickupHandler& handler);
    bool EndTime(PickupHandler& handler);
    void Finish(PickupHandler& handler, bool keepMessage);
    void Destroy(PickupHandler& handler, bool keepMessage);
    void Process(const std::shared_ptr<PickupHandler>& handler);
    void ShowSkateboardTutorial();
    void AchievementTest(ePickups kind);
    engine::Ref<engine::AudioSource> PlayPickupSound(const Pickup& pickup);

    void GatherCollectables();
    void WalkCollection(std::vector<engine::Ref<PickupBase>>& list, bool staticList, bool doubleJumpAttraction);
    void Attract(PickupBase& base, bool doubleJumpAttraction);
    void AnimateCoin(CoinPickup& coin);
    void ApplyDeferred();
    void OnDailyEventBegan(std::shared_ptr<DailyEvent> event);
    void OnDailyEventEnded(std::shared_ptr<DailyEvent> event);

    std::vector<std::shared_ptr<PickupHandler>> m_PickupList;
    std::vector<std::shared_ptr<PickupHandler>> m_HandlerSnapshot;
    int32_t m_PickupBits = 0;
    std::vector<int32_t> m_Upgrades;
    engine::Ref<engine::SceneObject> placeholderMgr;
    std::vector<int32_t> m_CoinJumpUpgradeCachedTotalWeight;
    std::vector<engine::Ref<engine::ParticleSystem>> m_PickupsEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> m_PickupsLoopingEffects;
    std::vector<engine::Ref<PickupBase>> m_ActiveCollection;
    std::vector<engine::Ref<PickupBase>> m_ActiveCollectionStatic;
    std::vector<engine::Ref<PickupBase>> m_PendingRegister;
    std::vector<engine::Ref<PickupBase>> m_PendingRelease;
    engine::Bounds m_CollisionBounds;
    engine::Bounds m_MagnetBounds;
    engine::Bounds m_DoubleJumpBounds;
    float m_MagnetStrength = 0;
    std::array<PickupStateChanged, kPickupKindCount> m_OnPickupChanged;
    bool m_IsUpdatingPickups = false;
    std::vector<engine::Ref<CoinPickup>> m_AllCoinPickups;
};

}  // namespace game
