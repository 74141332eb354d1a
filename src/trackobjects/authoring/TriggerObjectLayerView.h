#pragma once
#include "trackobjects/authoring/TrackObjectLayerView.h"

namespace game {

class TriggerObjectData;

/// The authoring view of a trigger volume: named after its trigger, drawn as its box.
class TriggerObjectLayerView : public TrackObjectLayerView {
    DESCRIBED(TriggerObjectLayerView);

public:
    TriggerObjectData* triggerData();

    std::string GetTrackObjectTypeName() const override { return "Trigger"; }
    void RefreshName() override;
    void DrawGizmos(bool selected) override;
};

}  // namespace game
