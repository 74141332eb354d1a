#pragma once

namespace game {

/// Progress from 0 to 1 over normalised time; the base is linear. Every operation clamps t to 0 ... 1.
class Motion {
public:
    virtual ~Motion() = default;
    virtual float Get(float t) const;
    virtual float GetVelocity(float t) const;

protected:
    static float Clamp01(float t);
};

}  // namespace game
