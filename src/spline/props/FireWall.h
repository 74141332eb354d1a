#pragma once
#include <cstdint>
#include <memory>

#include "core/singleton/SingletonComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace game {

class TrackLane;

/// A curtain of fire kept a fixed distance ahead of the player during a run, faded in and out over 2 s.
class FireWall final : public SingletonComponent<FireWall> {
    DESCRIBED(FireWall);

public:
    enum class eFireWallState : int32_t { Inactive = 0, Start = 1, Running = 2, End = 3 };
    static constexpr float kFadeTime = 2;  // seconds

    void OnStarted() override;
    void OnFrame() override;

    /// True fades the wall in, false out.
    void BeginFireWall(bool begin);
    /// One frame of the wall while the game is in its Endless state: the fade, then the placement.
    void UpdateWall(float deltaTime);

    float m_BoostStartFireRange = 10;  // metres ahead of the player
    engine::Ref<engine::ParticleSystem> m_Particles;
    /// The full emission rate, particles per second.
    float m_ParticelCount = 500;
    float m_Timer = 0;  // seconds
    eFireWallState m_State = eFireWallState::Inactive;
    /// Cleared when the wall begins; nothing else reads it or `m_LaneDistance`.
    std::shared_ptr<TrackLane> m_Lane;
    float m_LaneDistance = 0;

private:
    void SetRate(float perSecond);
};

}  // namespace game
