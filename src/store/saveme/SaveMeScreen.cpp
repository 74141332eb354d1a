/*
 * Gives the player a limited time to continue a run, by gems or by the video, and hands over to
 * the end-game flow when the time is up. ShowMenu opens the screen with its buttons hidden;
 * ShowMenu_InvokeNextFrame lays out buttons, tiles and character and starts the countdown that
 * OnFrame runs down. Both kinds of revive stop the countdown and meet in ResumeGame.
 * m_saveMeActive decides whether time passes, and SaveMeCount is the current price in gems, which
 * rises with each gem revive until Reset.
 */
#include "store/saveme/SaveMeScreen.h"

#include <fmt/format.h>

#include "backend/friends/FriendMessages.h"
#include "backend/leaderboards/LeaderboardHelper.h"
#include "core/metrics/MetricsManager.h"
#include "core/platform/VrokVideoRecorder.h"
#include "core/save/User.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "meta/missions/Mission.h"
#include "meta/missions/MissionManager.h"
#include "run/audio/MusicBehaviour.h"
#include "run/characters/CharacterManager.h"
#include "run/chase/FriendChaser.h"
#include "run/cutscene/CutsceneManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/core/StoreManager.h"
#include "store/prompts/FacebookLoginManager.h"
#include "store/saveme/SaveMeGemsPopup.h"
#include "store/saveme/SaveMeTile.h"
#include "ui/counters/ClippedProgressBar.h"
#include "ui/hud/HUDEndlessPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

using Brackwell::Adverts::AdvertDisplayResult;

DESCRIBE(SaveMeScreen, UIScreen) {
    FIELD(m_SaveMeDuration);
    FIELD(m_SkipIncrement);
    FIELD(m_ProgressBars);
    FIELD(m_BottomGrid);
    FIELD(m_GemsButton);
    FIELD(m_WatchVideoButton);
    FIELD(m_SideGrid);
    FIELD(m_TopTile);
    FIELD(m_BottomTile);
    FIELD(m_DisplayData);
    FIELD(m_DisplayDataCenter);
    METHOD(SaveMeWithGems);
    METHOD(SaveMeWithVideo);
    METHOD(SaveMeSkip);
    METHOD(ResumeTimer);
    METHOD(ResetTime);
}

