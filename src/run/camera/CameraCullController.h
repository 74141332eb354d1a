#pragma once
#include "core/singleton/SingletonComponent.h"

namespace engine {
class Camera;
}

namespace game {

/// On the main camera: while the player runs far to a side, culls with a very wide field of view so that the
/// bent world's edges are not culled away, and draws with the real one (restored by `CameraCullHackScript`).
class CameraCullController final : public SingletonComponent<CameraCullController> {
    DESCRIBED(CameraCullController);

public:
    void OnStarted() override;
    void OnPreCull() override;
    /// Called just before the hack script's object is drawn: back to the real view.
    void RestoreView();

    void EnableOverdraw(bool enable) { m_EnableOverdraw = enable; }
    bool Overdraw() const { return m_EnableOverdraw; }

    float preCullFOV = 179;  // degrees
    bool m_EnableOverdraw = false;

private:
    engine::Ref<engine::Camera> m_MainCamera;
    float _fovCache = 0;
};

}  // namespace game
