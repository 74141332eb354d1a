/*
 * Prepares the first scene and hands over to the game scene. OnCreated sets the splash sprite and,
 * if a size is configured, grows the heap; OnStarted then logs the device facts and loads the
 * scene at raceTrackSceneIndex. Dismissing the weak-device popup leads to the same LoadNextLevel,
 * after a short delay.
 */
#include "run/flow/LandingSceneController.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Sprite.h"

namespace game {

DESCRIBE(LandingSceneController, engine::Component) {
    FIELD(raceTrackSceneIndex);
    FIELD(preallocateMegabytes);
    FIELD(m_ScreenTexture);
    FIELD(m_WorldScreen);
    FIELD(m_PotatoPopup);
    // OnPotatoDevicePopupDismissed invokes this method by its name as a string, so a rename has to
    // change both places.
    METHOD(LoadNextLevel);
    METHOD(OnPotatoDevicePopupDismissed);
}

namespace {
constexpr int64_t kBytesPerMegabyte = int64_t{1024} * 1024;
constexpr float kPopupDismissDelay = 0.5f;
}  // namespace

void LandingSceneController::OnCreated() {
    if (engine::Sprite* splash = m_ScreenTexture.Get(); splash && !m_WorldScreen.empty()) {
        splash->SetSpriteName(m_WorldScreen);
    }
    if (preallocateMegabytes > 0) PreallocateScriptHeap();
}

void LandingSceneController::PreallocateScriptHeap() {
    const int64_t current = static_cast<int64_t>(engine::ProcessMemory::HeapBytes());
    // Widened before multiplying: 2048 megabytes is 2147483648 bytes, one more than a 32-bit
    // signed integer can hold.
    const int64_t target = static_cast<int64_t>(preallocateMegabytes) * kBytesPerMegabyte;
    const int64_t delta = target - current;
    // With a target of 256 MB and a heap of 300 MB, delta is -44 MB and nothing is grown.
    // Returning here also keeps a negative value from turning into a huge size_t in the GrowHeap
    // call.
    if (delta <= 0) {
        engine::Log::Warning(
            "[LandingScene] The heap is already {} (target {}). Should the preallocation size be increased for "
            "this platform?",
            formatMegabytes(current), formatMegabytes(target));
        return;
    }
    engine::ProcessMemory::GrowHeap(static_cast<size_t>(delta));
    // Measured again because the heap may not land exactly on the target; the logged error is
    // negative when it falls short.
    const int64_t result = static_cast<int64_t>(engine::ProcessMemory::HeapBytes());
    engine::Log::Info(
        "[LandingScene] Preallocated the heap\n target: {}\n before: {}\n delta: {}\n result: {}\n error: {}",
        formatMegabytes(target), formatMegabytes(current), formatMegabytes(delta), formatMegabytes(result),
        formatMegabytes(result - target));
}

std::string LandingSceneController::formatMegabytes(int64_t bytes) {
    return fmt::format("{:.2f}mb", static_cast<double>(bytes) / 1024.0 / 1024.0);
}

std::string LandingSceneController::SystemInfoText() {
    const engine::DeviceFacts& device = engine::World::Get().GetPlatform().device;
    // A context that can draw at all supports textures of any size.
    const std::string_view npotSupport = device.graphicsApi.empty() ? "None" : "Full";
    std::string text = "SystemInfo: ";
    const auto line = [&text](std::string_view label, const auto& value) {
        text += fmt::format("\n {}: {}", label, value);
    };
    line("systemMemorySize", device.memoryMiB);
    line("graphicsMemorySize", device.graphicsMemoryMiB);
    line("graphicsDeviceVersion", device.graphicsApiVersion);
    line("graphicsShaderLevel", device.shaderLevel);
    line("npotSupport", npotSupport);
    line("graphicsDeviceType", device.graphicsApi);
    line("graphicsDeviceName", device.gpuName);
    line("graphicsDeviceVendor", device.gpuVendor);
    line("operatingSystem", device.operatingSystem);
    line("processorCount", device.processorCount);
    line("processorType", device.processorType);
    return text;
}

void LandingSceneController::OnStarted() {
    // Logged before the load, so the device facts are in the log even if loading the scene fails.
    engine::Log::Info("{}", SystemInfoText());
    LoadNextLevel();
}

void LandingSceneController::LoadNextLevel() {
    engine::World::Get().LoadScene(raceTrackSceneIndex);
}

void LandingSceneController::OnPotatoDevicePopupDismissed() {
    // The popup disappears at once, while the load waits for kPopupDismissDelay.
    if (engine::SceneObject* popup = m_PotatoPopup.Get()) popup->SetActive(false);
    Invoke("LoadNextLevel", kPopupDismissDelay);
}

}  // namespace game
