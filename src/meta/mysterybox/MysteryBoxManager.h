#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "meta/mysterybox/MysteryBoxPrizeDistribution.h"

namespace game {

/// Owns the four prize tables of the mystery boxes, draws prizes from them and grants them. The Mini table, which
/// the daily video opens, is rebuilt from the backend's box settings, cached in the save store, or from the copy
/// shipped with the game.
class MysteryBoxManager final : public SingletonComponent<MysteryBoxManager> {
    DESCRIBED(MysteryBoxManager);

public:
    using Prize = MysteryBoxPrizeDistribution::MysteryBoxPrize;
    using PrizePtr = std::shared_ptr<Prize>;

    enum class EMysteryBoxType : int32_t { Standard, Mini, Super, Gift };

    static constexpr std::string_view kSettingsKey = "MysteryBoxSettings";
    static constexpr std::string_view kSettingsTimestampKey = "MysteryBoxSettingsTimestamp";
    static constexpr std::string_view kRewardBoxViewsKey = "RewardBoxViews";
    static constexpr std::string_view kTokenPrize = "MysteryBox_Token";
    /// Daily videos that each open a Mini box; later ones pay gems.
    static constexpr int32_t kMiniBoxVideosPerDay = 4;

    /// Normalises the four tables: Standard, Mini, Super, Gift.
    void OnStarted() override;

    /// The table of a box type; none for an unknown type.
    MysteryBoxPrizeDistribution* GetPrizesFromEnum(EMysteryBoxType type);
    /// Draws a prize of that box type: the table's own record with `quantityAwarded` set, or none.
    PrizePtr GenerateRandomPrize(EMysteryBoxType type);
    /// The index of a drawn category of the table, or -1.
    int32_t SelectCategory(const MysteryBoxPrizeDistribution& table);
    /// Scales each category's prize weights, then the category weights, to sum to 1.
    static void NormaliseProbabilities(MysteryBoxPrizeDistribution& table);
    /// Grants a drawn prize to the wallet or the inventory; none grants nothing.
    void RewardPlayerForPrize(const PrizePtr& prize);
    /// The reward of a watched daily video: a Mini box, or gems once the day's boxes are used up.
    void RewardDailyVideoAd();
    /// Rebuilds the Mini table from the stored settings, or from the shipped ones when those are newer.
    void UpdateRewardBox();
    /// The reveal model of a prize id; none for an unknown id.
    static engine::Ref<engine::SceneObject> ModelFromID(std::string_view id);

    bool CanDisplayMysteryBoxReward() const { return RewardBoxEnabled; }
    int32_t RewardBoxMax() const { return m_RewardBoxMax; }

    MysteryBoxPrizeDistribution mysteryBoxPrizes;
    MysteryBoxPrizeDistribution mysteryBoxLite;
    MysteryBoxPrizeDistribution superMysteryBox;
    MysteryBoxPrizeDistribution giftMysteryBox;
    bool RewardBoxEnabled = false;
    int32_t m_RewardBoxMax = 0;

private:
    /// One draw from one table, without the token rule.
    PrizePtr DrawFrom(MysteryBoxPrizeDistribution& table, std::string& categoryId);
    /// The current character's stored tokens and its limit.
    static int32_t CurrentTokens();
    static int32_t CurrentMaxTokens();
};

}  // namespace game
