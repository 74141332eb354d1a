#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

/// The first scene's one component: shows the splash, can grow the heap once so that the game scene does not pay
/// for its growth, logs the device's system information and loads the game scene.
class LandingSceneController final : public engine::Component {
    DESCRIBED(LandingSceneController);

public:
    void OnCreated() override;
    void OnStarted() override;

    /// Grows the heap to `preallocateMegabytes`, or warns when it is that large already.
    void PreallocateScriptHeap();
    /// "1.00mb" for 1048576 bytes.
    static std::string formatMegabytes(int64_t bytes);
    /// The device's system information, one value a line.
    static std::string SystemInfoText();
    void LoadNextLevel();
    /// The weak-device notice's button.
    void OnPotatoDevicePopupDismissed();

    int32_t raceTrackSceneIndex = 1;
    /// Megabytes; 0 or less grows nothing.
    int32_t preallocateMegabytes = 0;
    engine::Ref<engine::Sprite> m_ScreenTexture;
    /// The splash picture: a sprite of the splash widget's atlas.
    std::string m_WorldScreen;
    engine::Ref<engine::SceneObject> m_PotatoPopup;
};

}  // namespace game
