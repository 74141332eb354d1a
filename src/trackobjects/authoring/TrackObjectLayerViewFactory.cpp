/*
 * Decides which authoring view belongs to a piece of track-object data and puts that view on an
 * object. A table from data type name to view type name is filled by the constructor and can be
 * extended or overridden with AddViewType. AddViewForData runs the full path: it looks up the view
 * type, adds that component by name, checks that it is a layer view and then binds the data to it.
 * The table is part of the instance kept for the world, so a row added there affects later lookups
 * through that instance.
 */
#include "trackobjects/authoring/TrackObjectLayerViewFactory.h"

#include <memory>
#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldStatic.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"

namespace game {

namespace {

engine::WorldStatic<std::shared_ptr<TrackObjectLayerViewFactory>> s_Instance;

// Gives the type name for the error text. The interface has to be cast to a component to reach it,
// and data that is no component still yields readable text.
std::string TypeName(const ITrackObjectData& data) {
    const auto* component = dynamic_cast<const engine::Component*>(&data);
    return component != nullptr ? component->GetType().Name() : std::string("(not a component)");
}

}  // namespace

TrackObjectLayerViewFactory& TrackObjectLayerViewFactory::Instance() {
    std::shared_ptr<TrackObjectLayerViewFactory>& instance = s_Instance.Get();
    if (!instance) instance = std::make_shared<TrackObjectLayerViewFactory>();
    return *instance;
}

TrackObjectLayerViewFactory::TrackObjectLayerViewFactory() {
    // Both columns are plain names, so a misspelt view type goes unnoticed here and surfaces only
    // when AddViewForData tries to add it.
    AddViewType("BreakableObjectData", "BreakableObjectLayerView");
    AddViewType("SidePopperData", "SidePopperLayerView");
    AddViewType("GrindObjectData", "GrindObjectLayerView");
    AddViewType("ScatterSplineData", "ScatterSplineLayerView");
    AddViewType("RespawnTriggerData", "RespawnTriggerLayerView");
    AddViewType("TrackObjectData", "TrackObjectLayerView");
    AddViewType("PlaceholderPickupData", "PlaceholderPickupLayerView");
    AddViewType("DeformableObjData", "DeformableObjLayerView");
    AddViewType("JumpPathData", "JumpPathLayerView");
    AddViewType("PickupPathData", "PickupPathLayerView");
    AddViewType("TriggerObjectData", "TriggerObjectLayerView");
    AddViewType("LaneWalkerDataV2", "LaneWalkerLayerViewV2");
    AddViewType("TrainDataV2", "TrainLayerViewV2");
}

std::string_view TrackObjectLayerViewFactory::ViewTypeForData(const ITrackObjectData& data) const {
    const auto* component = dynamic_cast<const engine::Component*>(&data);
    return component != nullptr ? ViewTypeForData(component->GetType().Name()) : std::string_view();
}

std::string_view TrackObjectLayerViewFactory::ViewTypeForData(std::string_view dataType) const {
    // The result refers to the string held in the table and is not a copy, so use it before the
    // row is changed.
    const std::string* viewType = dataTypeMap.Find(dataType);
    return viewType != nullptr ? std::string_view(*viewType) : std::string_view();
}

void TrackObjectLayerViewFactory::AddViewType(std::string_view dataType, std::string_view trackViewType) {
    // A repeated data type overwrites its row in place, so the last view type given wins and the
    // row keeps its position.
    if (std::string* existing = dataTypeMap.Find(dataType)) {
        *existing = trackViewType;
    } else {
        dataTypeMap.Add(std::string(dataType), std::string(trackViewType));
    }
}

ITrackObjectLayerView& TrackObjectLayerViewFactory::AddViewForData(engine::Component& target,
                                                                   ITrackObjectData& data) const {
    const std::string_view viewType = ViewTypeForData(data);
    // Empty means either that the type has no row or that the data is not a component. Throwing
    // before anything is added leaves the target object unchanged.
    if (viewType.empty()) {
        throw std::logic_error("no layer view for track-object data of type " + TypeName(data));
    }
    engine::Ref<engine::Component> added = target.GetSceneObject().AddComponent(viewType);
    auto* view = dynamic_cast<ITrackObjectLayerView*>(added.Get());
    if (view == nullptr) {
        // A component of the wrong kind has already joined the object by now, so it is destroyed
        // before the throw.
        if (added.Get() != nullptr) engine::Component::DestroyImmediate(added);
        throw std::logic_error("layer view type " + std::string(viewType) + " is missing or is not a layer view");
    }
    view->SetData(&data);
    return *view;
}

}  // namespace game
