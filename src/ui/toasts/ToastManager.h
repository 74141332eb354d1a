#pragma once
#include <deque>
#include <memory>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class SceneObject;
class Tween;
}  // namespace engine

namespace game {

class Toaster;
struct ToastMessageData;

/// Short notices that slide in without stopping play: a first-in, first-out queue shown one at a time on the
/// toast widget of the "ToastMessage" panel, only in the main menu, in a run and on the end-of-run pages, and
/// never while loading or paused.
class ToastManager final : public SingletonComponent<ToastManager> {
    DESCRIBED(ToastManager);

public:
    enum class eToastType { None = -1, Game = 0, Frontend = 1 };

    static constexpr std::string_view kToastPanelName = "ToastMessage";
    static constexpr std::string_view kPauseScreenName = "PauseInternal";
    /// How long a game state must have lasted before a toast may show, in unscaled seconds.
    static constexpr float kSettleSeconds = 1;

    /// The toast panel's widgets: its root, the toast on it and the tween that slides the toast.
    struct ToastInstance {
        /// Hides the root and hears the tween's end.
        ToastInstance(engine::SceneObject& root, engine::Callback<> finished);

        engine::Ref<engine::SceneObject> m_Root;
        engine::Ref<Toaster> m_Toast;
        engine::Ref<engine::Tween> m_Tween;  ///< the first on the toast's first child
        engine::Callback<> m_Finished;
    };

    void OnStarted() override;
    void OnFrame() override;

    void QueueToast(std::shared_ptr<ToastMessageData> data);
    /// Empties the queue; a toast on screen still finishes and runs its completion.
    void ClearAllToasts() { m_messageQueue.clear(); }
    /// The widget set, none before the scene started.
    ToastInstance* GetActiveToast() { return m_ToastInstance.get(); }

    eToastType ActiveType() const { return m_activeType; }
    size_t QueuedCount() const { return m_messageQueue.size(); }

    // Authored.
    std::shared_ptr<engine::AudioClip> m_toastIn;
    std::shared_ptr<engine::AudioClip> m_toastOut;

private:
    /// The game is where toasts may show, and has been for a moment.
    bool MayShowNow() const;
    void ShowToast(std::shared_ptr<ToastMessageData> data);
    /// The tween finished: a toast that has left the screen is done.
    void ToastFinished();

    std::deque<std::shared_ptr<ToastMessageData>> m_messageQueue;
    eToastType m_activeType = eToastType::None;
    std::shared_ptr<ToastMessageData> m_activeData;
    engine::Callback<> m_activeCallback;
    std::unique_ptr<ToastInstance> m_ToastInstance;
};

}  // namespace game
