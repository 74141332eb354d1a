#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/DateTimeProperty.h"
#include "core/singleton/SingletonComponent.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "store/core/StoreItemPtr.h"
#include "ui/localisation/LocalisationEnum.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
namespace game::TamNetClient::Store::Core {
class StoreItem;
}

namespace game {

/// One week of the hunt: its token target and its prize.
struct WeeklyHuntData {
    DESCRIBED_RECORD(WeeklyHuntData);

public:
    /// The prize kind, also the text key of its name.
    std::string m_Id = "_Platform";
    int32_t m_tokenQuantity = 20;
    std::string m_atlasSprite;
    int32_t m_rewardQuantity = 5;
    /// The grand-prize product while this week is current, when not empty.
    std::string m_RewardProductOverride;
};

/// The hunt's grand prize: a store product with its picture and texts.
struct ScoopPrizeData {
    DESCRIBED_RECORD(ScoopPrizeData);

public:
    /// The first id's text, formatted with the support ids' texts.
    std::string AvailableString() const;
    std::string UnlockedString() const;

    std::string ItemName;
    std::shared_ptr<engine::Image> DisplaySprite;
    std::string ProductCategory;
    bool IsOutfit = true;
    LocalisationEnum m_AvailableLocalization{};
    LocalisationEnum m_UnlockedLocalization{};
    std::vector<LocalisationEnum> m_AvailableSupportStrings;
    std::vector<LocalisationEnum> m_UnlockedSupportStrings;
};

/// The three-week token hunt: tokens picked up in runs count towards the current week's target and prize and
/// towards an overall total that wins a store product. Keeps the calendar, the stored counters and the prize rules.
class WeeklyHuntManager final : public SingletonComponent<WeeklyHuntManager> {
    DESCRIBED(WeeklyHuntManager);

public:
    using StoreItem = TamNetClient::Store::Core::StoreItem;

    static constexpr int32_t kMaxWeeks = 3;
    static constexpr std::string_view kStartKey = "HuntStart";
    static constexpr std::string_view kOverallKey = "HuntOverall";
    static constexpr std::string_view kHudCounterLabel = "ManagedLabel Tokens";
    static constexpr int32_t kInstantCompleteSlot = 21;

    WeeklyHuntManager();
    void OnStarted() override;

    int32_t GetCurrentWeek() const;
    bool IsComplete() const;
    bool AreAllWeeksDone() const;
    int32_t GetTarget(int32_t week) const;
    int32_t GetCounter(int32_t weekIdx) const;
    std::string GetPrizeImage(int32_t i) const;
    std::string GetPrizeName(int32_t i) const;
    int32_t GetPrizeQuantity(int32_t week) const;
    /// The record of the current week, or of the last after the hunt; none without records.
    const WeeklyHuntData* GetCurrentHuntPrize() const;
    /// Counts one token picked up in a run.
    void TokenCollected();
    /// Grants the current week's prize and clears the waiting flag.
    void CollectPrize();
    bool WaitingToAwardPrize() const { return _huntPrizeEarned; }
    bool IsOverallComplete() const;
    std::optional<std::string> GetCurrentRewardProductName() const;
    /// The grand-prize store item, looked up once.
    StoreItemPtr RewardProduct();
    bool WaitingToAwardOverallPrize();
    bool CanUpsellReward();
    /// Gives the product and wears what it references on the selected character.
    void EquipReward(const StoreItemPtr& item);
    /// The time left of a week (1 to 3), or of the whole hunt for -1.
    std::string GetTimeLeftAsString(int32_t week) const;

    std::optional<std::string> CelebrityScoopRewardProductName() const;
    std::optional<std::string> CelebrityScoopRewardProductCategory() const;
    std::shared_ptr<engine::Image> CelebrityScoopDisplaySprite() const;
    bool CelebrityScoopPrizeIsOutfit() const;
    std::optional<std::string> PrizeAvailableString() const;
    std::optional<std::string> PrizeUnlockedString() const;
    std::optional<std::string> PrizeOfferString() const;
    const DateTimeProperty& HuntStartDate() const { return HuntStartDateWorld; }

    // Authored.
    DateTimeProperty HuntStartDateWorld;
    DateTimeProperty HuntStartDateChina;
    int32_t WeeklyHuntDurationDays = 7;
    int32_t WeeklyHuntGrandPrizeTokenQuantity = 30;
    std::vector<WeeklyHuntData> m_huntData;
    std::vector<int32_t> AdditionalDiscountIDs;
    std::shared_ptr<ScoopPrizeData> m_ScoopPrize;

    // Run-time.
    int32_t _week = 1;
    std::array<int32_t, kMaxWeeks> _counter{};
    int32_t overallCount = 0;
    engine::Ref<engine::Label> _hudCounterLabel;
    bool _huntPrizeEarned = false;
    StoreItemPtr _rewardProduct;
    bool MenuActive = false;

private:
    /// The record of a week counted from 1, or none.
    const WeeklyHuntData* Week(int32_t week) const;
    void SetupHudCounter();
    void UpdateHudLabel();
    void InstantCompleteWeek();
    /// Local date and time now, as a plain calendar value.
    static engine::DateTime LocalNow();
};

}  // namespace game
