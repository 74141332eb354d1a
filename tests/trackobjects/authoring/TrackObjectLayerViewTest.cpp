/*
 * Covers the common view behind placed track objects, the factory that chooses a view for a data
 * type, and the baking of dynamic layers. EditedObjectLayer builds a layer with one obstacle, and
 * DragTo imitates an author moving it: the transform changes first, then the refresh derives the
 * spline distance and offsets from it. Further tests check the pooling range, the configuration
 * and quality filter, and each row of the factory's table.
 */
#include "trackobjects/authoring/TrackObjectLayerView.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/baked/IBakedSpline.h"
#include "support/TestWorld.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/authoring/TrackObjectLayerViewFactory.h"
#include "trackobjects/base/TrackObjectData.h"

namespace {

using game::TrackObjectLayerView;

// A layer being edited on a straight 40 m reference, with one plain obstacle on "Align".
struct EditedObjectLayer {
    test::TestWorld world;
    game::TrackLayer* layer = nullptr;
    game::TrackObjectData* data = nullptr;
    TrackObjectLayerView* view = nullptr;

    EditedObjectLayer() {
        world->SetEditing(true);
        game::StaticTrackRef& reference = test::MakeStraightRef();
        layer = engine::SceneObject::Create("Layer")->AddComponent<game::TrackLayer>().Get();
        // The splines are baked from this reference, so it must be in place before
        // BuildCachedSplines runs.
        layer->SetRefTrack(&reference);
        layer->BuildCachedSplines();
        data = &world.Make<game::TrackObjectData>("Object");
        data->splineName("Align");
        data->modelTemplatePath("Obstacles/Barrier.model.template");
        // The pointer cast leaves null for an unexpected view type, which a test can assert on.
        view = dynamic_cast<TrackObjectLayerView*>(&layer->AddLayerViewForData(*data));
    }

    void DragTo(const engine::Vector3& position) {
        data->GetTransform().SetPosition(position);
        view->RefreshAll(false);
    }
};

TEST(TrackObjectLayerView, SnapsTheObjectOntoItsSplineAndWritesItsDistance) {
    EditedObjectLayer edit;
    ASSERT_NE(edit.view, nullptr);
    EXPECT_EQ(edit.view->parent(), edit.layer);

    edit.DragTo(engine::Vector3(1.5f, 0.5f, 12));
    // The spline runs straight along z from 0, so a z of 12 is also the distance 12.
    EXPECT_NEAR(edit.data->layerSplineDist(), 12, 0.05f);
    EXPECT_NEAR(edit.data->GetTransform().GetPosition().x, 0, 1e-3);
    EXPECT_EQ(edit.data->splineOffsetPos(), engine::Vector2(0, 0));  // offsets are locked by default
    EXPECT_EQ(edit.data->GetSceneObject().GetName(), "[Obj] Barrier.model");

    // The lock is one static setting shared by the views, written through the returned reference.
    // It must be off before the drag, because offsets are taken during the refresh.
    TrackObjectLayerView::lockSplineOffsets() = false;
    edit.DragTo(engine::Vector3(1.5f, 0.5f, 20));
    // Align lies at x = 0 and y = 0, so the offsets equal the dragged position across the track.
    EXPECT_NEAR(edit.data->splineOffsetPos().x, 1.5f, 1e-3);
    EXPECT_NEAR(edit.data->splineOffsetPos().y, 0.5f, 1e-3);

    // Past the spline's end, or on a spline the layer lacks, nothing moves and the old distance stays.
    edit.DragTo(engine::Vector3(0, 0, 55));
    EXPECT_NEAR(edit.data->layerSplineDist(), 20, 0.05f);
    // The object is not pulled back to the 40 m end; it stays where it was dropped.
    EXPECT_NEAR(edit.data->GetTransform().GetPosition().z, 55, 1e-3);
    edit.data->splineName("Elsewhere");
    edit.DragTo(engine::Vector3(0, 0, 5));
    // On Align a z of 5 would have given distance 5, so the old 20 shows that the unknown spline
    // name alone stops the update.
    EXPECT_NEAR(edit.data->layerSplineDist(), 20, 0.05f);
}

TEST(TrackObjectLayerView, PoolingRangeHoldsTheModelAndThePlacement) {
    test::TestWorld world;
    struct Case {
        float from;
        float to;
        float min;
        float max;
    };
    // The range always takes in 0, the object's own placement: a model from 2 to 6 gives 0 to 6,
    // one from -3 to -1 gives -3 to 0, and one that already spans 0 keeps its ends.
    for (const Case& c : {Case{2, 6, 0, 6}, Case{-3, -1, -3, 0}, Case{-2, 4, -2, 4}}) {
        engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
        engine::BoxCollider& box = *model->AddComponent<engine::BoxCollider>();
        // Centre and size are rebuilt from the two ends: 2 and 6 give centre 4 and length 4.
        box.SetCenter(engine::Vector3(0, 0, (c.from + c.to) / 2));
        box.SetSize(engine::Vector3(1, 1, c.to - c.from));
        float min = 0;
        float max = 0;
        // No offset, no rotation and unit scale, so the box's extent along z reaches the result
        // unchanged.
        TrackObjectLayerView::CalculateRangeAndOriginFromModel(
            model.Get(), engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), engine::Vector3(1), min, max);
        EXPECT_NEAR(min, c.min, 1e-4) << c.from;
        EXPECT_NEAR(max, c.max, 1e-4) << c.to;
    }
    // Starting from 1 shows that a null model writes 0 to both ends and does not just leave them
    // alone.
    float min = 1;
    float max = 1;
    TrackObjectLayerView::CalculateRangeAndOriginFromModel(nullptr, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0),
                                                           engine::Vector3(1), min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
}

