/*
 * Runs the results page from opening to closing: it banks the finished run, plays the score
 * sequence and leads on to a new run or the main menu. ShowMenu reads the run from the UI and the
 * player, compares it with the stored best, fills the tiles and then writes totals, records and
 * reports. The sequence moves through m_CurrentState, from InitialIntro to Counting, HighScore,
 * BottomTween and Complete, driven by callbacks and tasks, and Next cuts the current step short.
 * m_Awarded keeps a second opening from banking the same run twice, and HideMenu clears it for the
 * next one. OnFrame keeps the character on the focal controller and its idle animation going.
 */
#include "ui/score/ScoreEndFlow.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "backend/friends/FriendMessages.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/GooglePlay.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/save/SaveStore.h"
#include "core/username/UsernameEntryPage.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "meta/achievements/BKAchievementManager.h"
#include "meta/challenges/ChallengeManager.h"
#include "meta/challenges/ChallengeStats.h"
#include "run/audio/MusicBehaviour.h"
#include "run/characters/CharacterManager.h"
#include "run/chase/FriendChaser.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "run/pickups/PickupManager.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/saveme/SaveMeTile.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/counters/BlurCounter.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/score/CharacterFocal.h"

namespace game {

namespace {
// Completion achievements: a run with this many coins, points, metres.
constexpr int32_t kRunCoinsAchievement = 5000;
constexpr int32_t kRunScoreAchievement = 200000;
constexpr int32_t kRunDistanceAchievement = 10000;
// Openings of the page between two first-run offers.
constexpr int32_t kResultsPageCadence = 3;
// Shared by the score count and the doubled-coins count, so a change here alters both.
constexpr int32_t kCountSteps = 50;
constexpr float kDoubleCoinsCountTime = 1;  // seconds

// The value starts at zero, so a key for which the store fills in nothing counts as 0 in totals
// and records alike.
int32_t StoredInt(std::string_view key) {
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

// A stored total stops at the largest count: wrapped round, a full wallet would become a debt.
void AddToStored(std::string_view key, int32_t amount) {
    // Widened before the addition, so the sum itself cannot overflow: 2147483000 + 1000 gives
    // 2147484000 in 64 bits, which the clamp then brings down to 2147483647.
    const int64_t sum = int64_t{StoredInt(key)} + amount;
    SaveStore::Set(key, static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                 std::numeric_limits<int32_t>::max())));
}

std::string Decimal(int32_t value) {
    return fmt::format("{}", value);
}

// Reported to analytics in hundreds, rounded up past the figure.
std::string RoundedForResults(int32_t value) {
    // The division drops the last two digits before 100 is added, so an exact hundred moves up as
    // well: 0 gives 100, 250 gives 300 and 300 gives 400.
    return Decimal(value / 100 * 100 + 100);
}

std::string CharacterName() {
    return std::string(CharacterManager::CurrentName());
}

// The name of a character for challenge keys; a character without a name gives its number.
std::string ChallengeCharacterName(int32_t character) {
    // The number comes from the controller unchecked, so a value outside these three cases leaves
    // the switch and becomes its own decimal text: 7 would give "7".
    switch (static_cast<GameController::Character>(character)) {
        case GameController::Character::Any:
            return "Any";
        case GameController::Character::Vrok:
            return "Vrok";
        case GameController::Character::Brindle:
            return "Brindle";
    }
    return Decimal(character);
}

// Leaves the tween waiting at its start. ShowMenu uses this for the score's tweens, which
// _HighScoreComplete sets going later.
void Reset(engine::Tween* tween) {
    if (!tween) return;
    tween->ResetToBeginning();
    tween->SetEnabled(false);
}

// Rewinds before playing, so a tween that ran on an earlier opening plays in full again.
void ResetAndPlay(engine::Tween* tween) {
    if (!tween) return;
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Disabled first, so the tween does not go on moving its target after the final sample has been
// applied.
void SnapToEnd(engine::Tween* tween) {
    if (!tween) return;
    tween->SetEnabled(false);
    tween->Sample(1, true);
}
}  // namespace

DESCRIBE(ScoreEndFlow, EndFlowPage) {
    FIELD(m_ScoreGroup);
    FIELD(m_ScoreLabel);
    FIELD(m_InitialScoreTween);
    FIELD(m_HighScoreBanner);
    FIELD(m_CountingTime);
    FIELD(m_BottomIntroTween);
    FIELD(m_TileGroup);
    FIELD(m_TileGrid);
    FIELD(m_GoldLabel);
    FIELD(m_DoubleButton);
    FIELD(m_HomeButton);
    FIELD(m_PlayButton);
    FIELD(m_ButtonGrid);
    FIELD(m_FocalControllerFerraz);
    FIELD(m_FocalControllerVrok);
    FIELD(m_HighScoreDuration);
    FIELD(m_ParticleDelayStep);
    FIELD(m_HighScoreParticles);
    FIELD(m_HighScoreAudio);
    FIELD(m_ChinaLogo);
    FIELD(m_AchievementRunCoins);
    FIELD(m_AchievementRunScore);
    FIELD(m_AchievementRunDistance);
    FIELD(m_AchievementTotalCoins);
    FIELD(m_AchievementTotalScore);
    FIELD(m_AchievementAirTime);
    FIELD(m_AchievementGrindTime);
    FIELD(m_AchievementBoostCoins);
    FIELD(m_AchievementMagnetCoins);
    FIELD(m_AchievementPickups);
    FIELD(m_LeaderboardScore);
    FIELD(m_LeaderboardDistance);
    FIELD(m_LeaderboardCoins);

    METHOD(StartCounting);
    METHOD(BottomTweenComplete);
    METHOD(PlayPressed);
    METHOD(HomePressed);
    METHOD(DoubleNowPressed);
    METHOD(StartTutorialStep);
    METHOD(SharePressed);
    METHOD(_FacebookLogin);
}

// Copies the counters into one value, so everything ShowMenu does afterwards works from the same
// figures. Without a UI the result keeps RunResult's defaults; with a UI but no player, just the
// air time, grind time and best combo keep theirs.
ScoreEndFlow::RunResult ScoreEndFlow::CurrentRun(const UI* ui) {
    RunResult run;
    if (!ui) return run;
    run.score = ui->m_Score;
    run.coins = ui->m_Coins;
    run.distance = ui->m_Distance;
    run.grindDistance = ui->m_GrindDistance;
    run.boostCoins = ui->BoostCoins();
    run.magnetCoins = ui->MagnetCoins();
    run.pickups = ui->PickupCounter();
    run.skateboardsUsed = ui->UsedSkateboards();
    if (const VrokController* player = VrokController::Instance().Get()) {
        run.airTime = player->AirTime();
        run.grindTime = player->GrindTime();
        run.maxGrindCombo = player->GrindComboSessionMax();
    }
    return run;
}

// Stores the score when it beats the record and tells whether it did. An equal score is no new
// best, and since a record not yet stored reads as 0, a first run of 0 points writes nothing.
bool ScoreEndFlow::CheckBests(std::string_view name, int32_t newScore) {
    if (newScore <= StoredInt(name)) return false;
    SaveStore::Set(name, newScore);
    return true;
}

// Adds a submit request to the caller's list whether or not the score is a record; the caller has
// to send the list. The name of the leaderboard type serves as server key, achievement key and
// save key at once, so renaming the enumerator would start a new local record. The result speaks
// of the local record alone.
bool ScoreEndFlow::CheckBestsAndSubmitToServer(
    TamNetClient::Rumblerun2::Leaderboard::LeaderboardType leaderboardType, int32_t score,
    std::vector<std::shared_ptr<TamNetClient::TamNetRequest>>& leaderboardRequests) {
    const std::string name(engine::EnumToString(leaderboardType));
    auto submit = std::make_shared<TamNetClient::Rumblerun2::LeaderboardOverride::SubmitScore>();
    submit->LeaderboardKey = name;
    submit->Score = score;
    leaderboardRequests.push_back(std::move(submit));
    if (BKAchievementManager* achievements = BKAchievementManager::Instance().Get()) {
        achievements->UpdateLeaderboard(name, score);
    }
    return CheckBests(name, score);
}

// Polls once a frame for the picture file and leaves the outcome in m_HasScreenshot and
// m_Screenshot. The picture is to be written while this task waits, since whatever lies under that
// name at the start is deleted.
engine::Task ScoreEndFlow::_WaitForScreenshot() {
    // Seconds to wait for the picture before giving up.
    constexpr float kScreenshotWait = 5;
    const std::filesystem::path& folder = engine::World::Get().GetSettings().Folder();
    if (folder.empty()) {
        // Settings kept in memory have no folder of their own to write a picture to.
        engine::Log::Info("Failed to locate screenshot in time, bailing.");
        co_return;
    }
    const std::filesystem::path file = folder / std::string(SCREENSHOT_NAME);
    std::error_code ignored;
    // A picture left from an earlier run would otherwise be found on the first pass and taken for
    // the new one. The error code overload is used because having no old file is the normal case
    // and must not throw.
    std::filesystem::remove(file, ignored);
    m_HasScreenshot = false;
    // The frame time is added after each wait, so the file is looked for at least once before any
    // time counts against the limit.
    for (m_Timer = 0; m_Timer < kScreenshotWait; m_Timer += engine::Time::Delta()) {
        if (std::filesystem::exists(file, ignored)) {
            engine::Log::Info("Found screenshot.");
            m_HasScreenshot = true;
            m_Screenshot = file.string();
            co_return;
        }
        co_yield engine::NextFrame;
    }
    engine::Log::Info("Failed to locate screenshot in time, bailing.");
}

// Opening.

void ScoreEndFlow::ShowMenu() {
    if (m_ChinaLogo) m_ChinaLogo->GetSceneObject().SetActive(false);
    UISingletonScreen::ShowMenu();

    // Taken before anything is banked and handed on to the methods below. The score and coins are
    // also kept in members, because the count and the coin doubling need them after this call has
    // returned.
    const RunResult run = CurrentRun(UiInstance());
    m_RunScore = run.score;
    m_RunCoins = run.coins;
    m_CurrentState = State::InitialIntro;
    // The best stored before this run is banked.
    m_HighScoreDiff = StoredInt("BestScore") - run.score;
    if (m_HighScoreBanner) m_HighScoreBanner->SetActive(false);
    if (BlurCounter* gold = m_GoldLabel.Get()) gold->ShowValue(run.coins);

    // Rebuilt on each opening from the grid's present children; their order is the order in which
    // _InitialiseTiles fills them.
    m_SaveMeTiles.clear();
    if (m_TileGrid) {
        for (engine::SceneObject* tile : m_TileGrid->GetSceneObject().GetChildren()) m_SaveMeTiles.emplace_back(tile);
    }
    // The double-coins offer needs a rewarded video, which this build has none of.
    if (m_DoubleButton) m_DoubleButton->SetActive(false);
    // Needs both the tile list and m_HighScoreDiff, so it has to come after they are set.
    _InitialiseTiles(run);

    // Zero is also where StartCounting begins its count, so the label does not jump when the intro
    // ends.
    if (BlurCounter* score = m_ScoreLabel.Get()) score->ShowValue(0);
    if (m_ScoreGroup) {
        m_ScoreScaleTween = m_ScoreGroup->GetComponent<engine::TweenScale>();
        m_ScorePositionTween = m_ScoreGroup->GetComponent<engine::TweenPosition>();
        Reset(m_ScoreScaleTween.Get());
        Reset(m_ScorePositionTween.Get());
    }
    // The intro movement ends in StartCounting, on every opening.
    ResetAndPlay(m_InitialScoreTween.Get());

    // Not guarded by m_Awarded: a repeated opening reports the same single-run achievements again,
    // while the counter below and the banking are skipped.
    ReportAchievements(run);
    if (!m_Awarded) AdvanceResultsCounter();
    ResultInitCallbackOld(run);
    if (GameController* controller = GameController::Instance().Get(); controller && controller->tutorialComplete()) {
        SaveStore::Set("FirstRunComplete", true);
    }
    // Set after both users of the flag. ResultInitCallbackOld tests it too, so setting it any
    // earlier would leave the run unbanked.
    m_Awarded = true;

    // Comes before DisplayCharacter, which reads the chosen controller's placement, and before the
    // particles are parented to that controller.
    CharacterFocal::Pick(m_FocalControllerFerraz, m_FocalControllerVrok, m_FocalController, m_FocalPositionTween,
                         m_FocalScaleTween);
    DisplayCharacter(true);
    if (VrokController* player = VrokController::Instance().Get()) {
        player->AnimationPrefix(VrokController::eAnimationPrefix::Outfits);
        player->PlayAnimationInstant("HighscoreIdle");
    }

    m_AnimTimer = 0;
    if (m_HighScoreAudio) m_HighScoreAudio->GetSceneObject().SetActive(false);
    // Stopped and hidden here because an earlier high score may have left them running;
    // _HighScoreTrigger turns them on again one by one.
    for (const auto& particles : m_HighScoreParticles) {
        if (!particles) continue;
        particles->Stop();
        particles->GetSceneObject().SetActive(false);
        if (m_FocalController)
            particles->GetSceneObject().SetParent(
                engine::Ref<engine::SceneObject>(&m_FocalController->GetSceneObject()));
    }
}

// Judges this run alone, and reaching a limit exactly is enough: 5000 coins complete the coin
// achievement and 4999 do not. The achievements that add up over many runs are raised in
// ResultInitCallbackOld.
void ScoreEndFlow::ReportAchievements(const RunResult& run) const {
    if (run.coins >= kRunCoinsAchievement) GooglePlay::CompleteAchievement(m_AchievementRunCoins);
    if (run.score >= kRunScoreAchievement) GooglePlay::CompleteAchievement(m_AchievementRunScore);
    if (run.distance >= kRunDistanceAchievement) GooglePlay::CompleteAchievement(m_AchievementRunDistance);
}

// Counts openings towards the next offer, once per banked run. The first opening with the purchase
// tutorial complete and no offer made yet goes straight to the offer branch, whatever the counter
// holds.
void ScoreEndFlow::AdvanceResultsCounter() {
    bool shownUpsell = false;
    SaveStore::Get("ShownFirstRunUpsell", shownUpsell);
    const int32_t counter = StoredInt("ResultsPageCounter");
    const bool purchaseTutorialComplete = PurchaseTutorial::IsTutorialComplete();
    // After an offer the counter is 0. The next three openings store 1, 2 and 3; on the fourth, 3
    // + 1 is above the cadence of 3, so the offer branch runs and the counter returns to 0. While
    // the purchase tutorial is incomplete the counter just goes on rising.
    if ((counter + 1 <= kResultsPageCadence && shownUpsell) || !purchaseTutorialComplete) {
        SaveStore::Set("ResultsPageCounter", counter + 1);
        return;
    }
    SaveStore::Set("ShownFirstRunUpsell", true);
    SaveStore::Set("ResultsPageCounter", 0);
    GameController* controller = GameController::Instance().Get();
    const bool hasFBLoggedInEver = controller && controller->hasFBLoggedInEver();
    if (!hasFBLoggedInEver) engine::Log::Info("REMOVED FACEBOOK UPSELL HERE");
}

// Fills the tiles from the front in order of interest: new rank, friend beaten, friend ahead, then
// the best score. What finds no free tile is dropped, so with three tiles and all four messages
// the best-score message is the one left out.
void ScoreEndFlow::_InitialiseTiles(const RunResult& run) {
    size_t next = 0;
    // Writes to the next free tile and moves on. A slot whose object is gone still uses up its
    // turn, so the message meant for it is lost rather than moved to the following tile.
    const auto fill = [&](const std::string& top, const std::string& bottom, std::string_view sprite) {
        if (next >= m_SaveMeTiles.size()) return;
        if (engine::SceneObject* tile = m_SaveMeTiles[next].Get()) InitTile(*tile, top, bottom, sprite);
        ++next;
    };
    const std::optional<std::string> username = UsernameEntryPage::Username();
    // Without a username the rank and friend messages are left out, and the best-score tile
    // becomes the first.
    if (!username || username->empty()) {
        engine::Log::Info("Commented out facebook from here");
    } else {
        if (!m_SaveMeTiles.empty() && LeaderboardHelper::IsNewRank(run.score)) {
            fill(LocalisationManager::Text("NewRank"), LeaderboardHelper::GetRankName(run.score), "GPG_leaderboards");
        }
        // A tutorial run has no friend chase.
        const HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
        const FriendChaser* chase = hud ? hud->_friendChaser.get() : nullptr;
        // These two show the friend's picture on a tile that can download it.
        const auto fillFriend = [&](const std::string& top, const std::string& bottom,
                                    const TamNetClient::Rumblerun2::FriendChase::FriendChaseScore& friendScore) {
            // The slot is looked up here but not yet claimed. Either fill claims it in the
            // fallback or the increment at the end does, so one message takes one slot on both
            // paths.
            engine::SceneObject* tile = next < m_SaveMeTiles.size() ? m_SaveMeTiles[next].Get() : nullptr;
            SaveMeTile* saveMeTile = tile ? tile->FindComponent<SaveMeTile>() : nullptr;
            if (!saveMeTile) return fill(top, bottom, "GPG_leaderboards");
            saveMeTile->InitWithFriendChase(top, bottom, friendScore);
            saveMeTile->SetButtonCallback({});
            ++next;
        };
        if (const auto beaten = chase ? chase->LastFriendBeaten() : nullptr) {
            const std::string name = beaten->DisplayName.value_or("");
            fillFriend(LocalisationManager::FormatText("GenericYouBeat", name),
                       LocalisationManager::FormatText("GenericBy", run.score - beaten->Score), *beaten);
        }
        if (const auto ahead = chase ? chase->DisplayableFriendChase() : nullptr) {
            const std::string name = ahead->DisplayName.value_or("");
            fillFriend(LocalisationManager::FormatText("VariableAway", ahead->Score - run.score),
                       LocalisationManager::FormatText("FromBeating", name), *ahead);
        }
    }
    // The difference is the old best minus this score, so a negative value means the best was
    // beaten. An equal score takes the other branch and shows a distance of 0.
    if (m_HighScoreDiff < 0) {
        fill(LocalisationManager::Text("Magazine_HiScore"), LocalisationManager::Text("Congratulations"),
             "GPG_achievements");
    } else {
        fill(LocalisationManager::FormatText("VariableAway", m_HighScoreDiff),
             LocalisationManager::Text("FromYourHighscore"), "GPG_achievements");
    }
    // The number filled is also the index of the first unused tile. Tiles are switched on as well
    // as off, because an earlier opening may have hidden one that is needed now.
    for (size_t i = 0; i < m_SaveMeTiles.size(); ++i) {
        if (engine::SceneObject* tile = m_SaveMeTiles[i].Get()) tile->SetActive(i < next);
    }
    StartTask(_TileGrid_NextFrame());
}

// Prefers the tile's own component and falls back to its named children, where a missing child is
// simply passed over.
void ScoreEndFlow::InitTile(engine::SceneObject& tile, const std::string& top, const std::string& bottom,
                            std::string_view sprite) {
    if (SaveMeTile* saveMeTile = tile.FindComponent<SaveMeTile>()) {
        saveMeTile->InitWithSprite(top, bottom, sprite);
        saveMeTile->SetButtonCallback({});
        return;
    }
    // A tile laid out without its component: its children by name.
    if (engine::SceneObject* label = tile.Find("Top")) label->FindComponent<engine::Label>()->SetText(top);
    if (engine::SceneObject* label = tile.Find("Bottom")) label->FindComponent<engine::Label>()->SetText(bottom);
    // The sprite is set through the UI, so without one the icon keeps its present picture while
    // the texts still change.
    if (engine::SceneObject* icon = tile.Find("Icon"); icon && UiInstance()) {
        if (auto* image = icon->FindComponent<engine::Sprite>()) UiInstance()->SetSprite(image, sprite);
    }
}

// Waits a frame so that the tiles switched on or off by _InitialiseTiles have settled before the
// grid is laid out.
engine::Task ScoreEndFlow::_TileGrid_NextFrame() {
    co_yield engine::NextFrame;
    if (engine::Grid* grid = m_TileGrid.Get()) {
        grid->SetHideInactive(true);
        grid->Reposition();
    }
}

// Banking the run.

void ScoreEndFlow::ResultInitCallbackOld(const RunResult& run) {
    // From here to the m_Awarded test the steps quiet the run and bring in the menu music. They
    // run on every opening, since repeating them adds nothing to the player's totals.
    if (LetterPickupManager* letters = LetterPickupManager::Instance().Get()) letters->GetWordFromServer();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get()) recorder->StopRecording({});
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) {
        music->playing(MusicBehaviour::Music::Menu);
        music->PlayingAmbient(MusicBehaviour::eAmbient::Theatre);
    }
    // Everything below adds to stored totals, counts or reports, so a second pass for the same run
    // would pay its coins twice. ShowMenu sets the flag once this method has returned.
    if (m_Awarded) return;

    // The results are not needed here: the page decides on its high-score show from
    // m_HighScoreDiff, which was worked out before this line replaces the old best.
    CheckBests("BestScore", run.score);
    CheckBests("BestDistance", run.distance);
    CheckBests("BestCoins", run.coins);
    GooglePlay::UpdateLeaderboard(m_LeaderboardScore, run.score);
    GooglePlay::UpdateLeaderboard(m_LeaderboardDistance, run.distance);
    GooglePlay::UpdateLeaderboard(m_LeaderboardCoins, run.coins);
    GameController* controller = GameController::Instance().Get();
    if (controller) controller->RunCount(controller->RunCount() + 1);

    const std::string character = CharacterName();
    const MetricsParams stats{{"Run_Coins", Decimal(run.coins)},
                              {"Run_Distance", Decimal(run.distance)},
                              {"Run_Score", Decimal(run.score)},
                              {"Run_SkateboardsUsed", Decimal(run.skateboardsUsed)},
                              {"Run_MaxGrindCombo", Decimal(run.maxGrindCombo)}};
    MetricsManager::LogEvent("GamePlay", "Run_Stats", &stats);
    MetricsManager::LogEvent("GamePlay", fmt::format("Run_Complete_{}", character));

    // The same coins go to two keys: the first is the balance, the second a running statistic.
    // DoubleVideoFinished later raises the balance alone.
    AddToStored("Currency_Coins", run.coins);
    AddToStored("Stat_Coins", run.coins);
    AddToStored("Stat_Score", run.score);
    AddToStored("Stat_AirTime", run.airTime);
    AddToStored("Stat_GrindTime", run.grindTime);
    AddToStored("Stat_BoostCoins", run.boostCoins);
    AddToStored("Stat_MagneticCoins", run.magnetCoins);
    AddToStored("Stat_Pickups", run.pickups);

    // Whole-number division drops the remainder of each run and does not carry it over: 1234 coins
    // count as 123 steps, 9 coins as none, and a score of 15999 as 159.
    GooglePlay::IncrementAchievement(m_AchievementTotalCoins, run.coins / 10);
    GooglePlay::IncrementAchievement(m_AchievementTotalScore, run.score / 100);
    GooglePlay::IncrementAchievement(m_AchievementAirTime, run.airTime);
    GooglePlay::IncrementAchievement(m_AchievementGrindTime, run.grindTime);
    GooglePlay::IncrementAchievement(m_AchievementBoostCoins, run.boostCoins);
    GooglePlay::IncrementAchievement(m_AchievementMagnetCoins, run.magnetCoins / 10);
    GooglePlay::IncrementAchievement(m_AchievementPickups, run.pickups);

    const MetricsParams results{{"Game", "1"},
                                {"Score", RoundedForResults(run.score)},
                                {"Distance", RoundedForResults(run.distance)},
                                {"Coins", RoundedForResults(run.coins)},
                                {"Skateboards", Decimal(run.skateboardsUsed)},
                                {"MaxGrindCombo", Decimal(run.maxGrindCombo)}};
    MetricsManager::LogEvent("GamePlay", "Results", &results);

    MetricsParams equipped;
    // The item is declared inside the loop, so a slot with nothing stored is reported as empty
    // instead of repeating the item of the slot before.
    for (std::string_view slot : {"Hat", "Torso", "Legs", "Feet", "Accessory", "Skateboard"}) {
        std::string item;
        SaveStore::Get(fmt::format("Outfit_{}_{}", character, slot), item);
        equipped.emplace(std::string(slot), item);
    }
    MetricsManager::LogEvent("Equips", fmt::format("Run_Equiped_{}", character), &equipped);

    ChallengeManager* challenges = ChallengeManager::Instance().Get();
    if (challenges && challenges->m_CanShowRewards && challenges->Stats()) {
        // Challenge keys use the controller's character number turned into a name, such as
        // "Coins_Brindle", whereas the save keys around this block use the character manager's
        // name. Without a controller the number 0 is used.
        const std::string challenger = ChallengeCharacterName(controller ? controller->CurrentCharacter() : 0);
        engine::Log::Info("Adding challenge stats for character: {}", challenger);
        ChallengeStats& stats = *challenges->Stats();
        stats.AddToStats("Coins_" + challenger, run.coins);
        stats.AddToStats("Distance_" + challenger, run.distance);
        stats.AddToStats("Grind_" + challenger, run.grindDistance);
        stats.AddToStats("Score_" + challenger, run.score);
        // Checked after all four figures are in, so a reward is judged on the whole run.
        challenges->CheckStatsForRewards();
    }

    // The distance and coins of a character add up from run to run, while the top run keeps just
    // the highest score.
    AddToStored(fmt::format("GameStat_{}_TotalDistance", character), run.distance);
    AddToStored(fmt::format("GameStat_{}_TotalCoins", character), run.coins);
    CheckBests(fmt::format("GameStat_{}_TopRun", character), run.score);
}

