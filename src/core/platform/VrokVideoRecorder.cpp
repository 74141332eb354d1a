/*
 * Keeps the recorder's interface usable where no video is made. Starting resets the three state
 * flags and launches a one-frame task, a stop request answers its callback immediately, and a
 * finished upload becomes one analytics event. The flags are otherwise changed only through their
 * public setters. Log text passes through helpers that put the same tag in front.
 */
#include "core/platform/VrokVideoRecorder.h"

#include <fmt/format.h>

#include "core/metrics/GRMMetrics.h"
#include "core/metrics/MetricsManager.h"
#include "core/wispcat/Wispcat.h"

namespace game {

DESCRIBE(VrokVideoRecorder, engine::Component) {
    FIELD(resumeRecordingOnAppResume);
}

namespace {
constexpr std::string_view kTag = "[VideoRecorder]";
constexpr std::string_view kUploadedEvent = "Video_Uploaded";
}  // namespace

void VrokVideoRecorder::OnStarted() {
    // The mark goes on the root, so the whole hierarchy above this component survives a scene
    // change, not just its own object.
    GetSceneObject().GetRoot().DontDestroyOnLoad();
    m_IsReadyToRecord = false;
    m_IsRecording = false;
    m_IsPaused = false;
    StartTask(_Init(), "_Init");
}

void VrokVideoRecorder::OnDestroyed() {
    _DebugLog("Destroying VideoRecording object");
}

void VrokVideoRecorder::StopRecording(const ShareCallback& shareCallback) {
    // Calling an empty std::function throws, hence the test first.
    if (shareCallback) shareCallback();
}

void VrokVideoRecorder::RecordingTestStop() {
    _TestCallback();
}

void VrokVideoRecorder::_ShareDialogClosed() {
    // The member is emptied before the call, so closing the dialog again, even from inside the
    // callback, does not run it twice, and a callback stored meanwhile is not wiped.
    if (ShareCallback callback = std::exchange(_shareCallback, nullptr)) callback();
}

void VrokVideoRecorder::_OnUploadCompelte(std::string_view videoID) {
    // Without a metrics manager the event is dropped, not queued for later.
    if (!MetricsManager::Instance()) return;
    const MetricsParams parameters{{"VideoID", std::string(videoID)}};
    MetricsManager::LogEvent(GRMMetrics::CAT_MISC, kUploadedEvent, &parameters);
}

void VrokVideoRecorder::ApplicationPause(bool pauseState) {
    _DebugLog(fmt::format("ApplicationPause() called with state: {}", pauseState ? "True" : "False"));
}

engine::Task VrokVideoRecorder::_Init() {
    co_yield engine::NextFrame;
}

engine::Task VrokVideoRecorder::_RecordWhenReady() {
    co_yield engine::NextFrame;
}

void VrokVideoRecorder::_TestCallback() {
    _DebugLog("Share dialog has closed");
}

void VrokVideoRecorder::_DebugLog(std::string_view message) {
    Wispcat::Log(fmt::format("{} {}", kTag, message));
}

void VrokVideoRecorder::_DebugLogWarning(std::string_view message) {
    Wispcat::LogWarning(fmt::format("{} {}", kTag, message));
}

}  // namespace game
