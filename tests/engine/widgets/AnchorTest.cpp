/*
 * Tests how widgets, panels and scaled groups lay themselves out against the screen or against
 * each other. A test sets anchors or sizes, steps the world so that layout runs, and then reads
 * the resulting dimensions and positions. The interface keeps a height of 720 units on each screen
 * tried here, so the width in units follows the aspect ratio, and the root's scale converts
 * between units and world space.
 */
#include <gtest/gtest.h>

#include "engine/widgets/FitWidth.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class AnchorTest : public test::WidgetFixture {};

struct Screen {
    glm::ivec2 pixels;
    float width;  // in units
};

TEST_F(AnchorTest, AnchorsFollowTheScreenFromFourThreeToTwentyOneNine) {
    // A bar along the top edge inset by 10, and a 100-wide button pinned to the right edge.
    Widget& bar = Make<Widget>("Bar");
    bar.SetAnchor(root->GetComponent<UIRoot>()->GetTransform(), 10, -60, -10, -10);
    // The pairs are a fraction of the target's side and an offset from there, in the order left,
    // bottom, right, top. The bar thus runs from 10 inside the left edge to 10 inside the right,
    // and from 60 to 10 below the top, which makes it 50 high.
    bar.SetAnchor(Ref<Transform>(&root->GetTransform()), 0, 10, 1, -60, 1, -10, 1, -10);
    Widget& corner = Make<Widget>("Corner");
    corner.SetAnchor(Ref<Transform>(&root->GetTransform()), 1, -110, 0, 10, 1, -10, 0, 60);

    for (const Screen& screen :
         {Screen{{1024, 768}, 960}, Screen{{1280, 720}, 1280}, Screen{{2560, 1080}, 5120.0f / 3}}) {
        ui->SetScreenSize(screen.pixels);
        world.Step();
        SCOPED_TRACE(screen.pixels.x);
        EXPECT_NEAR(root->GetComponent<UIRoot>()->GetScreenSize().x, screen.width, 1e-3f);
        const float half = screen.width / 2;
        // Sizes are whole units: at 2560x1080 the screen is 1706.67 wide, so the bar's 1686.67
        // becomes 1687.
        EXPECT_EQ(bar.GetWidth(), static_cast<int>(std::lround(screen.width - 20)));
        EXPECT_EQ(bar.GetHeight(), 50);
        // The centre lies midway between 10 and 60 below the top edge, which is at 360 because the
        // origin is mid-screen.
        EXPECT_NEAR(bar.GetTransform().GetLocalPosition().y, 360 - 35, 0.5f);
        EXPECT_EQ(corner.GetWidth(), 100);
        // World corners include the root's scale, so dividing by it gives units again. The
        // tolerance leaves room for rounding to whole units.
        EXPECT_NEAR(corner.GetWorldCorners()[2].x / root->GetTransform().GetLossyScale().x, half - 10, 0.75f);
    }
}

TEST_F(AnchorTest, ASideLeftFreeKeepsItsSizeWhileTheWidgetIsScaled) {
    // A round button pinned by its left and right edges only, shrunk as a pressed button is: its height is its own
    // and stays so however many frames the anchors are brought up to date.
    Widget& button = Make<Widget>("Button");
    button.SetDimensions(96, 96);
    const Ref<Transform> screen(&root->GetTransform());
    // Top and bottom get no target, which is what leaves the height free.
    for (AnchorPoint* side : {&button.LeftAnchor(), &button.RightAnchor()}) side->target = screen;
    // Both sides are measured from the screen's left edge, so the width is 128 - 32 = 96.
    button.LeftAnchor().Set(0, 32);
    button.RightAnchor().Set(0, 128);
    button.SetAnchorUpdate(AnchorUpdate::OnUpdate);
    world.Step();
    button.GetTransform().SetLocalScale(glm::vec3(0.9f));
    // Many frames are run because an error in a single update, such as applying the scale to the
    // height, would build up with each one.
    world.StepSeconds(2);
    EXPECT_EQ(button.GetWidth(), 96);
    EXPECT_EQ(button.GetHeight(), 96);
}

