#include "playtest/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "playtest/PlayerActions.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"

namespace playtest {

namespace {
using Layers = game::GameController::GameLayersFlags;

constexpr int kLanes = 3;
/// What a runner runs into: lane walkers, trains and every other obstacle.
constexpr uint32_t kObstacleMask = static_cast<uint32_t>(Layers::Obstacles);
/// The floors that are ridden: ramps up to roofs.
constexpr uint32_t kRideMask = static_cast<uint32_t>(Layers::Track);
/// The two rays above the feet: one meets what must be jumped, the other what must be ducked (obstacles may be
/// triggers, so triggers count; the layer mask leaves out the trigger zones).
constexpr float kShinHeight = 0.35f;
constexpr float kHeadHeight = 1.4f;
/// Hits of both rays this close together are one wall, metres.
constexpr float kSameObstacle = 1.5f;
/// A runner this far above the lane's ground is up on something (a roof, a ramp) or in the air, metres.
constexpr float kRaised = 1;
/// What holds a runner up is found by a ray down from this far above its feet to this far below them, metres.
constexpr float kSupportAbove = 0.3f;
constexpr float kSupportBelow = 0.6f;
/// The steps at which a lane is felt for the end of what holds the runner up, metres.
constexpr float kSupportStep = 1.5f;
/// What holds the runner up is level (a roof, not a ramp) when its height changes by less than this over one
/// step, metres.
constexpr float kLevel = 0.2f;
/// Seconds of running that the bot looks ahead, and the least it always sees, metres.
constexpr float kLookSeconds = 1.6f;
constexpr float kLookMinimum = 20;
/// When to act, in seconds before reaching the obstacle: a jump peaks over it, a duck is low as it passes, and a
/// lane change is done well before a wall.
constexpr float kJumpLead = 0.28f;
constexpr float kDuckLead = 0.12f;
constexpr float kChangeLead = 0.9f;
/// Metres added to the lead of a lane change.
constexpr float kWallMargin = 3;
/// A lane is worth changing into when what it holds is this much further off than the wall ahead, metres.
constexpr float kBetterBy = 4;
/// The longest a change of lane takes on the ground, seconds.
constexpr float kChangeSeconds = 0.35f;
/// Frames of a jump, at the least, before the next is asked for.
constexpr int kJumpFrames = 50;
/// Frames to let a swipe take effect before the next.
constexpr int kSwipeFrames = 2;
}  // namespace

AutoplayBot::Ahead AutoplayBot::Look(const glm::vec3& feet, float lookAhead, float from) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    std::vector<engine::RaycastHit> hits;
    bool inside = false;
    const auto nearest = [&](float height, uint32_t mask) {
        const glm::vec3 origin = feet + glm::vec3(0, height, 0);
        physics.RaycastAll(origin, glm::vec3(0, 0, 1), lookAhead, hits, mask, engine::QueryTriggers::Collide);
        float best = std::numeric_limits<float>::infinity();
        for (const engine::RaycastHit& hit : hits) {
            // What the ray starts inside is level with the runner: behind it in its own lane, beside it in another.
            if (hit.distance >= from && hit.distance > 0) {
                best = std::min(best, hit.distance);
            } else if (hit.distance == 0 && mask == kObstacleMask) {
                inside = true;
            }
        }
        return best;
    };
    const float shin = nearest(kShinHeight, kObstacleMask);
    const float head = nearest(kHeadHeight, kObstacleMask);
    Ahead ahead;
    ahead.beside = inside;
    if (std::isinf(shin) && std::isinf(head)) return ahead;
    // A floor that the shins meet first is a ramp: it carries the runner over what lies beyond it.
    if (nearest(kShinHeight, kRideMask) < std::min(shin, head)) return ahead;
    if (std::abs(shin - head) < kSameObstacle) {
        ahead.kind = Kind::Wall;
    } else {
        ahead.kind = shin < head ? Kind::Jump : Kind::Duck;
    }
    ahead.distance = std::min(shin, head);
    return ahead;
}

bool AutoplayBot::OnARoof(const glm::vec3& feet) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    constexpr uint32_t kHoldsUp = kObstacleMask | kRideMask;
    float heights[2];
    for (int i = 0; i < 2; ++i) {
        engine::RaycastHit hit;
        const glm::vec3 probe = feet + glm::vec3(0, kSupportAbove, static_cast<float>(i) * kSupportStep);
        if (!physics.Raycast(probe, glm::vec3(0, -1, 0), kSupportAbove + kSupportBelow, hit, kHoldsUp,
                             engine::QueryTriggers::Collide)) {
            return false;
        }
        heights[i] = hit.point.y;
    }
    return std::abs(heights[1] - heights[0]) < kLevel;
}

float AutoplayBot::SupportEnd(const glm::vec3& feet, float lookAhead) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    engine::RaycastHit hit;
    constexpr uint32_t kHoldsUp = kObstacleMask | kRideMask;
    for (float ahead = 0; ahead < lookAhead; ahead += kSupportStep) {
        const glm::vec3 probe = feet + glm::vec3(0, kSupportAbove, ahead);
        if (!physics.Raycast(probe, glm::vec3(0, -1, 0), kSupportAbove + kSupportBelow, hit, kHoldsUp,
                             engine::QueryTriggers::Collide)) {
            return ahead;
        }
    }
    return lookAhead;
}

