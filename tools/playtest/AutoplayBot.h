#pragma once
#include <array>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

namespace game {
class VrokController;
}

namespace playtest {

class PlayerActions;

/// Steers the runner as a player would, by swipes alone: each frame it looks down the three lanes with rays at a
/// runner's shins and head, reads what is ahead as something to jump, to duck or to go round, and swipes in time.
class AutoplayBot {
public:
    /// One frame's look ahead and, when something needs doing, the swipe that does it.
    void Steer(const game::VrokController& runner, PlayerActions& player);
    /// What the last look saw, and from where: for the log of a death.
    std::string Sight() const;

private:
    enum class Kind { Clear, Jump, Duck, Wall };
    /// The nearest thing ahead in a lane.
    struct Ahead {
        Kind kind = Kind::Clear;
        float distance = std::numeric_limits<float>::infinity();  // metres
        bool beside = false;  ///< something is alongside the runner in the lane: it cannot be changed into
    };

    /// What lies in a lane from `from` metres on, with rays above `feet`.
    static Ahead Look(const glm::vec3& feet, float lookAhead, float from = 0);
    /// What a runner up on a roof meets in a lane: what is at its height, and a wall that waits on the ground
    /// past the end of what holds it up (or at once, where nothing does).
    static Ahead LookFromAbove(const glm::vec3& feet, float ground, float lookAhead, float speed);
    /// How far ahead in a lane something holds the runner up at the height of `feet`: 0 where nothing does under
    /// the feet, `lookAhead` where it goes on as far as the bot looks.
    static float SupportEnd(const glm::vec3& feet, float lookAhead);
    /// Whether the runner stands on something level (a roof, not a ramp).
    static bool OnARoof(const glm::vec3& feet);
    /// How good a lane is to be in: the further its obstacle, and the easier, the better.
    static float Worth(const Ahead& ahead);
    /// The neighbouring lane to change to, -1 or 1, or 0 to stay.
    static int PickSide(const std::array<Ahead, 3>& lanes, int lane, float speed);

    std::array<Ahead, 3> m_Seen{};
    glm::vec3 m_SeenFrom{0};
    int m_SeenLane = 1;
    int m_FramesToWait = 0;        // after a swipe, until the runner has taken it
    int m_FramesSinceJump = 1000;  // since the last jump was asked for
};

}  // namespace playtest