// The sequence on screen.

void ScoreEndFlow::Next() {
    // Each case calls the same method that the running step would reach by itself, so skipping and
    // waiting end in the same state. During the intro and after the end there is nothing to skip.
    switch (m_CurrentState) {
        case State::Counting:
            ShowCompleteScore();
            break;
        case State::HighScore:
            _HighScoreComplete();
            break;
        case State::BottomTween:
            BottomTweenComplete();
            break;
        case State::InitialIntro:
        case State::Complete:
            break;
    }
}

void ScoreEndFlow::StartCounting() {
    // Puts the intro's object on its target and stops the tween, so the count starts with the
    // score in place even if the movement has not quite arrived.
    if (engine::TweenPosition* intro = m_InitialScoreTween.Get()) {
        intro->SetEnabled(false);
        intro->GetTransform().SetLocalPosition(intro->to);
    }
    m_CurrentState = State::Counting;
    StopAllTasks();
    BlurCounter* score = m_ScoreLabel.Get();
    // With no label there is no count to wait for and no callback to come, so the sequence moves
    // on at once instead of halting in Counting.
    if (!score) {
        ShowCompleteScore();
        return;
    }
    // The callback runs later, when the page may already be gone; the reference is looked up again
    // then, where a bare this could dangle.
    const engine::Ref<ScoreEndFlow> self(this);
    score->CountUp(
        0, m_RunScore, m_CountingTime,
        [self] {
            if (ScoreEndFlow* page = self.Get()) page->ShowCompleteScore();
        },
        kCountSteps);
}

