/*
 * Fills and opens the one message box, and answers its buttons and the back key. The display
 * methods go through `Display`, which opens the screen, picks the button group and writes the
 * texts; they then store the callbacks, the back key's meaning and the icon. A press hides the box
 * and runs the stored callback, which may open the box again. There is no queue: a second request
 * while the box is open takes its place, and the first one's tick callback is dropped without
 * being run.
 */
#include "ui/messages/Message.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(Message, UIScreen) {
    FIELD(m_SimpleGroup);
    FIELD(m_YesNoGroup);
    FIELD(m_FacebookOrCancelGroup);
    FIELD(m_MessageIcon);
    FIELD(m_TitleLabel);
    FIELD(m_MessageLabel);
    METHOD(OnTickPressed);
    METHOD(OnCrossPressed);
    METHOD(TestSimpleMessage);
    METHOD(TestYesNoMessage);
    METHOD(TestFacebookMessage);
}

namespace {

// A reference that yields no object is skipped, so a screen laid out without one of the groups
// still shows its texts.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void Message::OnStarted() {
    UISingletonScreen::OnStarted();
    if (!m_TitleLabel) m_TitleLabel = engine::Ref<engine::Label>(GetLabel(kTitleLabelName));
    if (!m_MessageLabel) m_MessageLabel = engine::Ref<engine::Label>(GetLabel(kMessageLabelName));
}

// All three groups go off before the chosen one goes on, so a simple box that follows a yes-no box
// can't keep the old buttons.
void Message::Display(const engine::Ref<engine::SceneObject>& group, std::string_view title, std::string_view message) {
    ShowMenu();
    SetActive(m_SimpleGroup, false);
    SetActive(m_YesNoGroup, false);
    SetActive(m_FacebookOrCancelGroup, false);
    SetActive(group, true);
    if (engine::Label* label = m_TitleLabel.Get()) label->SetText(title);
    if (engine::Label* label = m_MessageLabel.Get()) label->SetText(message);
}

void Message::DisplaySimpleMessage(std::string_view title, std::string_view message, Action callback,
                                   std::string_view icon) {
    Display(m_SimpleGroup, title, message);
    m_TickCallback = std::move(callback);
    // The back key has to follow the only button here: `Cross` would run a cancel callback left by
    // an earlier box.
    m_BackButtonAction = BackAction::Tick;
    SetMessageIcon(icon);
}

void Message::DisplayYesNoMessage(std::string_view title, std::string_view message, Action yesCallback,
                                  Action noCallback, std::string_view icon) {
    Display(m_YesNoGroup, title, message);
    m_TickCallback = std::move(yesCallback);
    m_CancelCallback = std::move(noCallback);
    m_BackButtonAction = BackAction::Cross;
    SetMessageIcon(icon);
}

void Message::DisplayFacebookOrCancelMessage(std::string_view title, std::string_view message, Action facebookCallback,
                                             Action noCallback, std::string_view icon) {
    Display(m_FacebookOrCancelGroup, title, message);
    m_TickCallback = std::move(facebookCallback);
    m_CancelCallback = std::move(noCallback);
    m_BackButtonAction = BackAction::Cross;
    SetMessageIcon(icon);
}

void Message::DisplayConnectionRequired(Action callback) {
    DisplaySimpleMessage(LocalisationManager::Text(LocalisationEnum::OfflineMsgTitle),
                         LocalisationManager::Text(LocalisationEnum::NeedConnection), std::move(callback));
}

void Message::BackButton() {
    if (m_BackButtonAction == BackAction::Cross) {
        OnCrossPressed();
    } else {
        OnTickPressed();
    }
}

void Message::OnTickPressed() {
    const Action callback = m_TickCallback;  // a callback may open the box again with new ones
    // Hiding comes first because the callback may open the box again; hiding afterwards would
    // close that new box.
    HideMenu();
    callback();
}

void Message::OnCrossPressed() {
    const Action callback = m_CancelCallback;
    HideMenu();
    callback();
}

void Message::SetMessageIcon(std::string_view spriteName) {
    engine::Sprite* icon = m_MessageIcon.Get();
    if (!icon) return;
    const bool shown = !spriteName.empty();
    if (const UI* ui = UI::Instance().Get(); ui && shown) ui->SetSprite(icon, spriteName);
    icon->GetSceneObject().SetActive(shown);
    // Runs for a hidden icon too, so text squeezed by an earlier icon gets its whole box back.
    FitMessageBelowIcon(shown);
}

void Message::FitMessageBelowIcon(bool iconShown) {
    engine::Label* label = m_MessageLabel.Get();
    const engine::Sprite* icon = m_MessageIcon.Get();
    if (!label || !icon) return;
    engine::Transform& place = label->GetTransform();
    glm::vec3 position = place.GetLocalPosition();
    // Measured once, before the label is first changed. A later measurement would take a shrunken
    // box for the authored one.
    if (!m_MessageBox) m_MessageBox = glm::vec2(static_cast<float>(label->GetHeight()), position.y);
    // With a height of 100 and a middle of 0 the box runs from 50 down to -50. An icon 64 high at
    // 60 ends at 28, less the gap 22, so the text gets a height of 72 and a middle of -14. An icon
    // that ends above 50 changes nothing, since the lower of the two tops is taken.
    const float authoredTop = m_MessageBox->y + m_MessageBox->x * 0.5f;
    const float bottom = m_MessageBox->y - m_MessageBox->x * 0.5f;
    // The icon and the text are siblings, so their places compare.
    constexpr float kGap = 6;
    const float iconBottom =
        icon->GetTransform().GetLocalPosition().y - static_cast<float>(icon->GetHeight()) * 0.5f - kGap;
    const float top = iconShown ? std::min(authoredTop, iconBottom) : authoredTop;
    label->SetHeight(static_cast<int>(std::max(top - bottom, static_cast<float>(label->MinHeight()))));
    position.y = (top + bottom) * 0.5f;
    place.SetLocalPosition(position);
}

void Message::TestSimpleMessage() {
    DisplaySimpleMessage("Simple message", "One button to close it.", [] { engine::Log::Info("[Message] Tick"); });
}

void Message::TestYesNoMessage() {
    DisplayYesNoMessage(
        "Yes or no", "Two buttons to choose from.", [] { engine::Log::Info("[Message] Yes"); },
        [] { engine::Log::Info("[Message] No"); });
}

void Message::TestFacebookMessage() {
    DisplayFacebookOrCancelMessage(
        "Sign in", "Sign in or cancel.", [] { engine::Log::Info("[Message] Sign in"); },
        [] { engine::Log::Info("[Message] Cancel"); });
}

}  // namespace game
