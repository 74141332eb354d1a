/*
 * Previews a jump by computing its arc on the layer's spline and drawing pickup meshes at the
 * arc's points. Building and drawing are separate: BuildVisualisation prepares the meshes, while
 * the draw methods compute the arc afresh each time, so a new preview speed or upgrade level shows
 * without a rebuild. Boost jumps use their own set of meshes, coins along the arc and a
 * placeholder at its end; the other kinds repeat the base class's single mesh at every point. Arc
 * points are in the layer's space and are taken to the world by the layer's transform, not the
 * view's.
 */
#include "trackobjects/authoring/JumpPathLayerView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Matrices.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldStatic.h"
#include "run/pickups/PickupManager.h"
#include "spline/baked/IBakedSpline.h"
#include "track/layer/TrackLayer.h"
#include "track/system/TrackSystemHelper.h"
#include "trackobjects/authoring/PlaceholderPickupLayerView.h"
#include "trackobjects/base/RunReadings.h"
#include "trackobjects/jumppath/JumpPathData.h"

namespace game {

DESCRIBE(JumpPathLayerView, TrackObjectLayerView) {}

namespace {

// Both preview settings are shared by all jump views, so changing one alters every previewed jump.
engine::WorldStatic<float> s_ViewVelocityPercentage{0.5f};
engine::WorldStatic<int32_t> s_ViewCoinJumpUpgradeLevel{0};

constexpr glm::vec4 kSlowestArc{0, 1, 0, 1};
constexpr glm::vec4 kFastestArc{1, 0, 0, 1};
constexpr glm::vec4 kPreviewArc{0.5f, 0.5f, 0.5f, 1};

void DrawArc(const std::vector<engine::Vector3>& points, const engine::Matrix4& toWorld, const glm::vec4& colour) {
    engine::Gizmos::SetColor(colour);
    // Starts at the second point and joins each to the one before, so an empty or one-point arc
    // draws nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        engine::Gizmos::DrawLine(engine::Vector3(toWorld * engine::Vector4(points[i - 1], 1)),
                                 engine::Vector3(toWorld * engine::Vector4(points[i], 1)));
    }
}

}  // namespace

float& JumpPathLayerView::viewVelocityPercentage() {
    return s_ViewVelocityPercentage.Get();
}

int32_t& JumpPathLayerView::viewCoinJumpUpgradeLevel() {
    return s_ViewCoinJumpUpgradeLevel.Get();
}

JumpPathData* JumpPathLayerView::jumpData() {
    return dynamic_cast<JumpPathData*>(data());
}

std::string JumpPathLayerView::GetTrackObjectTypeName() const {
    const auto* jump = dynamic_cast<const JumpPathData*>(const_cast<JumpPathLayerView*>(this)->data());
    if (jump == nullptr) return "Jump";
    switch (jump->jumpType()) {
        case JumpPathData::eJumpType::SkyJump:
            return "JumpSky";
        case JumpPathData::eJumpType::BoostJump:
            return "JumpBoost";
        default:
            return "Jump";
    }
}

float JumpPathLayerView::PreviewSpeed() {
    const JumpPathData* jump = jumpData();
    // A sky jump is previewed at the rocket boost's speed and ignores the chosen percentage.
    if (jump != nullptr && jump->jumpType() == JumpPathData::eJumpType::SkyJump) return RunReadings::RocketBoostSpeed();
    // Clamped so that the preview stays between the two limits: with speeds of 10 and 30, a
    // setting of 0.5 gives 20 and a setting of 2 gives 30.
    const float t = std::clamp(viewVelocityPercentage(), 0.0f, 1.0f);
    return RunReadings::MinVelocity() + (RunReadings::MaxVelocity() - RunReadings::MinVelocity()) * t;
}

void JumpPathLayerView::CalcArc(float speed, std::vector<engine::Vector3>& positions,
                                std::vector<engine::Quaternion>& rotations) {
    // Cleared before the early return, so that callers which reuse their vectors get an empty arc,
    // not the previous one, when data or spline is missing.
    positions.clear();
    rotations.clear();
    const JumpPathData* jump = jumpData();
    const IBakedSpline* spline = FindCachedLocalSpline();
    if (jump == nullptr || spline == nullptr) return;
    jump->CalcSplineJumpPositions(positions, rotations, speed, *spline, 0, spline->Length(), 1);
}

void JumpPathLayerView::DestroyVisualisation() {
    TrackObjectLayerView::DestroyVisualisation();
    placeholderPickupVisualiser.DestroyMeshes();
    for (auto& [path, preview] : pickupVisualisers) preview->DestroyMeshes();
    // The entries must go as well as their meshes: BuildVisualisation skips paths it finds in the
    // map, so a leftover entry would stay blank.
    pickupVisualisers = {};
}