// Reached from the count's callback, from Next and from StartCounting. It brings the label to its
// final figure, so a count cut short does not leave a partial score on show.
void ScoreEndFlow::ShowCompleteScore() {
    StopAllTasks();
    if (BlurCounter* score = m_ScoreLabel.Get()) score->CompleteCountInstant(false);
    m_CurrentState = State::HighScore;
    // Started under a name so that _HighScoreComplete can stop this one task and leave others
    // running.
    StartTask(_HighScoreTrigger(), "_HighScoreTrigger");
}

// Returns the animation's length so that the caller can add up how long the queue will play;
// without a player nothing is queued and the length is 0.
float ScoreEndFlow::QueueCharacterAnimation(std::string_view name) {
    VrokController* player = VrokController::Instance().Get();
    if (!player) return 0;
    player->PlayAnimationQueued(name);
    return player->AnimationTime(name);
}

engine::Task ScoreEndFlow::_HighScoreTrigger() {
    m_AnimTimer = QueueCharacterAnimation("HighscoreTwitch");
    // With an old best of 12000, a score of 15000 gives -3000 and the full show. A score of 12000
    // gives 0 and a single frame's wait before the tiles come in.
    if (m_HighScoreDiff >= 0) {
        co_yield engine::NextFrame;
    } else {
        if (m_HighScoreBanner) m_HighScoreBanner->SetActive(true);
        GooglePlay::UpdateLeaderboard(m_LeaderboardScore, m_RunScore);
        m_AnimTimer += QueueCharacterAnimation("Highscore");
        if (engine::AudioSource* audio = m_HighScoreAudio.Get()) {
            audio->GetSceneObject().SetActive(true);
            audio->Play();
        }
        // The time left of the show after the staggered starts. With a duration of 3 seconds, a
        // step of 0.5 and 4 particle systems, the loop takes 2 seconds and 1 remains; with 8
        // systems the loop takes 4, and the maximum keeps the wait from going negative.
        const float extra =
            std::max(m_HighScoreDuration - m_ParticleDelayStep * static_cast<float>(m_HighScoreParticles.size()), 0.0f);
        for (const auto& particles : m_HighScoreParticles) {
            if (particles) {
                particles->GetSceneObject().SetActive(true);
                particles->Play();
            }
            // Outside the test for a missing system, so an empty entry still takes its step and
            // the total agrees with the figure above.
            co_yield engine::SecondsWait{m_ParticleDelayStep};
        }
        co_yield engine::SecondsWait{extra};
    }
    // Below zero, the timer first has to climb back to 0 before OnFrame starts measuring the idle.
    // From -5, the next idle is queued after 5 seconds plus the idle's own length.
    m_AnimTimer = -m_AnimTimer;
    QueueCharacterAnimation("HighscoreIdle");
    _HighScoreComplete();
}

