#pragma once

#include "core/device/PerformanceDetector.h"

namespace game {

/// Removes or deactivates its object on a device whose tier is below a minimum. The tier is read when the
/// component is created and when it starts.
class PerformanceThreshold final : public engine::Component {
    DESCRIBED(PerformanceThreshold);

public:
    enum class Mode { DestroyOnAwake, DestroyOnStart, DisableOnStart };

    void OnCreated() override;
    void OnStarted() override;

    PerformanceDetector::PerformanceLevel _minimumLevel = PerformanceDetector::PerformanceLevel::UNKNOWN;
    Mode _mode = Mode::DestroyOnAwake;

private:
    bool IsBelowMinimum() const;
};

}  // namespace game
