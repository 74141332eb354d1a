#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "trackobjects/authoring/GrindObjectLayerView.h"
#include "trackobjects/authoring/TriggerObjectLayerView.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/trigger/TriggerObjectData.h"

namespace {

TEST(GrindObjectLayerView, WarnsInItsNameWithoutAContiguousGroup) {
    test::TestWorld world;
    game::TrackObjectData& data = world.Make<game::TrackObjectData>("Rail");
    data.modelTemplatePath("Obstacles/Rail.model.template");
    game::GrindObjectLayerView& view = *data.GetSceneObject().AddComponent<game::GrindObjectLayerView>();
    view.SetData(&data);
    view.RefreshName();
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
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Trigger] !!! UNNAMED !!!");
    data.triggerName = "Trigger_Tunnel";
    view.RefreshName();
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Trigger] Trigger_Tunnel");
}

}  // namespace