void ScoreEndFlow::_HighScoreComplete() {
    // When Next calls this during the high-score show, the remaining particle starts and waits are
    // cancelled. When the task itself calls it, that call is the task's last step, so nothing is
    // lost.
    StopTask("_HighScoreTrigger");
    ResetAndPlay(m_ScoreScaleTween.Get());
    ResetAndPlay(m_ScorePositionTween.Get());
    if (m_TileGroup) m_TileGroup->SetActive(true);
    ResetAndPlay(m_BottomIntroTween.Get());
    // The focal tweens move the controller, not the character; FollowFocal carries the character
    // along each frame.
    ResetAndPlay(m_FocalPositionTween.Get());
    ResetAndPlay(m_FocalScaleTween.Get());
    m_CurrentState = State::BottomTween;
    StartTask(_BottomTween_NextFrame());
}

engine::Task ScoreEndFlow::_BottomTween_NextFrame() {
    co_yield engine::NextFrame;
    if (engine::Grid* grid = m_ButtonGrid.Get()) grid->Reposition();
}

// Skipped to through Next, the five tweens may be partway; snapping puts each at its end, so the
// final layout does not depend on when the player pressed.
void ScoreEndFlow::BottomTweenComplete() {
    SnapToEnd(m_BottomIntroTween.Get());
    SnapToEnd(m_ScoreScaleTween.Get());
    SnapToEnd(m_ScorePositionTween.Get());
    SnapToEnd(m_FocalScaleTween.Get());
    SnapToEnd(m_FocalPositionTween.Get());
    m_CurrentState = State::Complete;
}

