/*
 * Checks how splines and meshes are bent along a guide spline, which may be a live kit spline or a
 * baked one. The static helpers map a position along the subject to a tf on the guide, sample it
 * there and add a sideways and upward offset. Mesh deformation first works out how many repeats
 * fit and how far to stretch them, then bends each copy. The component itself listens to its guide
 * and marks itself for rebuilding, so tests also cover changing the guide and destroying the
 * component.
 */
#include "spline/deform/DeformToSpline.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Quaternions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "spline/SplineTestSupport.h"
#include "spline/baked/BakedSpline.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/deform/DeformToSplineReference.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::BakedSpline;
using game::DeformToSpline;
using Mode = game::DeformToSpline::Mode;
using test::ExpectNear;

namespace {

class Deformation : public ::testing::Test {
protected:
    test::TestWorld world;
    /// A curved guide along +z.
    BakedSpline guide{{{0, 0, 0}, {0, 0, 10}, {4, 0, 20}, {4, 0, 30}}, nullptr, 10};
};

TEST(DeformationFit, RepeatsAndScalesFitTheTarget) {
    struct Case {
        Mode mode;
        float target, reference;
        int iterations;
        float scale;
    };
    // Scaling modes divide the target by what the repeats cover: 125 / 50 = 2.5 rounds to 2
    // repeats, and 125 / (2 * 50) gives scale 1.25. Likewise 3.5 rounds to 4, and 175 / 200 =
    // 0.875. Without scaling the count is rounded down, so 3.5 gives 3. A target of 20 still gets
    // one repeat, though 0.4 would round to none. A mode outside the enumeration gives zero for
    // both results.
    const Case cases[] = {
        {Mode::RepeatAndScale, 125, 50, 2, 1.25f},  // 2.5 rounds to even
        {Mode::OnceNoScale, 125, 50, 1, 1},        {Mode::ScaleToFill, 125, 50, 1, 2.5f},
        {Mode::RepeatNoScale, 125, 50, 2, 1},      {Mode::RepeatAndScale, 175, 50, 4, 0.875f},  // 3.5 rounds to even
        {Mode::RepeatNoScale, 175, 50, 3, 1},      {Mode::RepeatAndScale, 20, 50, 1, 0.4f},
        {Mode::RepeatNoScale, 20, 50, 1, 1},       {static_cast<Mode>(7), 125, 50, 0, 0},
        {Mode::RepeatAndScale, 125, 0, 0, 0},  // a reference of no length fits nothing
        {Mode::OnceNoScale, 125, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, a value that no case expects, so a path that leaves one
        // unwritten is caught.
        float scale = -1;
        int iterations = -1;
        DeformToSpline::CalculateScaleAndIterations(c.mode, c.target, c.reference, scale, iterations);
        EXPECT_EQ(iterations, c.iterations) << static_cast<int>(c.mode) << " " << c.target << "/" << c.reference;
        EXPECT_FLOAT_EQ(scale, c.scale) << static_cast<int>(c.mode) << " " << c.target << "/" << c.reference;
    }
}

TEST_F(Deformation, SamplingLandsExactlyOnTheEndsNearThem) {
    // Very close to either end, the sample is replaced by the control point itself, so that pieces
    // placed end to end meet exactly. Here 0.0005 from an end is close enough, while 0.5 is passed
    // on to the spline unchanged.
    EXPECT_EQ(DeformToSpline::Interpolate(guide, 0.0005f), guide.GetFirstControlPointPos());
    EXPECT_EQ(DeformToSpline::GetOrientationFast(guide, 0.0005f), guide.GetFirstControlPointRot());
    EXPECT_EQ(DeformToSpline::Interpolate(guide, 0.9995f), guide.GetLastControlPointPos());
    EXPECT_EQ(DeformToSpline::Interpolate(guide, 0.5f), guide.Interpolate(0.5f));
    EXPECT_EQ(DeformToSpline::GetOrientationFast(guide, 0.5f), guide.GetOrientationFast(0.5f));

    engine::KitSpline& kit = test::MakeSpline({{0, 0, 0}, {0, 0, 10}, {4, 0, 20}});
    // Turning the last control point gives its rotation a value of its own, so the check below can
    // tell that it was taken from that point's transform.
    kit.GetLastControlPoint()->GetTransform().SetRotation(engine::Quaternions::Euler(0, 30, 0));
    EXPECT_EQ(DeformToSpline::Interpolate(kit, 0.9995f), Vector3(4, 0, 20));
    EXPECT_EQ(DeformToSpline::GetOrientationFast(kit, 0.9995f),
              kit.GetLastControlPoint()->GetTransform().GetRotation());
    EXPECT_EQ(DeformToSpline::Interpolate(kit, 0.4f), kit.Interpolate(0.4f));
}

TEST_F(Deformation, EqualPointsTakeTheGuidesCountAndParameterisation) {
    engine::KitSpline& subject =
        test::MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}});
    // The subject has 7 points and the guide 4, so three are removed. The rest are spread evenly
    // in tf at 0, 1/3, 2/3 and 1, whatever their spacing was before.
    DeformToSpline::DeformSplineEqualPoints(guide, subject, {0, 0}, 0, 1, true);
    ASSERT_EQ(subject.GetControlPointCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(subject.GetControlPoint(i)->GetTransform().GetPosition(),
                   DeformToSpline::Interpolate(guide, static_cast<float>(i) / 3));
    }
    EXPECT_EQ(subject.GetTransform().GetPosition(), guide.GetFirstControlPointPos());

    const BakedSpline five({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}, {0, 0, 20}}, nullptr, 4);
    // Here the subject has to grow from 2 points to 5. The offset's first component shifts them
    // sideways by 1.5 in x, while z follows the guide's spacing of 5.
    engine::KitSpline& two = test::MakeSpline({{0, 0, 0}, {0, 0, 1}});
    DeformToSpline::DeformSplineEqualPoints(five, two, {1.5f, 0}, 0, 1, false);
    ASSERT_EQ(two.GetControlPointCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ExpectNear(two.GetControlPoint(i)->GetTransform().GetPosition(), {1.5f, 0, 5.0f * static_cast<float>(i)});
    }

    const BakedSpline empty({}, nullptr, 4);
    // A guide without control points takes all points from the subject instead of leaving the old
    // ones behind.
    DeformToSpline::DeformSplineEqualPoints(empty, two, {0, 0}, 0, 1, false);
    EXPECT_EQ(two.GetControlPointCount(), 0u);
}

