#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Task.h"
#include "ui/screens/EndFlowPage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class AudioSource;
class Grid;
class ParticleSystem;
class SceneObject;
class Transform;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

class BlurCounter;

namespace TamNetClient {
class TamNetRequest;
namespace Rumblerun2::Leaderboard {
enum class LeaderboardType;
}
}  // namespace TamNetClient

/// The score page at the end of a run: it banks the run once (wallet, bests, statistics, challenges,
/// achievements), counts the score up, celebrates a new best, shows a row of tiles and ends on Play and Home.
/// A tap anywhere or the back key skips the step on screen.
class ScoreEndFlow final : public UISingletonScreen<ScoreEndFlow, EndFlowPage> {
    DESCRIBED(ScoreEndFlow);

public:
    enum class State { InitialIntro, Counting, HighScore, BottomTween, Complete };

    static constexpr std::string_view SCREENSHOT_NAME = "ZenoLitesShare.png";

    std::string_view m_ScreenName() const override { return "ScoreEndFlowInner"; }
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override {}
    void HideMenu() override;
    /// Skips the step on screen.
    void Next() override;
    void OnFrame() override;

    // Bound in the authored page.
    void StartCounting();
    void BottomTweenComplete();
    void PlayPressed();
    void HomePressed();
    void DoubleNowPressed();
    void StartTutorialStep() { tutorialWaitingForButtonTween = true; }
    void SharePressed() {}
    void _FacebookLogin() {}

    /// Stores `newScore` under `name` when it beats the stored value (missing is 0); whether it stored.
    static bool CheckBests(std::string_view name, int32_t newScore);
    /// Adds the score's submission to `leaderboardRequests`, reports it to the games service, and keeps it as a
    /// best when it is one.
    static bool CheckBestsAndSubmitToServer(
        TamNetClient::Rumblerun2::Leaderboard::LeaderboardType leaderboardType, int32_t score,
        std::vector<std::shared_ptr<TamNetClient::TamNetRequest>>& leaderboardRequests);

    State CurrentState() const { return m_CurrentState; }
    bool Awarded() const { return m_Awarded; }
    int32_t HighScoreDiff() const { return m_HighScoreDiff; }

    // Authored.
    engine::Ref<engine::SceneObject> m_ScoreGroup;
    engine::Ref<BlurCounter> m_ScoreLabel;
    engine::Ref<engine::TweenPosition> m_InitialScoreTween;
    engine::Ref<engine::SceneObject> m_HighScoreBanner;
    float m_CountingTime = 0;  // seconds
    engine::Ref<engine::TweenPosition> m_BottomIntroTween;
    engine::Ref<engine::SceneObject> m_TileGroup;
    engine::Ref<engine::Grid> m_TileGrid;
    engine::Ref<BlurCounter> m_GoldLabel;
    engine::Ref<engine::SceneObject> m_DoubleButton;
    engine::Ref<engine::SceneObject> m_HomeButton;
    engine::Ref<engine::SceneObject> m_PlayButton;
    engine::Ref<engine::Grid> m_ButtonGrid;
    engine::Ref<engine::Transform> m_FocalControllerFerraz;
    engine::Ref<engine::Transform> m_FocalControllerVrok;
    float m_HighScoreDuration = 0;  // seconds
    float m_ParticleDelayStep = 0;  // seconds
    std::vector<engine::Ref<engine::ParticleSystem>> m_HighScoreParticles;
    engine::Ref<engine::AudioSource> m_HighScoreAudio;
    engine::Ref<engine::TweenPosition> m_ChinaLogo;
    // The games service's ids for this build: completion achievements for a run's coins, score and distance,
    // incremental ones for coins, score, air time, grind time, boost coins, magnet coins and pickups, and the
    // score, distance and coin leaderboards.
    std::string m_AchievementRunCoins;
    std::string m_AchievementRunScore;
    std::string m_AchievementRunDistance;
    std::string m_AchievementTotalCoins;
    std::string m_AchievementTotalScore;
    std::string m_AchievementAirTime;
    std::string m_AchievementGrindTime;
    std::string m_AchievementBoostCoins;
    std::string m_AchievementMagnetCoins;
    std::string m_AchievementPickups;
    std::string m_LeaderboardScore;
    std::string m_LeaderboardDistance;
    std::string m_LeaderboardCoins;

private:
    /// The run's figures as the UI manager and the player controller kept them.
    struct RunResult {
        int32_t score = 0;
        int32_t coins = 0;
        int32_t distance = 0;
        int32_t grindDistance = 0;
        int32_t airTime = 0;    // whole seconds
        int32_t grindTime = 0;  // whole seconds
        int32_t boostCoins = 0;
        int32_t magnetCoins = 0;
        int32_t pickups = 0;
        int32_t skateboardsUsed = 0;
        int32_t maxGrindCombo = 0;
    };
    static RunResult CurrentRun(const UI* ui);

    void _InitialiseTiles(const RunResult& run);
    /// Shows one tile: a line over a line, with an icon.
    void InitTile(engine::SceneObject& tile, const std::string& top, const std::string& bottom,
                  std::string_view sprite);
    void AdvanceResultsCounter();
    void ResultInitCallbackOld(const RunResult& run);
    void ReportAchievements(const RunResult& run) const;
    void ShowCompleteScore();
    engine::Task _HighScoreTrigger();
    /// Queues a character clip after the current one; its length in seconds, 0 without the clip.
    static float QueueCharacterAnimation(std::string_view name);
    void _HighScoreComplete();
    engine::Task _BottomTween_NextFrame();
    engine::Task _TileGrid_NextFrame();
    /// Shows the character in the page's window at the focal controller, or ends the window.
    void DisplayCharacter(bool show);
    /// Places the shown character again where the focal controller's tweens have taken it.
    void FollowFocal();
    void DoubleVideoFinished(bool complete);
    /// Waits for a picture of the page to share; nothing starts it, and nothing writes the file.
    engine::Task _WaitForScreenshot();

    engine::Ref<engine::Transform> m_FocalController;
    engine::Ref<engine::TweenPosition> m_FocalPositionTween;
    engine::Ref<engine::TweenScale> m_FocalScaleTween;
    engine::Ref<engine::TweenScale> m_ScoreScaleTween;
    engine::Ref<engine::TweenPosition> m_ScorePositionTween;
    std::vector<engine::Ref<engine::SceneObject>> m_SaveMeTiles;
    bool m_Awarded = false;
    State m_CurrentState = State::InitialIntro;
    int32_t m_HighScoreDiff = 0;
    bool tutorialWaitingForButtonTween = false;
    float m_AnimTimer = 0;  // seconds
    float m_Timer = 0;
    bool m_HasScreenshot = false;
    std::string m_Screenshot;
    int32_t m_RunCoins = 0;
    int32_t m_RunScore = 0;
};

}  // namespace game
