#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/PropertyReference.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
class Table;
}  // namespace engine

namespace game {

class SettingsPanel;

/// The settings list. Its rows are authored records: each names its text, its icon, what a tap does and, for a
/// switch, the on/off value it shows. Rows are built a frame after the screen shows, coloured by their value and
/// refreshed after every tap; the screen also holds the actions that the rows call.
class SettingsScreen final : public UISingletonScreen<SettingsScreen> {
    DESCRIBED(SettingsScreen);

public:
    static constexpr std::string_view kScreenName = "Settings";

    /// One authored row.
    struct SettingInfo {
        DESCRIBED_RECORD(SettingInfo);

    public:
        std::string iconName;
        /// The icon goes in the tight slot instead of the normal one.
        bool iconIsSnug = false;
        /// Text key of the row's name.
        std::string settingName;
        /// Text keys of the button for on and off; when they differ the row is a switch.
        std::string buttonNameEnabled;
        std::string buttonNameDisabled;
        /// A plain action row, coloured as on with the toggle colour on its button.
        bool oneShot = false;
        engine::BoundAction onClick;
        /// The row's on/off value.
        engine::PropertyReference currentValue;
        /// Shown when the screen is opened from the pause menu.
        bool availableInPause = false;
        /// Never shown.
        bool m_ChinaOnly = false;
        /// A used one-shot row; cleared each time the screen shows.
        bool oneShotActivated = false;

        bool IsSwitch() const { return buttonNameDisabled != buttonNameEnabled; }
    };

    std::string_view m_ScreenName() const override { return kScreenName; }
    void ShowMenu() override;
    void ShowMenu_InvokeNextFrame() override;
    void HideMenu() override;
    void OnFrame() override;

    /// Fills the rows from the records, building them anew when asked or when their number is wrong.
    void UpdateSettingsPanels(bool rebuild);
    /// A row was tapped: from now on the rows follow their values every frame.
    void SettingChanged(SettingInfo* record);
    void ResetScroll();

    // Row actions.
    void SettingsSoundCallback();
    void SettingsMusicCallback();
    void SettingsTutorialCallback();
    void SettingsStatsCallback();
    void SettingsLanguageCallback();
    void SettingsDebugCallback();
    void ButtonOpenRedeemCode();
    void ResetUserName();
    void SettingsFacebookCallback() {}
    void SettingsCreditsCallback() {}
    void SettingsSuggestionCallback() {}

    /// Whether the social sign-in holds a token while the backend link is up; for a row's binding.
    bool SignedInToFacebook() const;
    /// The sound and music rows' switches: the audio controller's, or the stored ones without it.
    bool SoundSwitch() const;
    bool MusicSwitch() const;

    // Authored.
    engine::Ref<engine::SceneObject> m_settingTemplate;
    engine::Ref<engine::Table> m_table;
    engine::Color m_enabledColour = engine::Color::kWhite;
    engine::Color m_disabledColour = engine::Color::kWhite;
    engine::Color m_toggleColour = engine::Color::kWhite;
    std::vector<SettingInfo> AllSettings;
    engine::Ref<engine::Label> m_VersionLabel;
    /// The window around the list: it is as tall as the rows that show need (the pause menu's few), keeping its
    /// middle, up to its authored height, past which the list scrolls. What stands at its top edge and at its
    /// bottom edge moves with them.
    engine::Ref<engine::Sprite> m_Window;
    std::vector<engine::Ref<engine::SceneObject>> m_AtTopEdge;
    std::vector<engine::Ref<engine::SceneObject>> m_AtBottomEdge;

    /// Set by any tap; never cleared, so the rows keep following their values while the screen shows.
    bool m_UpdatePanelPending = false;
    /// The restore-purchases wait; nothing sets it.
    bool m_RestoringiOSTransactions = false;

private:
    void FillRow(SettingsPanel& row, SettingInfo& record, bool mayShow);
    void UpdateVersionLabel();
    void FitWindowToRows();

    /// The authored layout that the window is fitted from, taken at the first fit.
    struct AuthoredLayout {
        bool taken = false;
        int windowHeight = 0;
        glm::vec4 clip{0};
        float rowsTop = 0;  // in the list's space
        std::vector<glm::vec3> top;
        std::vector<glm::vec3> bottom;
    };
    AuthoredLayout m_Authored;
    void OpenNameEntry(bool paid);
};

}  // namespace game
