/*
 * Chooses and creates the run-time view for track-object data by looking up its type name in a
 * table of name pairs. The constructor fills the table, AddViewType extends or overrides it, and
 * AddViewForData turns a match into a component on the target. Both halves of a row are plain
 * strings, so a misspelt name is not caught when the row is added, only when a lookup or the
 * creation of the component fails.
 */
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldStatic.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/base/ITrackObjectTrackView.h"

namespace game {

namespace {

engine::WorldStatic<std::shared_ptr<TrackObjectTrackViewFactory>> s_Instance;

}  // namespace

TrackObjectTrackViewFactory& TrackObjectTrackViewFactory::Instance() {
    std::shared_ptr<TrackObjectTrackViewFactory>& instance = s_Instance.Get();
    if (!instance) instance = std::make_shared<TrackObjectTrackViewFactory>();
    return *instance;
}

TrackObjectTrackViewFactory::TrackObjectTrackViewFactory() {
    AddViewType("BreakableObjectData", "BreakableObjectTrackView");
    AddViewType("SidePopperData", "SidePopperTrackView");
    AddViewType("GrindObjectData", "GrindObjectTrackView");
    AddViewType("ScatterSplineData", "ScatterSplineTrackView");
    AddViewType("RespawnTriggerData", "RespawnTriggerTrackView");
    AddViewType("TriggerObjectData", "TriggerObjectTrackView");
    AddViewType("PlaceholderPickupData", "PlaceholderPickupTrackView");
    AddViewType("DeformableObjData", "DeformableObjTrackView");
    AddViewType("JumpPathData", "JumpPathTrackView");
    AddViewType("PickupPathData", "PickupPathTrackView");
    AddViewType("TrackObjectData", "TrackObjectTrackView");
    AddViewType("LaneWalkerDataV2", "LaneWalkerTrackViewV2");
    AddViewType("TrainDataV2", "TrainTrackViewV2");
}

std::string_view TrackObjectTrackViewFactory::ViewTypeForData(const ITrackObjectData& data) const {
    // The type name comes from Component, which the data interface does not expose, hence the cast
    // across. Data that is not a component gets the same empty answer as data without a row.
    const auto* component = dynamic_cast<const engine::Component*>(&data);
    return component != nullptr ? ViewTypeForData(component->GetType().Name()) : std::string_view();
}

std::string_view TrackObjectTrackViewFactory::ViewTypeForData(std::string_view dataType) const {
    const std::string* viewType = dataTypeMap.Find(dataType);
    // The result points into the string stored in the map, so it must not be kept across a change
    // to that row.
    return viewType != nullptr ? std::string_view(*viewType) : std::string_view();
}

void TrackObjectTrackViewFactory::AddViewType(std::string_view dataType, std::string_view viewType) {
    if (std::string* existing = dataTypeMap.Find(dataType)) {
        *existing = viewType;
    } else {
        dataTypeMap.Add(std::string(dataType), std::string(viewType));
    }
}

ITrackObjectTrackView* TrackObjectTrackViewFactory::AddViewForData(engine::SceneObject& target,
                                                                   const ITrackObjectData& data) const {
    const std::string_view viewType = ViewTypeForData(data);
    // Data without a row ends here, before the target is touched.
    if (viewType.empty()) return nullptr;
    engine::Ref<engine::Component> added = target.AddComponent(viewType);
    engine::Component* component = added.Get();
    if (component == nullptr) return nullptr;
    auto* view = dynamic_cast<ITrackObjectTrackView*>(component);
    if (view == nullptr) {
        // The component has already been added, so it is destroyed before the throw to leave none
        // of the wrong kind on the target.
        engine::Component::DestroyImmediate(added);
        throw std::logic_error("view type " + std::string(viewType) + " is not a track-object view");
    }
    return view;
}

}  // namespace game
