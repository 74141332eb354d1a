#pragma once

namespace engine {

/// Seconds of real time since start-up. Real time advances within a frame, so budgeted loops end.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Seconds() = 0;
};

}  // namespace engine