namespace {

/// A revive the player took, by gems or by the video, counts for the revive missions.
void CountRevive() {
    if (MissionManager* missions = MissionManager::Instance().Get()) {
        missions->IncrementMissionScore(Mission::EObjectiveType::k_triggerRevivals, 1);
    }
}

// Null when the HUD, its chaser or a friend to display is missing, so callers need a single test.
std::shared_ptr<TamNetClient::Rumblerun2::FriendChase::FriendChaseScore> ChasedFriend() {
    const HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
    const FriendChaser* chase = hud ? hud->_friendChaser.get() : nullptr;
    return chase ? chase->DisplayableFriendChase() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

// Makes the video and its metric available again and puts the price back to 1 gem.
void SaveMeScreen::Reset() {
    m_WatchedSaveMeVideo = false;
    m_loggedAvailabilityMetric = false;
    SaveMeCount = 1;
    LeaderboardHelper::RequestServerRanksList();
}

bool SaveMeScreen::IsVideoAvailable() const {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    return adverts && adverts->IsAdSectorAvailable(VrokAdverts::AdSector::SAVE_ME);
}

void SaveMeScreen::ShowMenu() {
    UIScreen::ShowMenu();
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->PauseMusic(true);
    const bool available = IsVideoAvailable();
    // Logged once between Resets, although ShowMenu can run several times, and not after the video
    // has been used.
    if (!m_WatchedSaveMeVideo && !m_loggedAvailabilityMetric) {
        const MetricsParams params{{"Available", available ? "True" : "False"}};
        MetricsManager::LogEvent("Adverts", "SaveMe_VideoAvailable", &params);
        m_loggedAvailabilityMetric = true;
    }
    // Both buttons stay hidden until ShowMenu_InvokeNextFrame has decided which of them belong in
    // the grid.
    SetActive(m_GemsButton, false);
    SetActive(m_WatchVideoButton, false);
}

void SaveMeScreen::ShowMenu_InvokeNextFrame() {
    UIScreen::ShowMenu_InvokeNextFrame();
    const bool available = IsVideoAvailable();
    SetActive(m_GemsButton, true);
    if (engine::SceneObject* video = m_WatchVideoButton.Get()) {
        if (available && !m_WatchedSaveMeVideo) {
            // An earlier showing may have taken the button out of the grid; it goes back under the
            // remembered parent before it is shown.
            if (m_WatchVideoButtonParent && !video->GetParent()) video->SetParent(m_WatchVideoButtonParent);
            video->SetActive(true);
        } else {
            video->SetActive(false);
            // Out of the grid, so that the buttons left close the gap.
            if (engine::SceneObject* parent = video->GetParent()) {
                // The parent is stored before the button is detached, since afterwards the button
                // can no longer tell where it belonged.
                m_WatchVideoButtonParent = engine::Ref<engine::SceneObject>(parent);
                video->SetParent({});
            }
        }
    }
    ShowGemsCost();
    // Laid out after the video button has been attached or detached, so that the positions match
    // the buttons that remain.
    if (engine::Grid* grid = m_BottomGrid.Get()) grid->Reposition();
    // The countdown starts here and not in ShowMenu, so no time is lost before the buttons can be
    // used.
    m_saveMeActive = true;

    const bool filled = FillTiles();
    if (!filled) engine::Log::Info("Failed to populate save-me tiles");
    // With no tile filled the character takes the centre placement. The choice must be made before
    // DisplayCharacter, which reads it.
    m_DisplayDataChosen = filled ? m_DisplayData : m_DisplayDataCenter;
    if (engine::Grid* grid = m_SideGrid.Get()) grid->Reposition();
    DisplayCharacter(true);
}

// The label is looked for under the gems button, or under the whole screen when that button is not
// set.
void SaveMeScreen::ShowGemsCost() {
    engine::SceneObject* gems = m_GemsButton.Get();
    engine::SceneObject* label = gems ? gems->Find(kGemsCostLabel) : GetSceneObject().Find(kGemsCostLabel);
    if (!label) return;
    if (auto* text = label->FindComponent<engine::Label>()) text->SetText(fmt::format("{}", SaveMeCount));
}

// Offers the tiles to three messages in order of priority: the chased friend, the next rank, the
// player's own best score. Each message that applies takes the next free tile, so with two tiles
// and all three messages the best score is left out. True when at least one tile was used; with no
// tiles at all it is false.
bool SaveMeScreen::FillTiles() {
    std::vector<SaveMeTile*> tiles;
    for (const engine::Ref<SaveMeTile>& tile : {m_TopTile, m_BottomTile}) {
        if (SaveMeTile* target = tile.Get()) {
            // Tiles from an earlier showing are hidden first; those that get no message now stay
            // that way.
            target->GetSceneObject().SetActive(false);
            tiles.push_back(target);
        }
    }
    // Taken before any tile is filled, because fill shortens the list and the result compares the
    // two sizes.
    const size_t available = tiles.size();
    const UI* ui = UI::Instance().Get();
    const int32_t score = ui ? ui->Score() : 0;
    const auto fill = [&](auto&& init) {
        if (tiles.empty()) return;
        SaveMeTile* tile = tiles.front();
        tiles.erase(tiles.begin());
        init(*tile);
        tile->GetSceneObject().SetActive(true);
    };

    if (const auto chased = ChasedFriend()) {
        const HUDEndlessPage* hud = HUDEndlessPage::Instance().Get();
        const int32_t lead = hud ? hud->m_FriendScore() : 0;
        fill([&](SaveMeTile& tile) {
            tile.InitWithFriendChase(LocalisationManager::FormatText("VariableAway", lead),
                                     LocalisationManager::FormatText("FromBeating", chased->DisplayName.value_or("")),
                                     *chased);
        });
    }
    const FacebookLoginManager* login = FacebookLoginManager::Singleton().Get();
    const bool signedIn = login && login->IsLoggedIn();
    const GameController* game = GameController::Instance().Get();
    if (signedIn && game && game->HasInternet()) {
        // Zero or fewer points to the next rank gives no message, and the tile stays free for the
        // best score.
        if (const int32_t points = LeaderboardHelper::GetScoreToNextRank(score); points > 0) {
            fill([&](SaveMeTile& tile) {
                tile.InitWithSprite(LocalisationManager::FormatText("VariableAway", points),
                                    LocalisationManager::Text("FromNextRank"), "GPG_leaderboards");
            });
        }
    }
    // A best score of 5000 and a run of 4200 show 800. Once the run equals or passes the best,
    // nothing is shown.
    if (const int32_t behind = User::BestScore() - score; behind > 0) {
        fill([&](SaveMeTile& tile) {
            tile.InitWithSprite(LocalisationManager::FormatText("VariableAway", behind),
                                LocalisationManager::Text("FromYourHighscore"), "GPG_achievements");
        });
    }
    return tiles.size() < available;
}

void SaveMeScreen::OnFrame() {
    // A paused application would not run on a phone: the offer waits until the player is back.
    if (!m_saveMeActive || engine::World::Get().IsApplicationPaused()) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    m_saveMeTimer -= engine::Time::UnscaledDelta();
    if (m_saveMeTimer <= 0) {
        m_saveMeTimer = 0;
        // HideMenu also refills the timer through ResetTime, so after expiry the bars below are
        // given 1 and not 0. Clearing m_saveMeActive then keeps the end-game flow from being
        // started again on the next frame.
        HideMenu();
        if (UI* ui = UI::Instance().Get()) ui->SetupEndGameFlow();
        m_saveMeActive = false;
    }
    // With a duration of 5 and 3 seconds left the bars get 0.6. A duration of 0 would divide by
    // zero, so it gives 0.
    UpdateProgressBars(m_SaveMeDuration > 0 ? m_saveMeTimer / m_SaveMeDuration : 0);
}

// Only shortens the time. With 2 seconds left and an increment of 3 the timer falls to -1, and the
// next running OnFrame ends the offer.
void SaveMeScreen::SaveMeSkip() {
    m_saveMeTimer -= m_SkipIncrement;
}

void SaveMeScreen::BackButton() {
    SaveMeSkip();
}

void SaveMeScreen::SaveMeWithGems() {
    m_saveMeActive = false;
    User* user = User::Instance().Get();
    // A result of 0 or more counts as paid. Without a user the -1 leads to the same path as too
    // few gems.
    const int32_t left = user ? user->DecrementSetting(StoreManager::kGemsKey, SaveMeCount) : -1;
    if (left < 0) {
        // The countdown waits while the gems popup offers a pack; its close button starts it again.
        SaveMeGemsPopup* popup = SaveMeGemsPopup::Instance().Get();
        // Does not open the popup a second time while it is up. When it has no pack to offer it is
        // closed again, which restores the time scale, and the countdown goes on.
        if (popup && !popup->IsScreenActive()) {
            popup->ShowMenu(SaveMeCount);
            if (popup->Offer()) return;
            popup->HideMenu();
        }
        m_saveMeActive = true;
        return;
    }
    engine::Log::Info("SaveMeWithGems");
    ResumeGame();
    // Doubled after the payment, so successive gem revives cost 1, 2, 4 and 8. The metric below
    // carries the new price: 2 after the first.
    SaveMeCount *= 2;
    const MetricsParams params{{"SaveMeCount", fmt::format("{}", SaveMeCount)}};
    MetricsManager::LogEvent("Misc", "SaveMe_Gems", &params);
    CountRevive();
}

// Can be taken once until Reset. The white fade set here is lifted by WatchVideoSaveMeCallback.
void SaveMeScreen::SaveMeWithVideo() {
    if (m_WatchedSaveMeVideo) return;
    if (VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get()) recorder->PauseRecording();
    HideMenu();
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->PauseCutscene();
    m_saveMeActive = false;
    m_WatchedSaveMeVideo = true;
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(true, engine::Color::kWhite, {}, 0);
    // No advert is shown for the save-me video.
    WatchVideoSaveMeCallback(AdvertDisplayResult::Complete);
}

// A result other than Complete can still earn the revive through the adverts' failsafe. If it does
// not, the screen and its countdown come back, but without the video button, since
// m_WatchedSaveMeVideo stays set. A video revive leaves the gem price as it is.
void SaveMeScreen::WatchVideoSaveMeCallback(AdvertDisplayResult result) {
    if (UI* ui = UI::Instance().Get()) ui->FadeScreen(false, engine::Color::kWhite, {}, 0);
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    if (result == AdvertDisplayResult::Complete || (adverts && adverts->CheckForRewardFailsafe())) {
        const MetricsParams params{{"SaveMeCount", fmt::format("{}", SaveMeCount)}};
        MetricsManager::LogEvent("Misc", "SaveMe_Video", &params);
        CountRevive();
        if (adverts) adverts->SaveMeWatched = true;
        ResumeGame();
        return;
    }
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->ResumeCutscene();
    ShowMenu();
    m_saveMeActive = true;
}

// Expects m_saveMeActive to be false already, as both kinds of revive arrange. HideMenu refills
// the timer, and a countdown still running would use it up and end the resumed run.
void SaveMeScreen::ResumeGame() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance().Get()) cutscenes->StopCutscene();
    if (VrokController* player = VrokController::Instance().Get()) {
        player->SaveMeResumeGame();
        player->StartVrokRecovery();
    }
    if (VrokVideoRecorder* recorder = VrokVideoRecorder::Instance().Get()) recorder->ResumeOrRestartRecording();
    if (GameController* game = GameController::Instance().Get()) game->SaveMeResume();
    if (MusicBehaviour* music = MusicBehaviour::Instance().Get()) music->PauseMusic(false);
    HideMenu();
    DisplayPanel("FlashDeath", true);
    DisplayPanel("Resume", true);
}