void ScoreEndFlow::OnFrame() {
    if (!m_ScreenActive) return;
    // Done every frame because the focal tweens may be moving the controller.
    FollowFocal();
    m_AnimTimer += engine::Time::Delta();
    const VrokController* player = VrokController::Instance().Get();
    const float idleLength = player ? player->AnimationTime("HighscoreIdle") : 0;
    // The test for a positive length matters when there is no player or the animation has no
    // length: the timer would otherwise pass at once and queue an idle on every frame.
    if (idleLength > 0 && m_AnimTimer >= idleLength) {
        m_AnimTimer = 0;
        QueueCharacterAnimation("HighscoreIdle");
    }
}

// Opens the character window at the controller's placement or closes it; FollowFocal then just
// moves it. With no controller the placement has its defaults, a size of 0 among them.
void ScoreEndFlow::DisplayCharacter(bool show) {
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return;
    if (!show) {
        characters->StopDisplayCharacterWindow();
        return;
    }
    const CharacterFocal::Placement placement = CharacterFocal::Of(m_FocalController.Get());
    characters->DisplayCharacterWindow(placement.point, placement.size, placement.rotation);
}

void ScoreEndFlow::FollowFocal() {
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (!characters) return;
    const CharacterFocal::Placement placement = CharacterFocal::Of(m_FocalController.Get());
    characters->DisplayCharacterPosition(placement.point, placement.size, placement.rotation);
}

