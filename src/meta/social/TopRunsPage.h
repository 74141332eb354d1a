#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/records/ColourDataRank.h"
#include "engine/scene/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "meta/social/SocialPageBase.h"

namespace game {

namespace TamNetClient::Rumblerun2::LeaderboardOverride {
class WeeklyRankedLeaderboardResponse;
class GetLastWeeksLeaderboardRankResponse;
}  // namespace TamNetClient::Rumblerun2::LeaderboardOverride
namespace TamNetClient::Leaderboards::Ranked {
class LeaderboardRank;
}

/// This week's best scores in rank brackets (Platinum, Gold, Silver, Bronze, then numbered ranks), counting down
/// to the end of the week; once a week it offers last week's results.
class TopRunsPage final : public SocialPageBase {
    DESCRIBED(TopRunsPage);

public:
    using WeeklyRankedLeaderboardResponse =
        TamNetClient::Rumblerun2::LeaderboardOverride::WeeklyRankedLeaderboardResponse;
    using LastWeek = TamNetClient::Rumblerun2::LeaderboardOverride::GetLastWeeksLeaderboardRankResponse;

    static constexpr std::string_view kWeekKey = "TopRunWeek";

    void OnEnabled() override;
    void OnConnected() override;
    void OnFrame() override;
    void _GenerateTopRunLeaderboardContent(const WeeklyRankedLeaderboardResponse& data);
    void SeeResults();
    void LeaderboardButtonPressed();

    /// The countdown text for `remaining`.
    static std::string RemainingText(const engine::TimeSpan& remaining);
    /// "Platinum" to "Bronze" for ranks 1 to 4, else none.
    static std::string_view AwardForRank(int32_t rank);
    /// The localised bracket names, built once.
    static const std::vector<std::string>& RankNames();

    ColourData m_MeRowColour{engine::Color::kWhite, engine::Color(0.33f, 0.41f, 0.8f, 1)};
    std::vector<ColourDataRank> kRankColours = std::vector<ColourDataRank>(5);
    engine::Ref<engine::SceneObject> m_HeaderTemplate;
    engine::Ref<engine::SceneObject> m_CollectButton;
    engine::Ref<engine::SceneObject> m_RemainingBar;
    engine::Ref<engine::Label> m_WeekNumberLabel;
    engine::Ref<engine::Label> m_RemainingLabel;
    float m_RepositionOffset = 0;
    engine::Ref<engine::SceneObject> m_WorldLogin;
    engine::Ref<engine::SceneObject> m_ChinaLogin;
    engine::Ref<engine::SceneObject> m_NetworkButton;

private:
    using Rank = TamNetClient::Leaderboards::Ranked::LeaderboardRank;

    void ShowRemainingBar();
    /// Asks the server for last week's result, unless the player has seen it.
    void AskForLastWeek(int32_t lastSeen);
    /// The week's number and the time left in it.
    void ShowWeek(const WeeklyRankedLeaderboardResponse& data);
    /// Bracket `k`: its header, then a row for each of its entries.
    void AddBracket(size_t k, const Rank& rank, engine::SceneObject& parent, engine::SceneObject& headerTemplate);

    engine::DateTime m_EndTime;
    int32_t m_ThisWeek = 0;
    bool m_ShowTime = false;
    std::shared_ptr<LastWeek> m_LastWeeksScore;

    static inline engine::WorldStatic<std::vector<std::string>> m_RankNames;
};

}  // namespace game
