#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/screens/UISingletonScreen.h"

namespace engine {
class Label;
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// The game's message box: a title, a text, an optional icon and one of three button sets (a tick; yes and no;
/// social sign-in and cancel). Every call shows it at once and replaces what it showed, callbacks included. Texts
/// come already localised.
class Message final : public UISingletonScreen<Message> {
    DESCRIBED(Message);

public:
    using Action = engine::Callback<>;

    static constexpr std::string_view kScreenName = "Message";
    static constexpr std::string_view kTitleLabelName = "ManagedLabel MessageTitle";
    static constexpr std::string_view kMessageLabelName = "ManagedLabel MessageMessage";

    std::string_view m_ScreenName() const override { return kScreenName; }
    void OnStarted() override;
    /// What the back key does depends on the buttons showing: the tick, or the no and cancel buttons.
    void BackButton() override;

    /// One tick button. The cancel callback stays as it was.
    void DisplaySimpleMessage(std::string_view title, std::string_view message, Action callback,
                              std::string_view icon = {});
    void DisplayYesNoMessage(std::string_view title, std::string_view message, Action yesCallback, Action noCallback,
                             std::string_view icon = {});
    void DisplayFacebookOrCancelMessage(std::string_view title, std::string_view message, Action facebookCallback,
                                        Action noCallback, std::string_view icon = {});
    /// A simple box that says the feature needs a connection.
    void DisplayConnectionRequired(Action callback = {});

    /// Bound to the tick, yes and social buttons: hides the box, then runs the tick callback.
    void OnTickPressed();
    /// Bound to the no and cancel buttons: hides the box, then runs the cancel callback.
    void OnCrossPressed();
    /// Shows the icon with that sprite, or hides it for none. A name that no atlas holds keeps the last picture.
    void SetMessageIcon(std::string_view spriteName);

    // Sample boxes for trying the screen out; they log the button chosen.
    void TestSimpleMessage();
    void TestYesNoMessage();
    void TestFacebookMessage();

    // Authored.
    engine::Ref<engine::SceneObject> m_SimpleGroup;
    engine::Ref<engine::SceneObject> m_YesNoGroup;
    engine::Ref<engine::SceneObject> m_FacebookOrCancelGroup;
    engine::Ref<engine::Sprite> m_MessageIcon;
    /// Found by their managed names when not authored.
    engine::Ref<engine::Label> m_TitleLabel;
    engine::Ref<engine::Label> m_MessageLabel;

private:
    enum class BackAction { Tick, Cross };

    /// Shows the box with one button set and the texts; the caller then sets its callbacks and icon.
    void Display(const engine::Ref<engine::SceneObject>& group, std::string_view title, std::string_view message);
    /// Lays the text in its authored box, or, with the icon showing, in the part of that box below the icon.
    void FitMessageBelowIcon(bool iconShown);

    /// The text's authored box, as height and middle, taken the first time it is laid out.
    std::optional<glm::vec2> m_MessageBox;

    Action m_TickCallback;
    Action m_CancelCallback;
    BackAction m_BackButtonAction = BackAction::Tick;
};

}  // namespace game