// Buttons.

void ScoreEndFlow::PlayPressed() {
    UI* ui = UiInstance();
    if (!ui) return;
    // The fade and the restart both finish after this method has returned, so the UI is held by
    // reference and looked up again at the end.
    const engine::Ref<UI> manager(ui);
    ui->FadeScreen(
        true, engine::Color::kBlack,
        [manager] {
            // The screens are cleared and the pickups removed inside the fade's callback, before
            // the restart, so the new track is not built among remains of the old run.
            UIScreen::ClearStack(true);
            if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->ClearPickups();
            GameController* controller = GameController::Instance().Get();
            if (!controller) return;
            controller->RestartGame([manager] {
                if (UI* each = manager.Get()) each->RestartGameTrackBuilt();
            });
        },
        0);
}

void ScoreEndFlow::HomePressed() {
    // Handled before the UI is looked up, so the tutorial's waiting step is settled even if there
    // is no UI to fade.
    if (tutorialWaitingForButtonTween) {
        if (PurchaseTutorial* tutorial = PurchaseTutorial::Instance().Get()) tutorial->SetupTutorialUI();
        tutorialWaitingForButtonTween = false;
    }
    UI* ui = UiInstance();
    if (!ui) return;
    const engine::Ref<UI> manager(ui);
    const engine::Ref<ScoreEndFlow> self(this);
    ui->FadeScreen(
        true, engine::Color::kBlack,
        [manager, self] {
            // The page closes first, then the run's pickups go and the player ends the game, and
            // ExitGame comes last, because its callback brings up the main menu.
            if (ScoreEndFlow* page = self.Get()) page->HideMenu();
            if (PickupManager* pickups = PickupManager::Instance().Get()) pickups->ClearPickups();
            if (VrokController* player = VrokController::Instance().Get()) player->EndGame();
            GameController* controller = GameController::Instance().Get();
            if (!controller) return;
            controller->ExitGame([manager] {
                if (UI* each = manager.Get()) each->EndGameCompleteRestartMainMenu();
            });
        },
        0);
}

