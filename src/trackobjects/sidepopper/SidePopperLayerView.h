#pragma once
#include <vector>

#include "core/preview/MeshVisualiser.h"
#include "engine/scene/Ref.h"
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class SidePopperCollision;
class SidePopperData;

/// Authoring view of a side popper: its carriages previewed at a chosen distance of the player, the line it runs
/// along, and its activator.
class SidePopperLayerView : public TrackObjectLayerView {
    DESCRIBED(SidePopperLayerView);

public:
    /// The player's distance past the placement at which the carriages are previewed.
    float visualiseDistanceFromVrok = 0;
    std::vector<engine::Ref<SidePopperCollision>> carriageCollision;
    std::vector<MeshVisualiser> carriageMeshes;

    SidePopperData* popperData();

    std::string GetTrackObjectTypeName() const override { return "Side"; }
    std::string_view GetExpectedModelType() const override { return "SidePopperModel"; }
    std::string_view GetExpectedCollisionType() const override { return "SidePopperCollision"; }
    void RefreshName() override;
    /// The base's, then distances no less than 0 and a unit direction.
    void RefreshData() override;
    void BuildVisualisation() override;
    void DestroyVisualisation() override;
    void GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale) override;
    void DrawVisualisation() override;
    void DrawGizmos(bool selected) override;
    /// The z extent of the model's meshes over its run from the start offset to the end offset.
    void CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) override;

    /// The carriages laid out as the run lays them, in the layer's space, up to the first without a collision.
    std::vector<engine::Matrix4> CarriageLayout(float distanceFromVrok);

private:
    void DrawCarriages(bool gizmos);
};

}  // namespace game
