#pragma once
#include <vector>

#include "core/preview/MeshVisualiser.h"
#include "engine/scene/Ref.h"
#include "trackobjects/lanewalker/LaneWalkerLayerViewV2.h"

namespace game {

class TrainCarriageCollision;
class TrainCarriageModel;
class TrainDataV2;

/// Authoring view of a train: the whole train laid out from its intersection, as its collisions lie in the run.
class TrainLayerViewV2 : public LaneWalkerLayerViewV2 {
    DESCRIBED(TrainLayerViewV2);

public:
    std::vector<engine::Ref<TrainCarriageModel>> carriageModels;
    std::vector<engine::Ref<TrainCarriageCollision>> carriageCollision;
    std::vector<MeshVisualiser> carriageMeshes;
    std::vector<MeshVisualiser> pickupMeshes;

    TrainDataV2* trainData();

    std::string GetTrackObjectTypeName() const override { return "TrainV2"; }
    void RefreshName() override;
    void BuildVisualisation() override;
    void DestroyVisualisation() override;
    void DrawVisualisation() override;
    void DrawGizmos(bool selected) override;

    /// Where each previewed carriage stands in the layer's space, front first.
    std::vector<engine::Matrix4> CarriageLayout();

private:
    void DrawCarriages(bool gizmos);
};

}  // namespace game
