#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "run/characters/CharacterManager.h"
#include "run/characters/PopupCharacterHandler.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Image;
class Label;
class TextureWidget;
}  // namespace engine

namespace game {

/// Introduces a character that the player may play but keeps passing over: after more than nine visits of the
/// main menu without that character chosen, the popup shows it with a button that chooses it.
class MeetCharacterPopup final : public UISingletonScreen<MeetCharacterPopup>, public IMessage {
    DESCRIBED(MeetCharacterPopup);

public:
    static constexpr std::string_view TRIGGER_COUNT = "MeetCharacterTriggerCount";
    static constexpr int32_t TRIGGER_THRESHOLD = 9;
    static constexpr std::string_view kMessageType = "MeetCharacter";
    static constexpr float kCharacterDelay = 0.5f;  // seconds before the character is dressed and placed

    /// The character to introduce and how the popup shows it.
    struct CharacterData {
        DESCRIBED_RECORD(CharacterData);

    public:
        CharacterManager::eAvatar characterId = CharacterManager::eAvatar::Ferraz;
        std::shared_ptr<engine::Image> thumbnail;
        std::string titleText;  ///< formatted with the character's name
        std::string bodyText;   ///< formatted with the character's name
        CharacterManager::WindowDisplayData displayData;
        std::string outfit;
    };

    std::string_view m_ScreenName() const override { return kMessageType; }

    /// One counted visit of the main menu, and the popup queued.
    void CreateMessage();
    void OnMainMenuVisit();
    bool IsCharacterAvailable() const;

    void MessageSetup(const std::shared_ptr<MessageManager::MessageData>& msg) override {}
    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override {}
    void OnTestMessage(std::any& messageData) override;

    void ShowMenu() override;
    void HideMenu() override;
    void OnFrame() override;
    /// Dresses and places the character in the window; called by name a moment after showing.
    void SetupCharacterForPopup();
    void OnGoButton();

    void DebugShowMenu() { ShowMenu(); }
    void DebugResetTriggerCount();

    const CharacterData& m_CharacterData() const { return m_Character; }

    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_BodyLabel;
    engine::Ref<engine::TextureWidget> m_HeadIcon;
    bool m_TestCharacterPosition = false;
    CharacterData m_Character;

private:
    static void DebugLog(std::string_view message);
    bool IsCharacterSelected() const;
    std::string CharacterName() const;
    static void SetCount(int32_t count);

    PopupCharacterHandler m_CharacterHandler;
    bool m_ForceShow = false;
};

}  // namespace game
