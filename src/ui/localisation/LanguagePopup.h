#pragma once
#include <array>
#include <string_view>

#include "engine/scene/Ref.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class SceneObject;
class Table;
}  // namespace engine

namespace game {

/// The language list: one row for each language that the game offers. Picking one stores it for the next start
/// of the game and says so in the message box; the texts on screen stay as they are until then.
class LanguagePopup final : public UISingletonScreen<LanguagePopup> {
    DESCRIBED(LanguagePopup);

public:
    static constexpr std::string_view kScreenName = "Language";
    /// The offered languages, in list order.
    static constexpr std::array<std::string_view, 20> kLanguages{"en", "us", "fr", "it",    "de",    "es",    "no",
                                                                 "sv", "fi", "da", "nl",    "pt",    "pt_br", "ru",
                                                                 "tr", "ko", "ja", "zh_cn", "zh_tw", "th"};

    std::string_view m_ScreenName() const override { return kScreenName; }
    /// Builds the rows, a frame after the list shows.
    void ShowMenu_InvokeNextFrame() override;
    /// Stores a new language for the next start and says so.
    void SwitchLanguage(std::string_view lang);

    // Authored.
    engine::Ref<engine::Table> m_table;
    /// One row: a label and a button.
    engine::Ref<engine::SceneObject> m_languageRowTemplate;
};

}  // namespace game
