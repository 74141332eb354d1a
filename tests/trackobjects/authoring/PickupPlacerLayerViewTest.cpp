/*
 * Runs the authoring views of pickup paths, jump arcs, placeholders and scatter splines on a layer
 * in editing mode. EditedLayer prepares that layer, and its Add attaches the view that belongs to
 * a data component. The tests then change the data or its transform, ask the view to refresh and
 * read the results back from the object's name, its transform, the data or the view's preview
 * lists.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestWorld.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/authoring/JumpPathLayerView.h"
#include "trackobjects/authoring/PickupPathLayerView.h"
#include "trackobjects/authoring/PlaceholderPickupLayerView.h"
#include "trackobjects/authoring/ScatterSplineLayerView.h"
#include "trackobjects/authoring/TrackObjectLayerViewFactory.h"
#include "trackobjects/jumppath/JumpPathData.h"
#include "trackobjects/pickuppath/PickupPathData.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"
#include "trackobjects/scatter/ScatterSplineData.h"

namespace {

// A layer being edited on a straight 40 m reference.
struct EditedLayer {
    test::TestWorld world;
    game::TrackLayer* layer = nullptr;

    EditedLayer() {
        world->SetEditing(true);
        game::StaticTrackRef& reference = test::MakeStraightRef();
        layer = engine::SceneObject::Create("Layer")->AddComponent<game::TrackLayer>().Get();
        // The reference has to be set before the splines are built, since they are baked from it
        // and setting a reference drops baked ones.
        layer->SetRefTrack(&reference);
        layer->BuildCachedSplines();
    }

    template <class Data, class View>
    View& Add(Data& data) {
        game::ITrackObjectLayerView& view = layer->AddLayerViewForData(data);
        // A cast to a reference throws std::bad_cast if the layer chose another kind of view, so a
        // wrong pairing fails right here.
        return dynamic_cast<View&>(view);
    }
};

TEST(PickupPathLayerView, PreviewsAPickupPerSpacingAndOneBelowTheSmallestSpacing) {
    EditedLayer edit;
    game::PickupPathData& data = edit.world.Make<game::PickupPathData>("Path");
    data.splineName("Align");
    data.modelTemplatePath("Pickups/Coin.template");
    auto& view = edit.Add<game::PickupPathData, game::PickupPathLayerView>(data);
    data.GetTransform().SetPosition(engine::Vector3(0, 0, 10));
    view.RefreshAll(false);
    // The name keeps only the file part of the model path: the folder and ".template" are dropped.
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Path] Coin");
    EXPECT_EQ(view.targetLayerPos.size(), 3u);  // 10 m at 4 m: 0, 4 and 8
    // The second pickup lies one spacing past the object: 10 + 4 = 14.
    EXPECT_NEAR(view.targetLayerPos[1].z, 14, 1e-2);

    // Taken literally, 0.05 m over 10 m would ask for about 200 pickups; the view falls back to a
    // single one.
    data.spacing = 0.05f;
    view.RefreshAll(false);
    EXPECT_EQ(view.targetLayerPos.size(), 1u);
    // Its pooling range is its own, whatever the authoring tools compute.
    EXPECT_EQ(data.poolingRangeMin(), 0);
    // The range is relative to the object, so it runs from 0 to the path's 10 m and not from 10 to
    // 20.
    EXPECT_EQ(data.poolingRangeMax(), 10);
}

TEST(JumpPathLayerView, NamesTheArcByItsKind) {
    EditedLayer edit;
    game::JumpPathData& data = edit.world.Make<game::JumpPathData>("Jump");
    data.splineName("Align");
    auto& view = edit.Add<game::JumpPathData, game::JumpPathLayerView>(data);
    struct Case {
        game::JumpPathData::eJumpType type;
        const char* name;
    };
    for (const Case& c : {Case{game::JumpPathData::eJumpType::Standard, "Jump"},
                          Case{game::JumpPathData::eJumpType::BoostJump, "JumpBoost"},
                          Case{game::JumpPathData::eJumpType::SkyJump, "JumpSky"}}) {
        // The name is worked out from the data at each call, so no refresh is needed after
        // changing the type.
        data.jumpType(c.type);
        EXPECT_EQ(view.GetTrackObjectTypeName(), c.name);
    }
    // The preview lays the arc on the layer's spline around the object.
    data.jumpType(game::JumpPathData::eJumpType::Standard);
    // Halfway along the 40 m spline the arc has room on both sides of the object.
    data.layerSplineDist(20);
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
    view.CalcArc(view.PreviewSpeed(), positions, rotations);
    // This has to stop the test, because front and back on an empty vector are undefined.
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.front().z, 20);
    EXPECT_GT(positions.back().z, 20);
}

TEST(PlaceholderPickupLayerView, IsNamedAfterItsCandidates) {
    EditedLayer edit;
    game::PlaceholderPickupData& data = edit.world.Make<game::PlaceholderPickupData>("Slot");
    data.validPickupModels = {"Pickups/Magnet.template", "", "Pickups/Rocket.template"};
    data.fallbackPickupModel = "Pickups/Coin.template";
    auto& view = edit.Add<game::PlaceholderPickupData, game::PlaceholderPickupLayerView>(data);
    view.RefreshName();
    // Each candidate adds its name and one space. The empty one in the middle adds just its space,
    // which makes the double gap between Magnet and Rocket.
    EXPECT_EQ(data.GetSceneObject().GetName(), "[Placeholder] Magnet  Rocket ");

    // Without candidates there is nothing to preview, fallback or not.
    data.validPickupModels.clear();
    view.BuildVisualisation();
    EXPECT_TRUE(view.visualiser.models.empty());
}

TEST(ScatterSplineLayerView, NamesTheScatterAndKeepsItsBoundsWhenTheThemeLacksTheModel) {
    EditedLayer edit;
    game::ScatterSplineData& data = edit.world.Make<game::ScatterSplineData>("Scatter");
    data.splineName("Align");
    data.modelPath = "Scenery/Rock.template";
    data.modelBounds = engine::Bounds(engine::Vector3(0), engine::Vector3(1, 2, 3));
    game::ITrackObjectLayerView& added = edit.layer->AddLayerViewForData(data);
    auto& view = dynamic_cast<game::ScatterSplineLayerView&>(added);
    // No model can be loaded under this theme name, which sends the refresh down its error path.
    view.themeForBounds = "Nowhere";
    // The object starts half a metre beside the spline and at double scale; the refresh must pull
    // x back to 0 and the scale back to 1.
    data.GetTransform().SetPosition(engine::Vector3(0.5f, 0, 12));
    data.GetTransform().SetLocalScale(engine::Vector3(2));
    view.RefreshAll(false);
    EXPECT_EQ(data.GetSceneObject().GetName(), "Scatter: Rock");
    EXPECT_NEAR(data.GetTransform().GetPosition().x, 0, 1e-3);
    EXPECT_EQ(data.GetTransform().GetLocalScale(), engine::Vector3(1));
    // The failed load is logged and not thrown, so naming and snapping still take place and the
    // bounds set above survive.
    EXPECT_TRUE(edit.world.Log().Contains(engine::LogLevel::Error, "Could not load model in theme"));
    EXPECT_EQ(data.modelBounds.Size(), engine::Vector3(1, 2, 3));
}

}  // namespace