TEST(TrackObjectLayerView, ConfigurationAndQualityDecideWhetherTheObjectShows) {
    EditedObjectLayer edit;
    EXPECT_TRUE(edit.view->IsConfigActive());  // a layer without configurations shows everything
    edit.layer->configurations.resize(2);
    // Both values are bit masks. 2 shows only the second configuration: an object with 1 shares no
    // bit with it and is hidden, while 3 contains both bits and shows.
    edit.layer->visualisationConfigMask = 2;
    edit.data->activeConfigs() = 1;
    EXPECT_FALSE(edit.view->IsConfigActive());
    edit.data->activeConfigs() = 3;
    EXPECT_TRUE(edit.view->IsConfigActive());
    // The configuration still matches at this point, so only the quality flags can hide the
    // object.
    edit.data->activeQualityFlags() = game::DecorationLevelFlags::Fastest;
    EXPECT_FALSE(edit.view->IsConfigActive());
}

TEST(TrackObjectLayerViewFactory, MatchesTheExactDataType) {
    test::TestWorld world;
    auto& factory = game::TrackObjectLayerViewFactory::Instance();
    EXPECT_EQ(factory.ViewTypeForData("RespawnTriggerData"), "RespawnTriggerLayerView");
    EXPECT_EQ(factory.ViewTypeForData("TriggerObjectData"), "TriggerObjectLayerView");
    // An unknown type gives an empty name; there is no fallback to a similar or more general view.
    EXPECT_EQ(factory.ViewTypeForData("FakeTriggerSubclass"), "");
}

TEST(TrackObjectLayerViewFactory, EveryRowNamesADataTypeAndTheViewItGets) {
    test::TestWorld world;
    world->SetEditing(true);
    const auto& factory = game::TrackObjectLayerViewFactory::Instance();
    // Walking the live table means that a new row is tested without touching this code.
    for (const auto& [dataType, viewType] : factory.dataTypeMap) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(dataType);
        engine::Ref<engine::Component> added = object->AddComponent(dataType);
        auto* data = dynamic_cast<game::ITrackObjectData*>(added.Get());
        // A row whose name does not create track-object data must stop here, because the next
        // statement dereferences both pointers.
        ASSERT_NE(data, nullptr) << dataType << " is not a track-object data type";
        // The factory returns the view by its interface, so a cast to Component is needed to ask
        // for its runtime type.
        auto* view = dynamic_cast<engine::Component*>(&factory.AddViewForData(*added, *data));
        ASSERT_NE(view, nullptr) << viewType;
        EXPECT_EQ(view->GetType().Name(), viewType);
    }
}

}  // namespace

namespace {

TEST(TrackLayer, EditedLayersBakeDynamicSplinesAsStraightRunsOfTheirLength) {
    test::TestWorld world;
    game::DynamicTrackRef& reference = test::MakeStraightRef<game::DynamicTrackRef>({.length = 40});
    reference.alignmentSpline()->AddControlPoint(reference.alignmentSpline()->GetFirstControlPoint(), true);
    game::TrackLayer& layer = *engine::SceneObject::Create("Layer")->AddComponent<game::TrackLayer>();
    layer.SetRefTrack(&reference);
    // The layer's own length of 70 replaces the reference's 40, and has to be set before the
    // refresh that bakes it.
    layer.SetDynamicLength(70);
    layer.RefreshDataImmediately();
    const game::IBakedSpline* lane = layer.FindCachedLocalSpline("Lane0");
    ASSERT_NE(lane, nullptr);
    EXPECT_NEAR(lane->Length(), 70, 1e-3);
    // Lane0 keeps its sideways place at x = -3; only its length follows the layer.
    EXPECT_NEAR(lane->GetFirstControlPointPos().x, -3, 1e-3);
    EXPECT_EQ(layer.GetDefaultSpline(), "Align");

    // A new reference drops the baked splines of the old one.
    layer.SetRefTrack(&reference);
    // Even the same reference given again empties the cache, so a lane must be baked and looked up
    // anew after each SetRefTrack.
    EXPECT_EQ(layer.FindCachedLocalSpline("Lane0"), nullptr);
}

}  // namespace
