/*
 * Keeps a list of the player's past positions and turns a distance behind the player into a point
 * along it. ResetMovement seeds the list, OnFrameEnd extends it through RecordTrail while the game
 * runs, and callers such as Morgwen pass UpdateDistance the transform to move. Each crumb stores
 * the gap to the next older one, so a lookup sums gaps and then interpolates inside one of them.
 */
#include "run/chase/FollowManager.h"

#include "engine/math/Quaternions.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Transform.h"
#include "run/player/VrokController.h"

namespace game {

DESCRIBE(FollowManager, engine::Component) {
    // ResetMovement and RecordTrail are overloaded, so the signature is spelled out to pick the
    // version without arguments.
    METHOD_AS(ResetMovement, void(FollowManager::*)());
    METHOD_AS(RecordTrail, void(FollowManager::*)());
    METHOD(OnDrawGizmos);
}

namespace {
constexpr size_t kTrailCapacity = 128;
/// How far a follower turns toward its breadcrumb each frame.
constexpr float kFollowerTurn = 0.1f;
constexpr float kGizmoRadius = 0.1f;
}  // namespace

FollowManager::FollowManager() {
    // Room for more crumbs than recording ever keeps, so inserting at the front does not
    // reallocate during a run.
    m_FollowList.reserve(kTrailCapacity);
}

engine::Transform* FollowManager::Player() const {
    const VrokController* player = VrokController::Instance().Get();
    return player ? player->m_VrokTransform.Get() : nullptr;
}

void FollowManager::OnStarted() {
    ResetMovement();
}

void FollowManager::OnFrameEnd() {
    const VrokController* player = VrokController::Instance().Get();
    if (!player || !player->GameRunning()) return;
    RecordTrail();
}

void FollowManager::ResetMovement() {
    if (engine::Transform* player = Player()) {
        ResetMovement(player->GetPosition(), engine::Quaternions::ToEuler(player->GetRotation()));
    }
}

void FollowManager::ResetMovement(const glm::vec3& position, const glm::vec3& eulerAngles) {
    m_FollowList.clear();
    // The gap belongs to the newer crumb, so the far end gets 0 and the crumb at the player gets
    // the full 20 m.
    m_FollowList.push_back({position - glm::vec3(0, 0, kResetTrailLength), eulerAngles, 0});
    m_FollowList.insert(m_FollowList.begin(), {position, eulerAngles, kResetTrailLength});
}

void FollowManager::RecordTrail() {
    if (engine::Transform* player = Player()) {
        RecordTrail(player->GetPosition(), engine::Quaternions::ToEuler(player->GetRotation()));
    }
}

void FollowManager::RecordTrail(const glm::vec3& position, const glm::vec3& eulerAngles) {
    if (!m_FollowList.empty() && glm::distance(position, m_FollowList.front().m_Position) <= kBreadcrumbSpacing) {
        return;
    }
    // Makes room before inserting, so the list never exceeds 17 crumbs. Once the seeded ones are
    // gone, that leaves 16 gaps of more than a metre each.
    if (m_FollowList.size() > kMaxBreadcrumbs - 1) m_FollowList.pop_back();
    const float distance = m_FollowList.empty() ? 0 : glm::distance(position, m_FollowList.front().m_Position);
    m_FollowList.insert(m_FollowList.begin(), {position, eulerAngles, distance});
}

void FollowManager::UpdateDistance(float newDistance, engine::Transform& follower) {
    if (engine::Transform* player = Player()) UpdateDistance(newDistance, follower, player->GetPosition());
}

// Walks from the player toward older crumbs until the summed length exceeds newDistance. Right
// after a reset, with the player on the newest crumb, a request for 5 m gives total = 20 at i = 0,
// so t = (5 - 0) / 20 = 0.25 and the follower lands 5 m back.
void FollowManager::UpdateDistance(float newDistance, engine::Transform& follower, const glm::vec3& playerPosition) {
    if (m_FollowList.empty()) return;
    float total = glm::distance(playerPosition, m_FollowList.front().m_Position);
    size_t i = 0;
    for (;; ++i) {
        if (i >= m_FollowList.size()) return;
        total += m_FollowList[i].m_Distance;
        if (newDistance < total) break;
    }
    // Trimming leaves the last crumb with a gap to one that was dropped, so that gap has no far
    // end to interpolate to.
    if (i + 1 >= m_FollowList.size()) return;
    const MorgwenFollow& crumb = m_FollowList[i];
    const MorgwenFollow& older = m_FollowList[i + 1];
    // The clamp matters when newDistance is shorter than the stretch from the player to the newest
    // crumb: t would be negative, and the follower stops at that crumb instead.
    const float t = glm::clamp((newDistance - (total - crumb.m_Distance)) / crumb.m_Distance, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(crumb.m_Position, older.m_Position, t);
    follower.SetLocalPosition(position);
    const glm::quat facing = engine::Quaternions::LookRotation(crumb.m_Position - position);
    follower.SetLocalRotation(engine::Quaternions::Lerp(follower.GetLocalRotation(), facing, kFollowerTurn));
}

void FollowManager::OnDrawGizmos() {
    if (m_FollowList.size() < 2) return;
    engine::Gizmos::SetColor({1, 1, 0, 1});
    for (const MorgwenFollow& crumb : m_FollowList) engine::Gizmos::DrawWireSphere(crumb.m_Position, kGizmoRadius);
}

}  // namespace game
