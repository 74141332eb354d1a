#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

/// Where the player types a public user name: characters are filtered as typed, the name is checked against the
/// banned words and then sent to the backend with the anonymous identifier.
// TODO(ui): a UISingletonScreen named "EnterNameInternal" with its title and name labels, input and confirm button.
class UsernameEntryPage final : public engine::Component {
    DESCRIBED(UsernameEntryPage);

public:
    enum class SoundType { Regular, Gem };
    using Callback = std::function<void(bool accepted)>;

    /// What the backend answered to a rename.
    // TODO(backend): the reply of the ConnectNonSocial request.
    struct RenameReply {
        bool success = false;
        bool userNameAlreadyExists = false;
        std::string errorMessage;
    };

    static constexpr std::string_view USER_NAME_KEY = "ChinaUserName";
    static constexpr std::string_view FREE_RENAME_KEY = "ChinaFreeRename";
    static constexpr std::string_view m_ScreenName = "EnterNameInternal";

    /// The accepted name, or none.
    static std::optional<std::string> Username();
    /// Whether the free rename has been used.
    static bool HasRenamedBefore();
    static void HasRenamedBefore(bool value);

    /// Opens the page with an empty name; `callback` hears whether a name was accepted.
    void ShowMenu(Callback callback);
    void SetConfirmSoundType(SoundType type) { m_ConfirmSoundType = type; }
    /// Checks the typed name and, when clean, sends it.
    void EnterPressed();
    /// The input lost focus: the cursor goes to the last character.
    void Deselected();
    /// The character filter: word characters and white space of any script; anything else gives U'\0'.
    static char32_t _OnValidate(std::string_view text, int charIndex, char32_t addedChar);
    /// The backend's answer to the rename sent by `EnterPressed`.
    void _OnRenameReply(const RenameReply& reply);

    /// What the name label shows; what is checked and sent.
    std::string m_NameText;
    /// The input field's text and cursor, in characters.
    std::string m_InputText;
    int m_CaretPosition = 0;
    SoundType m_ConfirmSoundType = SoundType::Regular;
    Callback m_Callback;

private:
    void Hide();
    /// A message box whose button runs `onButton`.
    static void ShowMessage(std::string_view titleKey, std::string_view textKey, std::function<void()> onButton);

    std::string m_SentName;
};

}  // namespace game
