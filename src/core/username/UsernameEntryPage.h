#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/screens/UISingletonScreen.h"

namespace engine {
class ButtonSound;
class Label;
class TextInput;
}  // namespace engine
namespace game::TamNetClient {
class TamNetError;
class TamNetResponse;
}  // namespace game::TamNetClient

namespace game {

/// Where the player types a public user name: characters are filtered as typed, the name is checked against the
/// banned words and then sent to the backend with the anonymous identifier.
class UsernameEntryPage final : public UISingletonScreen<UsernameEntryPage> {
    DESCRIBED(UsernameEntryPage);

public:
    enum class SoundType { Regular, Gem };
    using Callback = std::function<void(bool accepted)>;

    static constexpr std::string_view USER_NAME_KEY = "ChinaUserName";
    static constexpr std::string_view FREE_RENAME_KEY = "ChinaFreeRename";
    static constexpr std::string_view kScreenName = "EnterNameInternal";

    std::string_view m_ScreenName() const override { return kScreenName; }

    /// The accepted name, or none.
    static std::optional<std::string> Username();
    /// Whether the free rename has been used.
    static bool HasRenamedBefore();
    static void HasRenamedBefore(bool value);

    using UISingletonScreen::ShowMenu;
    /// Opens the page with an empty name; `callback` hears whether a name was accepted.
    void ShowMenu(Callback callback);
    /// The confirm button plays the gem sound for a paid rename.
    void SetConfirmSoundType(SoundType type);
    /// Checks the typed name and, when clean, sends it.
    void EnterPressed();
    /// The input lost focus: the cursor goes before the last character.
    void Deselected();
    /// The character filter: word characters and white space of any script; anything else gives U'\0'.
    static char32_t _OnValidate(std::string_view text, int charIndex, char32_t addedChar);

    // Authored.
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_NameLabel;
    engine::Ref<engine::TextInput> m_InputText;
    /// Content paths of the confirm sounds of a free and of a paid rename.
    std::string m_ConfirmSound;
    std::string m_GemSound;
    engine::Ref<engine::ButtonSound> m_ConfirmButtonSound;

    Callback m_Callback;

private:
    /// The backend took `name`.
    void OnRenamed(const std::string& name);
    /// The backend refused the name or could not be asked.
    void OnRenameFailed(const TamNetClient::TamNetError& error);
    /// The message box, whose button runs `onButton`.
    static void ShowMessage(std::string_view titleKey, std::string_view textKey, std::function<void()> onButton);
    /// What was typed: the input's value, which its label shows.
    std::string TypedName() const;
};

}  // namespace game
