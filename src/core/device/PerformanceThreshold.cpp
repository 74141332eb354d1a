/*
 * Checks the detector's current tier at two points, creation and start; the mode picks which one
 * acts and whether the object is destroyed or only deactivated.
 */
#include "core/device/PerformanceThreshold.h"

#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"

namespace game {

DESCRIBE_ENUM(PerformanceThreshold::Mode, DestroyOnAwake, DestroyOnStart, DisableOnStart);

DESCRIBE(PerformanceThreshold, engine::Component) {
    FIELD(_minimumLevel);
    FIELD(_mode);
}

bool PerformanceThreshold::IsBelowMinimum() const {
    const PerformanceDetector* detector = PerformanceDetector::Instance().Get();
    // A missing detector counts as UNKNOWN, the lowest tier, so it falls below LOW and up, while a
    // minimum of UNKNOWN is never undercut.
    const auto level = detector ? detector->performanceLevel() : PerformanceDetector::PerformanceLevel::UNKNOWN;
    return level < _minimumLevel;
}

void PerformanceThreshold::OnCreated() {
    if (_mode == Mode::DestroyOnAwake && IsBelowMinimum()) engine::SceneObject::Destroy(&GetSceneObject());
}

void PerformanceThreshold::OnStarted() {
    if (!IsBelowMinimum()) return;
    if (_mode == Mode::DisableOnStart) GetSceneObject().SetActive(false);
    if (_mode == Mode::DestroyOnStart) engine::SceneObject::Destroy(&GetSceneObject());
}

}  // namespace game