void SaveMeScreen::HideMenu() {
    DisplayCharacter(false);
    UIScreen::HideMenu();
    ResetTime();
}

// Refilling on every hide means that the next showing starts with the full duration.
void SaveMeScreen::ResetTime() {
    UpdateProgressBars(1);
    m_saveMeTimer = m_SaveMeDuration;
}

void SaveMeScreen::UpdateProgressBars(float value) {
    for (const engine::Ref<ClippedProgressBar>& bar : m_ProgressBars) {
        ClippedProgressBar* target = bar.Get();
        // Bars that are not visible are skipped, so a refill made while the screen is hidden
        // reaches them with the next running OnFrame.
        if (target && target->GetSceneObject().IsActiveInHierarchy()) target->SetValue(value, 0);
    }
}

// Showing relies on m_DisplayDataChosen, which ShowMenu_InvokeNextFrame sets just before. HideMenu
// closes the character window again.
void SaveMeScreen::DisplayCharacter(bool show) {
    if (show) {
        if (CharacterManager* characters = CharacterManager::Instance().Get()) {
            characters->DisplayCharacterWindow(m_DisplayDataChosen);
        }
        if (VrokController* player = VrokController::Instance().Get()) {
            player->AnimationPrefix(VrokController::eAnimationPrefix::Outfits);
            player->PlayAnimationInstant("EndRun");
        }
    } else if (CharacterManager* characters = CharacterManager::Instance().Get()) {
        characters->StopDisplayCharacterWindow();
    }
}

}  // namespace game