TEST_F(AnchorTest, AWidgetAnchoredToAnotherFollowsItAndAPanelTakesItsClipRegion) {
    Widget& frame = Make<Widget>("Frame");
    frame.SetDimensions(400, 300);
    Widget& inner = Make<Widget>("Inner", frame.GetSceneObject());
    inner.SetAnchor(Ref<Transform>(&frame.GetTransform()), 20, 20, -20, -20);
    world.Step();
    // Insets of 20 on both sides take 40 off each dimension: 400 x 300 leaves 360 x 260, and later
    // 200 x 100 leaves 160 x 60.
    EXPECT_EQ(inner.GetWidth(), 360);
    EXPECT_EQ(inner.GetHeight(), 260);

    frame.SetDimensions(200, 100);
    world.Step();
    EXPECT_EQ(inner.GetWidth(), 160);
    EXPECT_EQ(inner.GetHeight(), 60);

    // A bar's fill: a clipping panel over the left 30% of a widget.
    auto fillObject = SceneObject::Create("Fill", frame.GetSceneObject());
    Panel& fill = *fillObject->AddComponent<Panel>();
    fill.SetClipping(Clipping::SoftClip);
    fill.SetAnchor(Ref<Transform>(&frame.GetTransform()), 0, 0, -140, 0);
    world.Step();
    // The region is centre x, centre y, width and height. The frame spans -100 to 100 and the
    // right edge is pulled in by 140, so the fill covers -100 to -40: 60 wide, centred on -70.
    EXPECT_TRUE(test::Near(fill.GetFinalClipRegion(), glm::vec4(-70, 0, 60, 100)));
}

TEST_F(AnchorTest, OnStartAnchorsApplyOnceAndOverlaysLandOnTheirTarget) {
    Widget& target = Make<Widget>("Target");
    target.GetTransform().SetLocalPosition({200, 100, 0});
    Widget& once = Make<Widget>("Once");
    once.SetAnchorUpdate(AnchorUpdate::OnStart);
    once.SetAnchor(Ref<Transform>(&target.GetTransform()), 0, 0, 0, 0);
    world.Step();
    const glm::vec3 placed = once.GetTransform().GetLocalPosition();
    EXPECT_EQ(placed, glm::vec3(200, 100, 0));
    // The target moves after the first layout, so a widget that still followed it would jump to
    // the origin.
    target.GetTransform().SetLocalPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(once.GetTransform().GetLocalPosition(), placed);

    Widget& hint = Make<Widget>("Hint");
    // Takes effect at once: the position is read with no step in between.
    Widget::OverlayPosition(hint.GetTransform(), once.GetTransform());
    EXPECT_TRUE(test::Near(glm::vec4(hint.GetTransform().GetLocalPosition(), 0), glm::vec4(placed, 0)));
}

}  // namespace

TEST_F(AnchorTest, AGroupTooWideForTheScreenShrinksToFitAndNeverGrows) {
    // A group authored at 0.9 that needs 1100 units across.
    auto group = SceneObject::Create("Group", panelObject);
    group->GetTransform().SetLocalScale(glm::vec3(0.9f));
    FitWidth& fit = *group->AddComponent<FitWidth>();
    fit.SetWidth(1100);
    // The narrowest screen comes first, so the later ones also show that the fit returns to 1. At
    // 800x600 the screen is 960 units wide, and 960 / 1100 gives about 0.873.
    for (const auto& [pixels, expected] :
         {std::pair{glm::ivec2(800, 600), 960.0f / 1100}, std::pair{glm::ivec2(1280, 800), 1152.0f / 1152},
          std::pair{glm::ivec2(1280, 720), 1.0f}, std::pair{glm::ivec2(2560, 1080), 1.0f}}) {
        ui->SetScreenSize(pixels);
        world.Step();
        SCOPED_TRACE(pixels.x);
        EXPECT_NEAR(fit.GetFit(), std::min(expected, 1.0f), 1e-4f);
        // The fit multiplies the authored 0.9 and must not compound from frame to frame: 0.9 x
        // 0.873 is about 0.785.
        EXPECT_NEAR(group->GetTransform().GetLocalScale().x, 0.9f * fit.GetFit(), 1e-4f);
    }
}
