#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/containers/OrderedMap.h"
#include "engine/math/AnimationCurve.h"

namespace game {

enum class ePickups : int32_t;

/// Rations special pickups (letters, mystery boxes, tokens, gift dice): a slot on the track asks which of its
/// candidates may appear there, and the answer follows per-kind distance intervals, a global interval, per-run and
/// per-day caps, random appearance counts per run and the state of the daily word, the token hunt and social login.
/// The counters survive runs and sessions under "PickupData" and "PickupData:" + identifier.
class PlaceholderPickupMgr final : public SingletonComponent<PlaceholderPickupMgr> {
    DESCRIBED(PlaceholderPickupMgr);

public:
    /// Show nothing in the slot.
    static constexpr int32_t kDontUseFallbackPickup = -2;
    /// Show the slot's fallback.
    static constexpr int32_t kUseFallbackPickup = -1;
    static constexpr std::string_view kPrefKey = "PickupData";

    /// The global settings, authored on the pickup manager.
    struct Data {
        DESCRIBED_RECORD(Data);

    public:
        /// The least distance between two special pickups that obey the global interval, metres.
        float globalMinimumPickupInterval = 0;
    };

    /// The rationing rules of one kind, held by its pickup definition.
    struct PickupData {
        DESCRIBED_RECORD(PickupData);

    public:
        std::string identifier;
        ePickups type{};
        /// Slots name their candidates by this path.
        std::string modelPath;
        int32_t minDistance = 0;  // run metres
        /// Appearances per run, drawn at each run start from min (inclusive) to max (exclusive); min -1: unlimited.
        int32_t appearancesPerRunMin = -1;
        int32_t appearancesPerRunMax = -1;
        /// Below 1: no cap.
        int32_t maxPickupsPerRun = -1;
        int32_t maxPickupsPerDay = -1;
        bool isIntervalPausedWhenPickupActive = false;
        bool unaffectedByGlobalInterval = false;
        int32_t maxInterval = 0;  // metres between appearances
        int32_t intervalDailyPickupCount = 0;
        /// Factor on `maxInterval` over the fraction of today's collections.
        engine::AnimationCurve intervalCurve;

        /// The kind's interval after `pickupsToday` collections today, metres.
        float EvaluateFrequency(int32_t pickupsToday) const;
    };

    /// The run-time state of one rationed kind.
    struct Pickup {
        std::string editorName;
        PickupData data;
        /// Run metres since the kind was last placed; negative while that placement lies ahead.
        float intervalDistance = 0;
        int32_t pickupsThisRun = 0;
        int32_t pickupsToday = 0;
        /// The run distance at which the interval was paused; paused while above 0.
        float pausedDistance = 0;
        /// -1: unlimited.
        int32_t appearancesRemaining = -1;

        bool hasAppearancesRemaining() const { return appearancesRemaining > 0 || appearancesRemaining == -1; }
        bool IsPaused() const { return pausedDistance > 0; }
        std::string prefKey() const { return std::string(kPrefKey) + ":" + data.identifier; }
        /// A collection (true) or the end of the kind's power (false).
        void OnStateChange(bool state);
        /// The kind is placed at run distance `distance`.
        void OnPlace(float distance);
    };

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    /// The pickup manager's start-up: settings, the records, the stored counters.
    void Initialise(const Data& settings, const std::vector<PickupData>& records);
    void AddPickupData(const PickupData& record);
    /// The index of the candidate chosen for a slot at run distance `slotDistance`, or `kUseFallbackPickup`, or
    /// `kDontUseFallbackPickup`; a choice is booked.
    int32_t SelectAndPlaceInTrack(float slotDistance, const std::vector<std::string>& candidateModels,
                                  bool ignoreGlobalInterval);
    /// Sets the per-run cap of the first rationed kind of `kind`.
    void OverrideMaxPickups(ePickups kind, int32_t maxPickups);

    void Save();
    void Load();
    void ResetRun();
    /// True when a new day began since the counters' day; today's counts are then cleared.
    bool CheckForNewDay();
    /// Whole days from 1 January of year 1 to the device's local date and time.
    int32_t GetDayNow() const;

    const Data& data() const { return m_Data; }
    const std::vector<std::unique_ptr<Pickup>>& pickupList() const { return m_PickupList; }
    /// The kind of a model path, or null.
    Pickup* FindPickup(std::string_view modelPath) const;
    int32_t pickupDay() const { return m_PickupDay; }
    float globalPickupInterval() const { return m_GlobalPickupInterval; }

private:
    int32_t SelectPickup(float slotDistance, float playerDistance, const std::vector<std::string>& candidateModels,
                         bool ignoreGlobalInterval);
    bool IsEligible(const Pickup& kind, float slotDistance, float playerDistance, bool ignoreGlobalInterval) const;
    void SubscribeToGameFlow();
    void UnsubscribeFromGameFlow();

    Data m_Data;
    /// Model path to its kind; a path belongs to one kind.
    engine::OrderedMap<std::string, Pickup*> m_PickupModelDict;
    int32_t m_PickupDay = 0;
    float m_GlobalPickupInterval = 0;  // run metres
    std::vector<std::unique_ptr<Pickup>> m_PickupList;
    std::vector<std::pair<ePickups, uint64_t>> m_PickupHandlers;
    uint64_t m_DidExitStateHandler = 0;
    uint64_t m_EndlessWillBeResetHandler = 0;
};

}  // namespace game