void JumpPathLayerView::BuildVisualisation() {
    JumpPathData* jump = jumpData();
    TrackLayer* layer = parent();
    if (jump == nullptr || layer == nullptr) return;
    // Only boost jumps need several models; the other kinds leave the building to the base class.
    if (jump->jumpType() != JumpPathData::eJumpType::BoostJump) {
        TrackObjectLayerView::BuildVisualisation();
        return;
    }
    if (const PickupManager* pickups = PickupManager::GetInstanceOrTemplate().Get()) {
        // Goes through the pickups of every upgrade level, not just the one being viewed, so that
        // switching level needs no rebuild.
        for (const PickupManager::CoinJumpUpgrade& level : pickups->m_CoinJumpUpgrades) {
            for (const PickupManager::CoinJumpPickup& choice : level.m_Pickups) {
                // Levels and choices may name the same model; one preview serves them all.
                if (pickupVisualisers.Find(choice.m_PickupPath) != nullptr) continue;
                auto model = layer->LoadThemedTemplate<engine::SceneObject>(choice.m_PickupPath);
                if (model.Get() == nullptr) {
                    engine::Log::Error("Couldn't load pickup:{}", choice.m_PickupPath);
                    // A model that fails to load gets no entry, and DrawPreview then leaves its
                    // points empty.
                    continue;
                }
                auto preview = std::make_unique<MeshVisualiser>();
                preview->BuildSceneObject(*model, model->GetTransform().GetWorldToLocal());
                pickupVisualisers.Add(choice.m_PickupPath, std::move(preview));
            }
        }
    }
    // Starting with the fallback means the candidate list has an entry even when no placeholders
    // are authored.
    std::vector<std::string> candidates{jump->fallbackPlaceholderPickup};
    candidates.insert(candidates.end(), jump->placeholderPickups.begin(), jump->placeholderPickups.end());
    PlaceholderPickupLayerView::BuildPlaceholderPickupMeshVisualiser(&placeholderPickupVisualiser, layer, candidates);
}

void JumpPathLayerView::DrawPreview(const glm::vec4* gizmoColour) {
    JumpPathData* jump = jumpData();
    TrackLayer* layer = parent();
    if (jump == nullptr || layer == nullptr) return;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    CalcArc(PreviewSpeed(), positions, rotations);
    const engine::Matrix4 toWorld = layer->GetTransform().GetLocalToWorld();
    // One drawing path serves both uses: with a colour the meshes are drawn as gizmos, without one
    // as ordinary meshes.
    const auto draw = [gizmoColour](const MeshVisualiser& preview, const engine::Matrix4& at) {
        if (gizmoColour != nullptr) {
            preview.DrawGizmos(*gizmoColour, at);
        } else {
            preview.DrawMeshes(at);
        }
    };
    const auto n = static_cast<int32_t>(positions.size());
    PickupManager* pickups = PickupManager::GetInstanceOrTemplate().Get();
    for (int32_t i = 0; i < n; ++i) {
        const engine::Matrix4 at =
            toWorld * engine::Matrices::TRS(positions[static_cast<size_t>(i)], rotations[static_cast<size_t>(i)],
                                            engine::Vector3(1));
        // For a boost jump the last point holds the placeholder, the one before it stays empty,
        // and the rest hold coins. With 10 points, coins stand at 0 to 7, nothing at 8 and the
        // placeholder at 9.
        if (jump->jumpType() != JumpPathData::eJumpType::BoostJump) {
            draw(visualiser, at);
        } else if (i == n - 1) {
            draw(placeholderPickupVisualiser, at);
        } else if (i <= n - 3 && pickups != nullptr) {
            // The fraction of the arc covered so far chooses the coin: point 3 of 10 asks for the
            // pickup at 3/9, about 0.33.
            const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const std::string path = pickups->GetCoinJumpPickup(viewCoinJumpUpgradeLevel(), along);
            if (const std::unique_ptr<MeshVisualiser>* preview = pickupVisualisers.Find(path)) draw(**preview, at);
        }
    }
}

void JumpPathLayerView::DrawVisualisation() {
    TrackLayer* layer = parent();
    if (layer == nullptr || layer->refTrack() == nullptr) return;
    DrawPreview(nullptr);
}

void JumpPathLayerView::DrawGizmos(bool selected) {
    if (*TrackSystemHelper::hideTrackGizmos) return;
    TrackLayer* layer = parent();
    JumpPathData* jump = jumpData();
    if (layer == nullptr || layer->refTrack() == nullptr || jump == nullptr) return;
    const engine::Matrix4 toWorld = layer->GetTransform().GetLocalToWorld();
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    // A sky jump has one speed and so one arc; the others show the slowest, the fastest and the
    // previewed speed.
    if (jump->jumpType() == JumpPathData::eJumpType::SkyJump) {
        CalcArc(RunReadings::RocketBoostSpeed(), positions, rotations);
        DrawArc(positions, toWorld, kSlowestArc);
    } else {
        for (const auto& [speed, colour] :
             {std::pair{RunReadings::MinVelocity(), kSlowestArc}, std::pair{RunReadings::MaxVelocity(), kFastestArc},
              std::pair{PreviewSpeed(), kPreviewArc}}) {
            CalcArc(speed, positions, rotations);
            DrawArc(positions, toWorld, colour);
        }
    }
    // Selection changes only the opacity here; unselected previews are still drawn, at one per
    // cent.
    const glm::vec4 preview{0, 0, 1, selected ? 0.5f : 0.01f};
    DrawPreview(&preview);
    // This asks the view itself instead of using the parameter, so the pooling range can stay
    // hidden while the arcs are highlighted.
    if (IsSelectedDirectly()) DrawPoolingRangeGizmos();
}

}  // namespace game
