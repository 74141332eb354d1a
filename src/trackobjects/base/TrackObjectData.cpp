/*
 * Turns the authored fields of a track object into what its views and the asset pool use: an
 * offset from the spline, a count of the templates needed and a decision to show or hide. The
 * offset is either flat or wrapped round the pipe the player runs in. The show-or-hide decision
 * gathers the current track and the pickup state here and passes them to an overload along with
 * the rules, and the same rules decide which pickup events a handler is registered for. Mirroring
 * and loading are the steps that rewrite the data itself.
 */
#include "trackobjects/base/TrackObjectData.h"

#include "core/geometry/QuaternionExtenstions.h"
#include "core/geometry/Vector3Utilities.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/Enum.h"
#include "run/flow/GameController.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/ePickups.h"
#include "run/player/VrokController.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

namespace game {

DESCRIBE_ENUM(eTrackObjectSkyMode, Floor, SkyComplete, SkyPartial);
DESCRIBE_ENUM(eTrackObjectBehaviour, Hide, Show);
DESCRIBE_ENUM(eTrackObjectPickup, Magnet, DoubleJump, CoinJump, ScoreMultiplier, CoinMultiplier, BoostStart, Rocket,
              TrickGrind);

DESCRIBE(TrackObjectData::PickupBehaviour, void) {
    FIELD(pickup);
    FIELD(minUpgrade);
    FIELD(maxUpgrade);
    FIELD(behaviour);
    FIELD(limitToSameTrack);
}

DESCRIBE(TrackObjectData, engine::Component) {
    FIELD(m_ActiveConfigs);
    FIELD(m_ActiveQualities);
    FIELD(m_ContiguousGroup);
    FIELD(m_Chance);
    FIELD(m_Indestructable);
    FIELD(m_ModelTemplatePath);
    FIELD(m_CollisionTemplatePath);
    FIELD(m_SplineName);
    FIELD(m_LayerSplineDist);
    FIELD(m_PoolingRangeMin);
    FIELD(m_PoolingRangeMax);
    FIELD(m_SplineOffsetPos);
    FIELD(m_SplineOffsetRot);
    FIELD(m_UsePipeBend);
    FIELD(pickupBehaviour);
}

namespace {

// Without a player (authoring tools) the pipe is a flat floor with no tilt limit.
constexpr float kFlatPipeTiltMax = 1e30f;

}  // namespace

// CoinMultiplier has no row, so ConvertToPickup gives None for it. The row count is part of the
// return type, so adding a row means changing it here and in the declaration.
const std::array<std::pair<eTrackObjectPickup, ePickups>, 7>& TrackObjectData::trackPickupMap() {
    static const std::array<std::pair<eTrackObjectPickup, ePickups>, 7> map{{
        {eTrackObjectPickup::Rocket, ePickups::Rocket},
        {eTrackObjectPickup::Magnet, ePickups::Magnet},
        {eTrackObjectPickup::ScoreMultiplier, ePickups::ScoreMultiplier},
        {eTrackObjectPickup::CoinJump, ePickups::CoinJump},
        {eTrackObjectPickup::DoubleJump, ePickups::DoubleJump},
        {eTrackObjectPickup::BoostStart, ePickups::BoostStart},
        {eTrackObjectPickup::TrickGrind, ePickups::TrickGrind},
    }};
    return map;
}

ePickups TrackObjectData::ConvertToPickup(eTrackObjectPickup kind) {
    for (const auto& [from, to] : trackPickupMap()) {
        if (from == kind) return to;
    }
    return ePickups::None;
}

bool TrackObjectData::IsPickupKind(ePickups kind) {
    return kind != ePickups::None;
}

std::string_view TrackObjectData::ViewType() const {
    return TrackObjectTrackViewFactory::Instance().ViewTypeForData(*this);
}

void TrackObjectData::GetTotalSplineOffset(engine::Vector3& position, engine::Quaternion& rotation) const {
    const engine::Quaternion offsetRotation = engine::Quaternions::Euler(m_SplineOffsetRot);
    if (!m_UsePipeBend) {
        // Only x and y are used and z stays 0, so the offset moves the object across the spline
        // and not along it.
        position = engine::Vector3(m_SplineOffsetPos.x, m_SplineOffsetPos.y, 0);
        rotation = offsetRotation;
        return;
    }
    engine::Vector3 pipePosition;
    engine::Quaternion pipeRotation;
    GetPipeOffset(m_SplineOffsetPos.x, pipePosition, pipeRotation);
    // x has already chosen the place on the pipe, and y now lifts the object along the pipe's own
    // up direction. Where the pipe is rolled by +90 degrees about z, a y of 2 moves the object by
    // (-2, 0, 0) from the pipe's surface.
    position = pipePosition + pipeRotation * engine::Vector3(0, m_SplineOffsetPos.y, 0);
    // The authored rotation applies first and the pipe's roll second, so the object keeps its turn
    // relative to the surface it stands on. Swapping the factors would change the result whenever
    // the two turn about different axes.
    rotation = pipeRotation * offsetRotation;
}

void TrackObjectData::GetPipeOffset(float x, engine::Vector3& position, engine::Quaternion& rotation) {
    if (const VrokController* player = VrokController::GetInstanceOrTemplate().Get()) {
        // Passes on only the point of the player's curve. Its roll is dropped, and the rotation is
        // left to the overload called below.
        const auto profile = [player](float tilt) {
            glm::vec3 point;
            glm::quat roll;
            player->PipeCurve(tilt, point, roll);
            return point;
        };
        GetPipeOffset(x, player->m_PipeTiltMax, profile, position, rotation);
        return;
    }
    // The flat profile puts a tilt of 3 at (3, 0, 0), and the limit is too large for a real offset
    // to reach.
    GetPipeOffset(x, kFlatPipeTiltMax, [](float tilt) { return engine::Vector3(tilt, 0, 0); }, position, rotation);
}

engine::Quaternion TrackObjectData::RollAlong(const engine::Vector3& slope) {
    // Measures the turn about z from the x axis to the slope: (1, 0, 0) gives no roll and (1, 1,
    // 0) an eighth of a turn.
    const float roll = Vector3Utilities::SignedAngle(engine::Vector3(1, 0, 0), slope, engine::Vector3(0, 0, 1));
    return engine::Quaternions::Euler(0, 0, roll);
}

void TrackObjectData::AddAssetPoolRequirements(engine::OrderedMap<std::string, int32_t>& counts, float) {
    // A plain object needs one copy of each template, whatever the second argument is. An empty
    // path means that the object lacks that part and asks for nothing.
    if (!m_ModelTemplatePath.empty()) AddAssetRequirement(counts, m_ModelTemplatePath, 1);
    if (!m_CollisionTemplatePath.empty()) AddAssetRequirement(counts, m_CollisionTemplatePath, 1);
}

void TrackObjectData::AddAssetRequirement(engine::OrderedMap<std::string, int32_t>& counts, std::string_view path,
                                          int32_t delta) {
    const std::string key(path);
    // Requirements add up by path, so two objects that share a template raise its count to 2.
    // Nothing is clamped or removed: a delta of -1 on a count of 1 leaves the row at 0.
    if (int32_t* count = counts.Find(key)) {
        *count += delta;
    } else {
        counts.Add(key, delta);
    }
}

eTrackObjectBehaviour TrackObjectData::EvaluateBehaviours(const TrackBase* parentTrack) const {
    // Stays null when any link from the controller through the sequencer to the current node is
    // absent; the rules are evaluated all the same.
    const TrackBase* currentTrack = nullptr;
    if (const GameController* controller = GameController::Instance().Get()) {
        if (const EndlessTrackController* endless = controller->endlessController.Get()) {
            if (const TrackNode* node = endless->currentNode()) currentTrack = node->trackInstance.Get();
        }
    }
    PickupManager* pickups = PickupManager::Instance().Get();
    // Without a pickup manager every pickup counts as disabled and at upgrade 0, so the rules
    // still get an answer.
    const auto isEnabled = [pickups](ePickups kind) { return pickups != nullptr && pickups->IsPickupEnabled(kind); };
    const auto upgradeOf = [pickups](ePickups kind) {
        return pickups != nullptr ? pickups->GetPickupUpgrade(kind) : 0;
    };
    return EvaluateBehaviours(pickupBehaviour, parentTrack, currentTrack, isEnabled, upgradeOf);
}

// Registers the handler once per rule and not once per kind, so two rules for Magnet give two
// entries. The caller has to keep the list, since its ids are what
// RemovePickupDelegateForBehaviours needs to undo the registrations.
std::vector<TrackObjectData::PickupDelegate> TrackObjectData::AddPickupDelegateForBehaviours(
    const PickupHandler& handler) const {
    std::vector<PickupDelegate> delegates;
    PickupManager* pickups = PickupManager::Instance().Get();
    if (pickups == nullptr) return delegates;
    for (const PickupBehaviour& rule : pickupBehaviour) {
        const ePickups kind = ConvertToPickup(rule.pickup);
        // A rule whose pickup has no counterpart in the map has no event to listen for.
        if (kind == ePickups::None) continue;
        delegates.push_back({kind, pickups->AddPickupEventDelegate(kind, handler)});
    }
    return delegates;
}

void TrackObjectData::RemovePickupDelegateForBehaviours(std::vector<PickupDelegate>& delegates) {
    // With the manager gone there is nothing to unregister from, and the list is simply emptied.
    // Clearing it also makes a second call harmless.
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        for (const PickupDelegate& delegate : delegates) pickups->RemovePickupEventDelegate(delegate.kind, delegate.id);
    }
    delegates.clear();
}