TEST_F(Deformation, TheSplineToSplineFamily) {
    // Kit guide: each subject point keeps its own tf, mapped into the guide's stretch.
    engine::KitSpline& kitGuide = test::MakeSpline({{0, 0, 0}, {0, 0, 10}, {4, 0, 20}, {4, 0, 30}, {0, 0, 40}});
    engine::KitSpline& subject = test::MakeSpline({{9, 0, 0}, {9, 0, 1}, {9, 0, 2}, {9, 0, 3}, {9, 0, 4}});
    DeformToSpline::DeformSplineToSpline(kitGuide, subject, {0, 0}, 0.2f, 0.5f, false);
    // Point 1 of 5 sits at tf 0.25 on the subject. The stretch starts at 0.2 and is 0.5 long, so
    // it maps to 0.25 * 0.5 + 0.2 = 0.325, and the last point maps to 0.7.
    EXPECT_EQ(subject.GetControlPoint(1)->GetTransform().GetPosition(), kitGuide.Interpolate(0.25f * 0.5f + 0.2f));
    EXPECT_EQ(subject.GetLastControlPoint()->GetTransform().GetPosition(), kitGuide.Interpolate(0.7f));

    // Baked guide, moving a subject in place: count kept.
    DeformToSpline::DeformSplineToSpline(guide, subject, {0, 1}, 0, 1, true);
    EXPECT_EQ(subject.GetControlPointCount(), 5u);
    // The offset's second component goes along the guide's up axis, which raises the end by 1 in
    // y.
    ExpectNear(subject.GetLastControlPoint()->GetTransform().GetPosition(),
               guide.GetLastControlPointPos() + Vector3(0, 1, 0));

    // New baked splines: the reference's granularity when asked with -1, else the one given.
    engine::KitSpline& reference = test::MakeSpline({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, 7);
    // An integer as the last argument asks for a new baked spline and gives its granularity,
    // whereas the boolean used above moved the subject in place.
    auto fromReference = DeformToSpline::DeformSplineToSpline(guide, reference, {0, 0}, 0, 1, -1);
    EXPECT_EQ(fromReference->ControlPointCount(), 3);
    EXPECT_EQ(fromReference->Granularity(), 7);
    EXPECT_EQ(DeformToSpline::DeformSplineToSpline(guide, reference, {0, 0}, 0, 1, 3)->Granularity(), 3);
    // Without a subject, the copy takes both its point count and its granularity from the guide
    // and differs only by the offset.
    auto parallel = DeformToSpline::DeformSplineToSpline(guide, {2, 0}, -1);
    EXPECT_EQ(parallel->ControlPointCount(), guide.ControlPointCount());
    EXPECT_EQ(parallel->Granularity(), guide.Granularity());
    ExpectNear(parallel->GetFirstControlPointPos(), {2, 0, 0});
    // A straight guide gives a straight copy.
    const BakedSpline line({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, nullptr, 4);
    EXPECT_TRUE(DeformToSpline::DeformSplineToSpline(line, 3, 4, {1, 0}, 0, 1)->IsStraightLine());
}

TEST_F(Deformation, DuplicatesStopBeforeTheFirstRepeatBeyondTheTarget) {
    engine::KitSpline& target = test::MakeSpline({{0, 0, 0}, {0, 0, 100}});
    const std::vector<float> tfs = DeformToSpline::DuplicatedObjectTFValues(2, target, 10, 25, 1, 5, 10);
    ASSERT_EQ(tfs.size(), 3u);  // at 2, 12 and 22; 32 lies beyond 25
    EXPECT_NEAR(tfs[2], target.DistanceToTF(32), 1e-6f);
}

TEST_F(Deformation, TheGuideRaisesRebuildWhileSubscribed) {
    DeformToSpline& deform = world.Make<DeformToSpline>("Deform");
    deform.autoRebuild = true;
    engine::KitSpline& first = test::MakeSpline({{0, 0, 0}, {0, 0, 10}});
    engine::KitSpline& second = test::MakeSpline({{0, 0, 0}, {0, 0, 10}});
    deform.spline(&first);
    // Refreshing the guide notifies its subscribers, and with autoRebuild on the component answers
    // by setting its rebuild flag.
    first.RefreshImmediately();
    EXPECT_TRUE(deform.rebuild);

    // The flag stays set until someone clears it, so it has to be reset before it can show whether
    // the old guide still calls.
    deform.rebuild = false;
    deform.spline(&second);
    first.RefreshImmediately();
    EXPECT_FALSE(deform.rebuild) << "the old guide is let go";
    // Destroying the component must also end its subscription to the second guide, or the refresh
    // below would call into a dead object.
    engine::SceneObject::DestroyImmediate(&deform.GetSceneObject());
    second.RefreshImmediately();  // and a destroyed component is no longer called
}

TEST_F(Deformation, MeshesBendAlongTheGuide) {
    auto box = std::make_shared<engine::Mesh>();
    box->SetName("Plank");
    // A flat plank 2 wide and 10 long, with four shared vertices and two triangles, which is small
    // enough to follow single vertices through the bending.
    box->SetVertices({{-1, 0, 0}, {1, 0, 0}, {-1, 0, 10}, {1, 0, 10}});
    box->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    box->SetSubMeshes({engine::SubMesh{{0, 2, 1, 1, 2, 3}}});
    engine::Ref<engine::SceneObject> source = engine::SceneObject::Create("Source");
    engine::MeshFilter& filter = *source->AddComponent<engine::MeshFilter>();
    filter.SetSharedMesh(box);

    engine::KitSpline& straight = test::MakeSpline({{0, 0, 5}, {0, 0, 25}}, 10);
    // The guide is 20 long and the reference length is 10, so the plank is repeated twice at scale
    // 1. That gives 2 * 4 = 8 vertices and 2 * 6 = 12 indices.
    engine::MeshFilter* bent = DeformToSpline::DeformMesh(nullptr, nullptr, Mode::RepeatAndScale, straight, &filter,
                                                          true, 0, 0, 0, 10, 0, 1, {});
    ASSERT_NE(bent, nullptr);
    const engine::Mesh& mesh = *bent->GetSharedMesh();
    EXPECT_EQ(mesh.GetName(), "Source:Plank");
    ASSERT_EQ(mesh.GetVertices().size(), 8u);  // two repeats of 10 fill 20
    // Vertex 3 is the plank's far right corner and vertex 7 is the same corner in the second
    // repeat. Positions are relative to the new object, which stands at the guide's start, so
    // local z = 10 is z = 15 in the world.
    ExpectNear(mesh.GetVertices()[3], {1, 0, 10}, 1e-3f);
    ExpectNear(mesh.GetVertices()[7], {1, 0, 20}, 1e-3f);
    EXPECT_EQ(mesh.GetSubMeshes()[0].indices.size(), 12u);
    // Each repeat's indices are shifted by the vertices before it, so the second copy's first
    // index is 0 + 4.
    EXPECT_EQ(mesh.GetSubMeshes()[0].indices[6], 4u);
    EXPECT_EQ(bent->GetTransform().GetPosition(), Vector3(0, 0, 5));

    // The simple form returns a bare mesh with no object to carry the guide's start, so the start
    // is part of the vertices: 5 + 10 = 15.
    const auto simple = DeformToSpline::DeformMeshSimple(*box, engine::Matrix4(1), straight, 0, 1, Vector3(0), 0.001f);
    ExpectNear(simple->GetVertices()[3], {1, 0, 15}, 1e-3f);

    const auto extracted = DeformToSpline::ExtractSubMesh(*box, 0);
    // One vertex is copied per index, so the source order 0, 2, 1, 1, 2, 3 gives 6 vertices. A
    // source vertex used twice is then addressed by its last copy: vertex 2 was copied to places 1
    // and 4 and becomes 4, and vertex 1 was copied to 2 and 3 and becomes 3.
    EXPECT_EQ(extracted->GetVertices().size(), 6u);
    EXPECT_EQ(extracted->GetSubMeshes()[0].indices, (std::vector<uint32_t>{0, 4, 3, 3, 4, 5}));
    EXPECT_THROW(DeformToSpline::CopyArraySelection(box->GetVertices(), {9}), std::out_of_range);
    // An empty source gives an empty result before any index is looked at, so the same index 9
    // that throws above is harmless for a vertex attribute the mesh lacks.
    EXPECT_TRUE(DeformToSpline::CopyArraySelection(std::vector<Vector3>{}, {9}).empty());
}

}  // namespace

namespace {

TEST(DeformToSplineReferences, TheRepeatRegionFollowsTheMeshWhenAutomatic) {
    test::TestWorld world;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, -2}, {1, 1, 6}});
    mesh->RecalculateBounds();
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Piece");
    // The mesh must be in place before the reference component is added, because the region is
    // expected right afterwards, without a world step.
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto& reference = *object->AddComponent<game::DeformToSplineReference>();
    // The vertices run from z = -2 to z = 6, so the region starts at -2 and is 6 - (-2) = 8 long.
    EXPECT_EQ(reference.repeatMinZ, -2);
    EXPECT_EQ(reference.repeatLengthZ, 8);
    reference.autoCalculateRepeatBounds = false;
    reference.repeatLengthZ = 3;
    // Gives the component a frame in which it could overwrite the length; with the automatic mode
    // off, the 3 set by hand must stay.
    world.Step();
    EXPECT_EQ(reference.repeatLengthZ, 3);
}

}  // namespace
