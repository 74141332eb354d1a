/*
 * Fills the toast's widgets from a record and times its stay on screen. Set chooses one of three
 * layouts, Show starts the countdown, OnFrame runs it down and Leave plays the tween backwards.
 * The state goes from In to Out to Inactive, and ToastManager reads it through isAnimatingOut() to
 * tell the end of the entrance from the end of the exit. Set must come before Show, because the
 * sounds come from the record it stores.
 */
#include "ui/toasts/Toaster.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/UISystem.h"
#include "run/audio/AudioPoolManager.h"
#include "ui/manager/UI.h"
#include "ui/toasts/ToastMessageData.h"

namespace game {

DESCRIBE(Toaster, engine::Component) {
    FIELD(p_messageObject);
    FIELD(p_messageMessage);
    FIELD(p_messageCenter);
    FIELD(p_messageIcon);
    FIELD(p_messageTexture);
    FIELD(p_progressObject);
    FIELD(p_progressMessage);
    FIELD(p_progressIcon);
    FIELD(p_progressTexture);
    FIELD(p_progressBar);
    FIELD(p_progressText);
    FIELD(p_dailyObject);
    FIELD(p_dailyFore);
    FIELD(p_dailyBack);
    METHOD(ToastAnimComplete);
}

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

// Through the game's sound pool; without one (screens tried on their own) the widget kit's interface sound player.
void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    constexpr float kVolume = 1;
    constexpr float kPitch = 1;
    if (AudioPoolManager* pool = AudioPoolManager::Instance().Get()) {
        pool->PlayClip(clip, kVolume, false, kPitch);
        // The pool has the clip now; going on would play it a second time.
        return;
    }
    engine::UISystem::Of(engine::World::Get()).PlaySound(clip->Path(), kVolume, kPitch);
}

}  // namespace

void Toaster::Set(const std::shared_ptr<ToastMessageData>& data) {
    _activeData = data;
    // A null record is stored, which silences Show and Leave, but the widgets keep their last
    // content.
    if (!data) return;
    const bool daily = data->layout == ToastMessageData::LayoutType::Daily;
    // Daily wins over a total: a Daily record with a total of 10 still shows the word. A total of
    // 0 or below gives the message layout.
    const bool progress = !daily && data->total > 0;
    SetActive(p_dailyObject, daily);
    SetActive(p_progressObject, progress);
    SetActive(p_messageObject, !daily && !progress);

    if (daily) {
        SetText(p_dailyFore, data->message);
        SetText(p_dailyBack, data->rewardDesc);
    } else if (progress) {
        SetText(p_progressMessage, data->message);
        SetPicture(*data, p_progressIcon.Get(), p_progressTexture.Get(), false);
        SetText(p_progressText, std::to_string(data->amount) + "/" + std::to_string(data->total));
        if (engine::ProgressBar* bar = p_progressBar.Get()) {
            // The casts keep the fraction: 3 of 10 gives 0.3, where integer division would give 0.
            // `progress` guarantees a total above 0, so the divisor is never zero.
            bar->SetValue(static_cast<float>(data->amount) / static_cast<float>(data->total));
        }
    } else {
        SetText(p_messageMessage, data->message);
        SetText(p_messageCenter, data->message);
        SetPicture(*data, p_messageIcon.Get(), p_messageTexture.Get(), true);
        // Must follow SetPicture, which empties a sprite name that the UI could not set. A record
        // with an unknown sprite and no texture path then counts as having no picture, and its
        // text moves to the centred label.
        const bool picture = !data->rewardSprite.empty() || !data->rewardTexturePath.empty();
        if (engine::Label* side = p_messageMessage.Get()) side->GetSceneObject().SetActive(picture);
        if (engine::Label* centre = p_messageCenter.Get()) centre->GetSceneObject().SetActive(!picture);
    }
}

// Writes to the caller's record, not to a copy: with `clearUnknownSprite` a name that could not be
// set is erased from it.
void Toaster::SetPicture(ToastMessageData& data, engine::Sprite* icon, engine::TextureWidget* texture,
                         bool clearUnknownSprite) {
    if (icon && !data.rewardSprite.empty()) {
        const UI* ui = UI::Instance().Get();
        const bool found = ui && ui->SetSprite(icon, data.rewardSprite);
        if (!found && clearUnknownSprite) data.rewardSprite.clear();
    }
    if (texture) {
        std::shared_ptr<engine::Image> image;
        if (!data.rewardTexturePath.empty()) {
            image = engine::World::Get().GetResources().Load<engine::Image>(data.rewardTexturePath);
        }
        // Runs with a null image too, so a record without a texture path clears the picture left
        // by the toast before it.
        texture->SetImage(std::move(image));
    }
}

void Toaster::Show() {
    if (_activeData) PlayClip(_activeData->rewardSoundIn);
    _state = ToastState::In;
    _timeRemain = kShowSeconds;
}

void Toaster::OnFrame() {
    if (_state != ToastState::In) return;
    // Unscaled time keeps the stay the same when game time is slowed or stopped. With frames of
    // 0.5 s the 2 s run out on the fourth.
    _timeRemain -= engine::World::Get().UnscaledDelta();
    if (_timeRemain <= 0) Leave();
}

void Toaster::Leave() {
    // Set before the tween starts back, since ToastManager ignores a tween's end while the state
    // is In and would never free its slot.
    _state = ToastState::Out;
    if (auto* tween = GetSceneObject().FindComponentInChildren<engine::TweenPosition>(true)) tween->PlayReverse();
    if (_activeData) PlayClip(_activeData->rewardSoundOut);
}

void Toaster::ToastAnimComplete() {
    // An end heard during In is ignored. Going idle there would stop OnFrame's countdown, and the
    // toast would never leave.
    if (_state == ToastState::Out) _state = ToastState::Inactive;
}

}  // namespace game