void TrackObjectData::MirrorAboutSpline() {
    std::string mirrored;
    // Model and collision are handled separately, and a path for which no mirrored one is found
    // stays as it is.
    if (TrackSystemHelper::TryMirrorAssetPath(m_ModelTemplatePath, mirrored)) m_ModelTemplatePath = mirrored;
    if (TrackSystemHelper::TryMirrorAssetPath(m_CollisionTemplatePath, mirrored)) m_CollisionTemplatePath = mirrored;
    // Only the sideways part changes sign: an offset of (2, 1) becomes (-2, 1).
    m_SplineOffsetPos.x = -m_SplineOffsetPos.x;
    // The rotation is mirrored as a quaternion and converted back, so the stored angles may come
    // out as a different triple for the same turn.
    m_SplineOffsetRot = engine::Quaternions::ToEuler(
        QuaternionExtenstions::MirrorYZPlane(engine::Quaternions::Euler(m_SplineOffsetRot)));
}

void TrackObjectData::OnAfterLoad() {
    // No quality set is read as unset and becomes all of them, so an object cannot be switched off
    // by clearing its qualities.
    if (static_cast<uint32_t>(m_ActiveQualities) == 0)
        m_ActiveQualities = static_cast<DecorationLevelFlags>(kAllQualities);
}

}  // namespace game
