/*
 * Feeds the target builder from this component's own position each frame: it writes the ranges,
 * makes the closest node current, then streams around the closest point on its lane. DrawGizmos
 * repeats the closest-node search by itself, so the drawing does not depend on OnFrame having run.
 * A missing target ends the frame's work, while the marker and both spheres are still drawn.
 */
#include "track/builder/TrackBuilderRangeTester.h"

#include <algorithm>
#include <limits>

#include "engine/render/Gizmos.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "track/builder/TrackBuilder.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

namespace {

constexpr float kMarkerRadius = 2;
const glm::vec4 kYellow(1, 0.92f, 0.016f, 1);
const glm::vec4 kGreen(0, 1, 0, 1);

}  // namespace

DESCRIBE(TrackBuilderRangeTester, engine::Component) {
    FIELD(target);
    FIELD(objectRadius);
    FIELD(assetRadius);
}

void TrackBuilderRangeTester::OnFrame() {
    TrackBuilder* builder = target.Get();
    if (builder == nullptr) return;
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs low <= high. Radii
    // of 50 (object) and 80 (asset) give an asset range of 50.
    const float assets = std::clamp(assetRadius, 0.0f, std::max(objectRadius, 0.0f));
    builder->assetRangeAhead = assets;
    builder->assetRangeBehind = assets;
    builder->objectRangeAhead = objectRadius;
    builder->objectRangeBehind = objectRadius;

    ClosestSplineResult closest;
    TrackNode* found = builder->FindClosestNode(GetTransform().GetPosition(), closest);
    // The largest int32_t as the count of nodes to keep behind means no node is too far back to
    // keep.
    builder->SetCurrentNode(found, std::numeric_limits<int32_t>::max());
    TrackNode* current = builder->current();
    if (current == nullptr || !closest.HasResult()) return;
    const std::shared_ptr<IBakedSpline> lane = current->trackInstance->GetCachedSpline(*closest.spline);
    if (lane == nullptr) return;
    const float travel = current->GetApproximateTravelInTrack(lane->InterpolateFast(closest.tf));
    builder->UpdateFromCurrentNode(travel, TrackNode::LayerMgrFlags::All);
}

void TrackBuilderRangeTester::DrawGizmos() const {
    const engine::Vector3 position = GetTransform().GetPosition();
    engine::Gizmos::SetColor(kYellow);
    engine::Gizmos::DrawWireSphere(position, kMarkerRadius);
    // Without a closest lane point the spheres stay centred on the tester itself.
    engine::Vector3 centre = position;
    if (const TrackBuilder* builder = target.Get()) {
        ClosestSplineResult closest;
        TrackNode* node = builder->FindClosestNode(position, closest);
        if (node != nullptr && closest.HasResult()) {
            centre = closest.spline->Interpolate(closest.tf);
            engine::Gizmos::DrawLine(position, centre);
        }
    }
    engine::Gizmos::DrawWireSphere(centre, objectRadius);
    engine::Gizmos::SetColor(kGreen);
    engine::Gizmos::DrawWireSphere(centre, assetRadius);
}

}  // namespace game
