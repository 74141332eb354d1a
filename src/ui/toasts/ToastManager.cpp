/*
 * Holds toast records in a queue and plays them on one shared set of widgets. OnStarted builds
 * that set, OnFrame takes the front record once the game allows it, and ShowToast fills the toast
 * and starts its tween. The tween's end comes back through ToastFinished, which frees the slot and
 * runs the record's completion. m_activeType is the slot's mark: anything but None keeps the next
 * record waiting.
 */
#include "ui/toasts/ToastManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Tween.h"
#include "run/flow/GameController.h"
#include "ui/manager/UI.h"
#include "ui/screens/UIScreen.h"
#include "ui/toasts/ToastMessageData.h"
#include "ui/toasts/Toaster.h"

namespace game {

DESCRIBE(ToastManager, engine::Component) {
    FIELD(m_toastIn);
    FIELD(m_toastOut);
}

ToastManager::ToastInstance::ToastInstance(engine::SceneObject& root, engine::Callback<> finished)
    : m_Root(&root), m_Finished(std::move(finished)) {
    m_Toast = engine::Ref<Toaster>(root.FindComponentInChildren<Toaster>(true));
    if (Toaster* toast = m_Toast.Get(); toast && !toast->GetSceneObject().GetChildren().empty()) {
        m_Tween =
            engine::Ref<engine::Tween>(toast->GetSceneObject().GetChildren().front()->FindComponent<engine::Tween>());
    }
    root.SetActive(false);
    if (engine::Tween* tween = m_Tween.Get()) {
        // The lambda owns a copy of the callback, so it does not depend on this ToastInstance's
        // address or lifetime.
        tween->AddOnFinished([finishedCopy = m_Finished] { finishedCopy(); });
    }
}

void ToastManager::OnStarted() {
    engine::Panel* panel = nullptr;
    if (UI* ui = UI::Instance().Get()) panel = ui->GetPanel(kToastPanelName);
    if (!panel) {
        engine::Log::Error("[Toasts] no {} panel: toasts cannot show", kToastPanelName);
        return;
    }
    auto finished = [self = engine::Ref<ToastManager>(this)] {
        if (ToastManager* manager = self.Get()) manager->ToastFinished();
    };
    m_ToastInstance = std::make_unique<ToastInstance>(panel->GetSceneObject(), finished);
    // Starting resets the queue, so a record queued before this point is dropped.
    m_messageQueue.clear();
    m_activeType = eToastType::None;
}

void ToastManager::QueueToast(std::shared_ptr<ToastMessageData> data) {
    if (data) m_messageQueue.push_back(std::move(data));
}

bool ToastManager::MayShowNow() const {
    // Without a game controller (screens tried on their own) the game counts as settled in the main menu.
    if (const GameController* controller = GameController::Instance().Get()) {
        using State = GameController::State;
        const State state = controller->state();
        if (controller->isLoading()) return false;
        if (state != State::MainMenu && state != State::Endless && state != State::Result) return false;
        // A state aged 0.9 s still waits, one aged exactly 1 s passes.
        if (controller->gameStateAge() < kSettleSeconds) return false;
    }
    // The pause menu holds toasts back while it is open, and so do the screens opened from it (its settings).
    const auto isPause = [](const UIScreen* screen) { return screen && screen->ScreenName() == kPauseScreenName; };
    // The whole stack is searched because a screen opened from the pause menu is on top while the
    // pause menu lies below it.
    return !isPause(UIScreen::TopScreen()) && std::ranges::none_of(UIScreen::Stack(), isPause);
}

void ToastManager::OnFrame() {
    if (!m_ToastInstance || !MayShowNow()) return;
    if (m_activeType != eToastType::None || m_messageQueue.empty()) return;
    std::shared_ptr<ToastMessageData> next = std::move(m_messageQueue.front());
    m_messageQueue.pop_front();
    ShowToast(std::move(next));
}

void ToastManager::ShowToast(std::shared_ptr<ToastMessageData> data) {
    Toaster* toast = m_ToastInstance->m_Toast.Get();
    if (!toast) return;
    toast->Set(data);
    m_activeType = eToastType::Frontend;
    // The completion is copied out before the record is moved into m_activeData, after which
    // `data` is empty.
    m_activeCallback = data->onComplete;
    m_activeData = std::move(data);
    toast->Show();
    if (engine::Tween* tween = m_ToastInstance->m_Tween.Get()) {
        tween->PlayForward();
        tween->ResetToBeginning();
    }
    if (engine::SceneObject* root = m_ToastInstance->m_Root.Get()) root->SetActive(true);
}

void ToastManager::ToastFinished() {
    const Toaster* toast = m_ToastInstance ? m_ToastInstance->m_Toast.Get() : nullptr;
    // isAnimatingOut() is also true for an idle toast, so it does not matter whether the toast has
    // already gone from Out to Inactive when this runs.
    if (!toast || !toast->isAnimatingOut()) return;  // it has only finished coming in
    if (engine::SceneObject* root = m_ToastInstance->m_Root.Get()) root->SetActive(false);
    m_activeType = eToastType::None;
    // The slot is freed and the callback taken out before it runs, so a completion that queues
    // another toast finds the manager idle. That toast waits for a later OnFrame.
    const engine::Callback<> completed = std::exchange(m_activeCallback, {});
    m_activeData.reset();
    completed();
}

}  // namespace game
