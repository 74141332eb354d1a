#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class ProgressBar;
class SceneObject;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace game {

struct ToastMessageData;

/// The toast widget: three layouts (a message with a picture, a progress bar, the daily word), filled from one
/// record, shown for two seconds of unscaled time from the moment it comes in, then sent out.
class Toaster final : public engine::Component {
    DESCRIBED(Toaster);

public:
    enum class ToastState { Inactive, In, Out };

    static constexpr float kShowSeconds = 2;

    /// Fills the layout that the record asks for and hides the others.
    void Set(const std::shared_ptr<ToastMessageData>& data);
    /// Plays the in sound and starts the time on screen.
    void Show();
    /// True when idle or leaving.
    bool isAnimatingOut() const { return _state != ToastState::In; }
    /// Bound to the end of the leave animation: a leaving toast becomes idle.
    void ToastAnimComplete();
    /// Pictures come from shared resources, so there is nothing to free.
    void UnloadTextures() {}

    void OnFrame() override;

    ToastState GetState() const { return _state; }

    // Authored: the message layout,
    engine::Ref<engine::SceneObject> p_messageObject;
    engine::Ref<engine::Label> p_messageMessage;  ///< beside the picture
    engine::Ref<engine::Label> p_messageCenter;   ///< alone, centred
    engine::Ref<engine::Sprite> p_messageIcon;
    engine::Ref<engine::TextureWidget> p_messageTexture;
    // the progress layout,
    engine::Ref<engine::SceneObject> p_progressObject;
    engine::Ref<engine::Label> p_progressMessage;
    engine::Ref<engine::Sprite> p_progressIcon;
    engine::Ref<engine::TextureWidget> p_progressTexture;
    engine::Ref<engine::ProgressBar> p_progressBar;
    engine::Ref<engine::Label> p_progressText;
    // and the daily word's layout.
    engine::Ref<engine::SceneObject> p_dailyObject;
    engine::Ref<engine::Label> p_dailyFore;
    engine::Ref<engine::Label> p_dailyBack;

private:
    void SetPicture(ToastMessageData& data, engine::Sprite* icon, engine::TextureWidget* texture,
                    bool clearUnknownSprite);
    void Leave();

    ToastState _state = ToastState::Inactive;
    float _timeRemain = 0;
    std::shared_ptr<ToastMessageData> _activeData;
};

}  // namespace game
