/*
 * Checks views that need no track layer: each is added straight to the scene object that holds its
 * data, given that data through SetData and then refreshed. The results are read from the object's
 * name, which serves as a label for whoever edits the track. The side popper is also checked for
 * values that a refresh corrects in the data itself.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "trackobjects/authoring/GrindObjectLayerView.h"
#include "trackobjects/authoring/TriggerObjectLayerView.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/sidepopper/SidePopperData.h"
#include "trackobjects/sidepopper/SidePopperLayerView.h"
#include "trackobjects/train/TrainDataV2.h"
#include "trackobjects/train/TrainLayerViewV2.h"
#include "trackobjects/trigger/TriggerObjectData.h"

namespace {

TEST(GrindObjectLayerView, WarnsInItsNameWithoutAContiguousGroup) {
    test::TestWorld world;
    game::TrackObjectData& data = world.Make<game::TrackObjectData>("Rail");
    data.modelTemplatePath("Obstacles/Rail.model.template");
    game::GrindObjectLayerView& view = *data.GetSceneObject().AddComponent<game::GrindObjectLayerView>();
    // The view reads everything from this data, so it has to be set before the first refresh.
    view.SetData(&data);
    view.RefreshName();
    // Only ".template" is cut off, so ".model" stays in the name. The warning takes the place that
    // the group's name fills once one is set.
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Grind (No contiguousGroup!)] Rail.model");
    data.contiguousGroup("rails");
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[rails-Grind] Rail.model");
}

TEST(TriggerObjectLayerView, IsNamedAfterItsTrigger) {
    test::TestWorld world;
    game::TriggerObjectData& data = world.Make<game::TriggerObjectData>("Trigger");
    game::TriggerObjectLayerView& view = *data.GetSceneObject().AddComponent<game::TriggerObjectLayerView>();
    view.SetData(&data);
    view.RefreshName();
    // An empty trigger name gives a conspicuous label in place of a blank one.
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Trigger] !!! UNNAMED !!!");
    data.triggerName = "Trigger_Tunnel";
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Trigger] Trigger_Tunnel");
}

TEST(SidePopperLayerView, SavesAUnitDirectionAndNoNegativeDistances) {
    test::TestWorld world;
    game::SidePopperData& data = world.Make<game::SidePopperData>("Popper");
    // A direction of length 2 must come back with length 1, and the negative distance below must
    // be raised to 0.
    data.direction = engine::Vector3(2, 0, 0);
    data.startDistance = -3;
    game::SidePopperLayerView& view = *data.GetSceneObject().AddComponent<game::SidePopperLayerView>();
    view.SetData(&data);
    view.RefreshAll(false);
    EXPECT_EQ(data.direction, engine::Vector3(1, 0, 0));
    EXPECT_EQ(data.startDistance, 0);
    // The test never sets this distance, so 10 is what a refreshed popper has by itself.
    EXPECT_EQ(data.overrunDistance, 10);
    // With no carriages the label ends after the prefix and its space; it does not say "0x
    // Carriage".
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Side] ");
    data.carriages.resize(3);
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Side] 3x Carriage");
}

TEST(TrainLayerViewV2, IsNamedByItsCarriageCount) {
    test::TestWorld world;
    game::TrainDataV2& data = world.Make<game::TrainDataV2>("Train");
    game::TrainLayerViewV2& view = *data.GetSceneObject().AddComponent<game::TrainLayerViewV2>();
    view.SetData(&data);
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[TrainV2] ");
    // The label depends on the number of carriages alone, so default entries are enough.
    data.carriageData.resize(2);
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[TrainV2] 2x Carriage");
}

}  // namespace
