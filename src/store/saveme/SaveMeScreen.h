#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "run/characters/CharacterManager.h"
#include "store/adverts/AdvertDisplayResult.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Grid;
}

namespace game {

class ClippedProgressBar;
class SaveMeTile;

/// Shown at each death: for a few real-time seconds the run may go on, for gems at a price that doubles with each
/// gem revive of the run, or once per run for a video. Otherwise the end-of-run pages follow.
class SaveMeScreen final : public UISingletonScreen<SaveMeScreen> {
    DESCRIBED(SaveMeScreen);

public:
    static constexpr std::string_view kScreenName = "SaveMeInternal";
    static constexpr std::string_view kGemsCostLabel = "SaveMe Gems Cost";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnFrame() override;

    /// Each new run: the price back to 1 gem and the video revive unused.
    void Reset();
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    /// Takes `m_SkipIncrement` off the countdown, as a skip tap does.
    void BackButton() override;

    void SaveMeWithGems();
    void SaveMeWithVideo();
    void SaveMeSkip();
    void WatchVideoSaveMeCallback(Brackwell::Adverts::AdvertDisplayResult result);
    void ResumeTimer() { m_saveMeActive = true; }
    void ResetTime();
    /// Sets each bar whose object is active in the hierarchy at once.
    void UpdateProgressBars(float value);
    void DisplayCharacter(bool show);

    int32_t SaveMeCount = 1;
    bool m_WatchedSaveMeVideo = false;
    float m_saveMeTimer = 4;  // seconds left
    bool m_saveMeActive = false;

    // Authored.
    float m_SaveMeDuration = 4;  // seconds
    float m_SkipIncrement = 1;   // seconds
    std::vector<engine::Ref<ClippedProgressBar>> m_ProgressBars;
    engine::Ref<engine::Grid> m_BottomGrid;
    engine::Ref<engine::SceneObject> m_GemsButton;
    engine::Ref<engine::SceneObject> m_WatchVideoButton;
    engine::Ref<engine::Grid> m_SideGrid;
    engine::Ref<SaveMeTile> m_TopTile;
    engine::Ref<SaveMeTile> m_BottomTile;
    /// Where the character stands beside the tiles, and centred when no tile applies.
    CharacterManager::WindowDisplayData m_DisplayData;
    CharacterManager::WindowDisplayData m_DisplayDataCenter;

private:
    void ResumeGame();
    bool IsVideoAvailable() const;
    /// Fills the tiles by role; false when no role applied.
    bool FillTiles();
    void ShowGemsCost();

    bool m_loggedAvailabilityMetric = false;
    CharacterManager::WindowDisplayData m_DisplayDataChosen;
    engine::Ref<engine::SceneObject> m_WatchVideoButtonParent;
};

}  // namespace game
