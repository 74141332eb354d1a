#pragma once
#include <functional>
#include <string_view>

#include "core/singleton/SingletonComponent.h"
#include "engine/time/Task.h"

namespace game {

/// Recording and sharing runs as video. No platform here records, so it answers as an absent service: never
/// supported, and a callback that waits for a finished recording is called at once.
class VrokVideoRecorder final : public SingletonComponent<VrokVideoRecorder> {
    DESCRIBED(VrokVideoRecorder);

public:
    using ShareCallback = std::function<void()>;

    void OnStarted() override;
    void OnDestroyed() override;

    bool IsRecordingSupported() const { return false; }
    bool IsReadyToRecord() const { return m_IsReadyToRecord; }
    void IsReadyToRecord(bool value) { m_IsReadyToRecord = value; }
    bool IsRecording() const { return m_IsRecording; }
    void IsRecording(bool value) { m_IsRecording = value; }
    bool IsPaused() const { return m_IsPaused; }
    void IsPaused(bool value) { m_IsPaused = value; }

    void StartRecording() {}
    void PauseRecording() {}
    void ResumeRecording() {}
    void ResumeOrRestartRecording() {}
    void ShowLastReplay() {}
    void WatchReplays() {}
    void ShareLastRecording(const ShareCallback& shareCallback) {}
    void RecordingTestStart() {}
    void _OnReadyForRecording(bool enabled) {}
    /// Calls `shareCallback` at once, if given.
    void StopRecording(const ShareCallback& shareCallback);
    void RecordingTestStop();
    /// Calls and clears the stored share callback.
    void _ShareDialogClosed();
    /// Reports the upload to analytics when the facade is set up.
    void _OnUploadCompelte(std::string_view videoID);
    void ApplicationPause(bool pauseState);

    /// Authored; nothing reads it.
    bool resumeRecordingOnAppResume = false;

private:
    engine::Task _Init();
    engine::Task _RecordWhenReady();
    void _TestCallback();
    static void _DebugLog(std::string_view message);
    static void _DebugLogWarning(std::string_view message);

    bool m_IsReadyToRecord = false;
    bool m_IsRecording = false;
    bool m_IsPaused = false;
    ShareCallback _shareCallback;
};

}  // namespace game