void ScoreEndFlow::DoubleNowPressed() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    // Having no adverts takes the same path as a video that was not finished: the player gets the
    // message and no coins.
    if (!adverts) {
        DoubleVideoFinished(false);
        return;
    }
    const engine::Ref<ScoreEndFlow> self(this);
    adverts->DisplayAdvert(VrokAdverts::AdSector::DOUBLE_VIDEO, [self](Brackwell::Adverts::AdvertDisplayResult result) {
        if (ScoreEndFlow* page = self.Get()) {
            page->DoubleVideoFinished(result == Brackwell::Adverts::AdvertDisplayResult::Complete);
        }
    });
}

void ScoreEndFlow::DoubleVideoFinished(bool complete) {
    if (!complete) {
        if (Message* box = Message::Instance().Get())
            box->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"), LocalisationManager::Text("NoAd"), {});
        return;
    }
    // The run's coins were banked when the page opened, so just the second half is added here. For
    // 500 coins the label counts from 500 to 1000 while the balance rises by 500.
    if (BlurCounter* gold = m_GoldLabel.Get())
        gold->CountUp(m_RunCoins, m_RunCoins * 2, kDoubleCoinsCountTime, {}, kCountSteps);
    AddToStored("Currency_Coins", m_RunCoins);
    // Hidden once paid, so the same run cannot be doubled again from this button.
    if (m_DoubleButton) m_DoubleButton->SetActive(false);
}

// Closing.

void ScoreEndFlow::HideMenu() {
    UISingletonScreen::HideMenu();
    if (engine::TweenPosition* bottom = m_BottomIntroTween.Get()) bottom->ResetToBeginning();
    if (m_TileGroup) m_TileGroup->SetActive(false);
    if (m_PlayButton) m_PlayButton->GetTransform().SetLocalScale(glm::vec3(1));
    if (m_HomeButton) m_HomeButton->GetTransform().SetLocalScale(glm::vec3(1));
    // Lets the next opening bank its run; if this stayed set, the following run would bring no
    // coins, records or statistics.
    m_Awarded = false;
    // The tweens left the controller at its end pose. DisplayCharacter reads the pose directly on
    // the next opening, so without this the character would appear where the last sequence
    // finished.
    if (engine::Transform* focal = m_FocalController.Get()) {
        if (m_FocalPositionTween) focal->SetLocalPosition(m_FocalPositionTween->from);
        if (m_FocalScaleTween) focal->SetLocalScale(m_FocalScaleTween->from);
    }
    if (VrokController* player = VrokController::Instance().Get()) player->PlayAnimationInstant("FrontEnd");
    DisplayCharacter(false);
}

}  // namespace game
