#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/singleton/SingletonComponent.h"

namespace game {

/// Records a short trail of breadcrumbs behind the player and places followers (the villain and other following
/// objects) a given distance behind the player along it.
class FollowManager final : public SingletonComponent<FollowManager> {
    DESCRIBED(FollowManager);

public:
    /// One breadcrumb.
    struct MorgwenFollow {
        glm::vec3 m_Position{0};  ///< the player's world position when recorded
        glm::vec3 m_Rotation{0};  ///< the player's Euler angles then; recorded, not used for placing
        float m_Distance = 0;     ///< metres to the next older breadcrumb; 0 for the oldest
    };

    /// Breadcrumbs kept while recording.
    static constexpr size_t kMaxBreadcrumbs = 17;
    static constexpr float kBreadcrumbSpacing = 1;  // metres
    static constexpr float kResetTrailLength = 20;  // metres

    FollowManager();

    void OnStarted() override;
    void OnFrameEnd() override;

    /// Restarts the trail at the player: a straight 20 m segment behind it along world z.
    void ResetMovement();
    void ResetMovement(const glm::vec3& position, const glm::vec3& eulerAngles);
    /// Adds a breadcrumb when the player has moved more than a metre from the newest.
    void RecordTrail();
    void RecordTrail(const glm::vec3& position, const glm::vec3& eulerAngles);
    /// Places `follower` `newDistance` metres behind the player along the trail; leaves it where it is when the
    /// trail is shorter.
    void UpdateDistance(float newDistance, engine::Transform& follower);
    void UpdateDistance(float newDistance, engine::Transform& follower, const glm::vec3& playerPosition);
    void OnDrawGizmos();

    /// Newest first.
    const std::vector<MorgwenFollow>& FollowList() const { return m_FollowList; }

private:
    /// The player's transform, or none.
    engine::Transform* Player() const;

    std::vector<MorgwenFollow> m_FollowList;
};

}  // namespace game