AutoplayBot::Ahead AutoplayBot::LookFromAbove(const glm::vec3& feet, float ground, float lookAhead, float speed) {
    Ahead ahead = Look(feet, lookAhead);
    // Up high the rays pass over what stands on the ground: a train coming down the lane past the end of the
    // roof is only seen from below.
    const float end = SupportEnd(feet, lookAhead);
    if (end >= lookAhead) return ahead;
    // Under what holds the runner up, the rays start inside it or meet the rest of it: only what lies past its
    // end waits for the runner.
    const Ahead below = Look(glm::vec3(feet.x, ground, feet.z), lookAhead, end > 0 ? end - kSameObstacle : 0);
    if (end == 0) ahead.beside = ahead.beside || below.beside;
    // What waits below to be jumped or ducked is seen again once down; only a wall needs a change of lane now.
    if (below.kind != Kind::Wall || below.distance >= ahead.distance) return ahead;
    ahead.kind = Kind::Wall;
    // A wall just past the end of a roof is met by dropping off it: the lane must be left before the end.
    const bool justPast = end > 0 && below.distance - end < speed * kChangeLead + kWallMargin;
    ahead.distance = justPast ? end : below.distance;
    return ahead;
}

float AutoplayBot::Worth(const Ahead& ahead) {
    switch (ahead.kind) {
        case Kind::Clear:
            return std::numeric_limits<float>::infinity();
        case Kind::Wall:
            return ahead.distance;
        default:
            // Something to jump or duck can be passed; a wall only postpones the choice.
            return ahead.distance + 2 * kBetterBy;
    }
}

int AutoplayBot::PickSide(const std::array<Ahead, 3>& lanes, int lane, float speed) {
    // A change of lane sweeps the next one: it must stay clear for as long as the change takes.
    const float sweep = speed * kChangeSeconds;
    const float stay = Worth(lanes[static_cast<size_t>(lane)]);
    int side = 0;
    float best = stay;
    for (const int step : {-1, 1}) {
        const int other = lane + step;
        if (other < 0 || other >= kLanes) continue;
        if (lanes[static_cast<size_t>(other)].beside || lanes[static_cast<size_t>(other)].distance < sweep) continue;
        const float worth = Worth(lanes[static_cast<size_t>(other)]);
        if (worth > best + kBetterBy) {
            side = step;
            best = worth;
        }
    }
    if (side != 0 || lane == 1) return side;
    // From a side lane, the middle leads on to the far side when that is the way through.
    const int far = 2 - lane;
    if (!lanes[1].beside && lanes[1].distance >= 2 * sweep &&
        Worth(lanes[static_cast<size_t>(far)]) > stay + kBetterBy) {
        return lane == 0 ? 1 : -1;
    }
    return 0;
}

void AutoplayBot::Steer(const game::VrokController& runner, PlayerActions& player) {
    ++m_FramesSinceJump;
    if (m_FramesToWait > 0) {
        --m_FramesToWait;
        return;
    }
    if (runner.m_LaneChanging) return;
    const engine::Transform* root = runner.m_VrokTransformRoot.Get();
    glm::vec3 feet = root ? root->GetPosition() : runner.GetTransform().GetPosition();
    // The root keeps to the lane; the model above it rises with jumps, ramps and roofs.
    if (const engine::Transform* model = runner.m_VrokTransform.Get()) feet.y = model->GetPosition().y;
    const float speed = std::max(1.0f, runner.CurrentVelocity());
    const float width = runner.m_LaneWidth;
    const int lane = std::clamp(static_cast<int>(std::lround(feet.x / width)) + 1, 0, kLanes - 1);
    const float lookAhead = std::max(kLookMinimum, speed * kLookSeconds);
    const float ground = root ? root->GetPosition().y : feet.y;
    // Up on a roof: on a ramp, or in the air, the rays at the runner's height see what it meets.
    const bool raised = feet.y - ground > kRaised && OnARoof(feet);
    std::array<Ahead, kLanes> lanes;
    for (int i = 0; i < kLanes; ++i) {
        const glm::vec3 from(static_cast<float>(i - 1) * width, feet.y, feet.z);
        lanes[static_cast<size_t>(i)] = raised ? LookFromAbove(from, ground, lookAhead, speed) : Look(from, lookAhead);
    }
    m_Seen = lanes;
    m_SeenFrom = feet;
    m_SeenLane = lane;
    const Ahead& here = lanes[static_cast<size_t>(lane)];
    const auto swipe = [&](SwipeDirection direction) {
        player.Swipe(direction);
        m_FramesToWait = kSwipeFrames;
    };
    switch (here.kind) {
        case Kind::Clear:
            return;
        case Kind::Jump:
            // Off the ground for a moment at a join the swipe is still taken; during a jump it would be buffered.
            if (m_FramesSinceJump >= kJumpFrames && here.distance < speed * kJumpLead + 1) {
                swipe(SwipeDirection::Up);
                m_FramesSinceJump = 0;
            }
            return;
        case Kind::Duck:
            if (here.distance < speed * kDuckLead + 1) swipe(SwipeDirection::Down);
            return;
        case Kind::Wall:
            if (here.distance > speed * kChangeLead + kWallMargin) return;
            if (const int side = PickSide(lanes, lane, speed); side != 0) {
                swipe(side < 0 ? SwipeDirection::Left : SwipeDirection::Right);
            }
            return;
    }
}

std::string AutoplayBot::Sight() const {
    static constexpr const char* kKinds[] = {"clear", "jump", "duck", "wall"};
    std::string lanes;
    for (const Ahead& ahead : m_Seen) {
        lanes += fmt::format(" {}{}", ahead.beside ? "beside+" : "", kKinds[static_cast<int>(ahead.kind)]);
        if (ahead.kind != Kind::Clear) lanes += fmt::format(" {:.1f} m", ahead.distance);
    }
    return fmt::format("lane {} at x {:.2f} y {:.2f} z {:.1f}, saw{}", m_SeenLane, m_SeenFrom.x, m_SeenFrom.y,
                       m_SeenFrom.z, lanes);
}

}  // namespace playtest
