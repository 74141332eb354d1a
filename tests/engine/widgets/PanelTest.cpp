/*
 * Checks how panels turn their widgets into draw calls: order and batching, rebuilds, alpha,
 * clipping, the list of drawing panels and the release of hidden geometry. The drawing tests build
 * a small scene under the fixture's root or panel, call world.Step() to produce the draw list,
 * then read ui->GetDrawList() or a panel's own counters. A change to a widget shows in the draw
 * list after the next step, so a test that compares two pictures steps between them. The constrain
 * test needs no frame, because it calls a panel's arithmetic directly.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class PanelTest : public test::WidgetFixture {};

// Every quad of the draw list as a screen rectangle: min x, min y, max x, max y.
std::vector<glm::vec4> ScreenQuads(const WidgetDrawList& list) {
    std::vector<glm::vec4> quads;
    for (const WidgetDrawCall& call : list.Calls()) {
        // Four vertices make a quad, and its first and third are opposite corners. Testing i + 3
        // against the count, rather than subtracting 3 from it, keeps the unsigned arithmetic from
        // wrapping when a call has no vertices.
        for (uint32_t i = 0; i + 3 < call.vertexCount; i += 4) {
            const glm::vec2 a = call.ScreenPosition(i);
            const glm::vec2 b = call.ScreenPosition(i + 2);
            quads.emplace_back(a.x, a.y, b.x, b.y);
        }
    }
    return quads;
}

TEST_F(PanelTest, DrawsWidgetsInDepthOrderBatchedByImage) {
    Sprite& back = Make<Sprite>("Back");
    back.SetAtlas(atlas);
    back.SetSpriteName("Dot");
    back.SetDepth(5);
    Sprite& front = Make<Sprite>("Front");
    front.SetAtlas(atlas);
    front.SetSpriteName("Dot");
    front.SetDepth(1);
    // The sprite is 100 units square, so at x 200 it covers 150 to 250 and its quad can be told
    // from the other one.
    front.GetTransform().SetLocalPosition({200, 0, 0});
    world.Step();

    const auto& calls = ui->GetDrawList().Calls();
    ASSERT_EQ(calls.size(), 1u) << "one atlas, one draw call";
    const auto quads = ScreenQuads(ui->GetDrawList());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_TRUE(test::Near(quads[0], glm::vec4(150, -50, 250, 50))) << "the lower depth draws first";
    EXPECT_TRUE(test::Near(quads[1], glm::vec4(-50, -50, 50, 50)));
}

TEST_F(PanelTest, AnUnchangedFrameRebuildsNothingAndAMoveOnlyItsPanel) {
    Sprite& sprite = Make<Sprite>("Sprite");
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName("Dot");
    auto otherObject = SceneObject::Create("Other", root);
    Panel& other = *otherObject->AddComponent<Panel>();
    Sprite& second = Make<Sprite>("Second", otherObject);
    second.SetAtlas(atlas);
    second.SetSpriteName("Dot");
    world.Step();
    // Counted after a first frame, so that the initial builds stay out of the comparison.
    const uint64_t before = panel->RebuildCount();
    const uint64_t otherBefore = other.RebuildCount();

    world.Step(3);
    EXPECT_EQ(panel->RebuildCount(), before);

    sprite.GetTransform().SetLocalPosition({10, 0, 0});
    world.Step();
    EXPECT_EQ(panel->RebuildCount(), before + 1);
    EXPECT_EQ(other.RebuildCount(), otherBefore);

    // Moving the panel itself moves its draw calls, not its geometry.
    panelObject->GetTransform().SetLocalPosition({0, 100, 0});
    world.Step();
    EXPECT_EQ(panel->RebuildCount(), before + 1);
    // The sprite's move and the panel's add up: x runs from -50 + 10 to 50 + 10, y from -50 + 100
    // to 50 + 100.
    EXPECT_TRUE(test::Near(ScreenQuads(ui->GetDrawList())[0], glm::vec4(-40, 50, 60, 150)));
}

TEST_F(PanelTest, AlphaMultipliesDownTheHierarchy) {
    panel->SetAlpha(0.5f);
    Widget& group = Make<Widget>("Group");
    group.SetAlpha(0.5f);
    Sprite& sprite = Make<Sprite>("Sprite", group.GetSceneObject());
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName("Dot");
    sprite.SetColour({1, 1, 1, 0.8f});
    world.Step();
    ASSERT_EQ(ui->GetDrawList().Calls().size(), 1u);
    // Panel, group and sprite multiply: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(ui->GetDrawList().Calls()[0].vertices[0].colour.w, 0.2f);
    EXPECT_FLOAT_EQ(sprite.GetFinalAlpha(), 0.2f);

    group.SetAlpha(0);
    world.Step();
    EXPECT_TRUE(ui->GetDrawList().Calls().empty()) << "an invisible widget draws nothing";
}

TEST_F(PanelTest, NestedPanelsClipInsideTheirParents) {
    panel->SetClipping(Clipping::SoftClip);
    // A region is a centre and a size, so this one covers x -200 to 200 and y -150 to 150.
    panel->SetBaseClipRegion({0, 0, 400, 300});
    panel->SetClipSoftness({0, 0});
    auto innerObject = SceneObject::Create("Inner", panelObject);
    innerObject->GetTransform().SetLocalPosition({150, 0, 0});
    Panel& inner = *innerObject->AddComponent<Panel>();
    inner.SetDepth(1);
    inner.SetClipping(Clipping::SoftClip);
    // Centred on the inner panel at x 150, this covers x 50 to 250 and y -250 to 250. What it
    // shares with the outer region is x 50 to 200 and y -150 to 150, given in clipRect as minimum
    // and maximum corners.
    inner.SetBaseClipRegion({0, 0, 200, 500});
    Sprite& sprite = Make<Sprite>("Sprite", innerObject);
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName("Dot");
    world.Step();

    const auto& calls = ui->GetDrawList().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].clipped);
    EXPECT_TRUE(test::Near(calls[0].clipRect, glm::vec4(50, -150, 200, 150))) << "the inner region, cut by the outer";

    // A scroll: the panel moves one way and its region the other, so the region stays put on screen.
    inner.GetTransform().SetLocalPosition({130, 0, 0});
    // The offset shifts the region within the panel: 130 + 20 puts its centre back at 150, where
    // it was before the scroll.
    inner.SetClipOffset({20, 0});
    world.Step();
    EXPECT_TRUE(test::Near(ui->GetDrawList().Calls()[0].clipRect, glm::vec4(50, -150, 200, 150)));
    EXPECT_TRUE(inner.IsVisible(sprite.GetTransform().GetPosition()));
}

TEST_F(PanelTest, ConstrainOffsetBringsContentBackInside) {
    panel->SetClipping(Clipping::ConstrainButDontClip);
    // The region covers -100 to 100 on both axes. Content from x 50 to 150 must move by -50 for
    // its right edge to meet 100.
    panel->SetBaseClipRegion({0, 0, 200, 200});
    // Smaller content pushed out on the right comes back; larger content may not leave a gap at either edge.
    EXPECT_EQ(panel->CalculateConstrainOffset({50, -50}, {150, 50}), glm::vec3(-50, 0, 0));
    // Content 500 wide cannot fit, so it has to cover the region: its left edge at -80 leaves a
    // gap of 20 and moves back to -100.
    EXPECT_EQ(panel->CalculateConstrainOffset({-80, -50}, {420, 50}), glm::vec3(-20, 0, 0));
    // The mirrored case: the right edge at 80 falls 20 short of 100.
    EXPECT_EQ(panel->CalculateConstrainOffset({-320, -50}, {80, 50}), glm::vec3(20, 0, 0));
    EXPECT_EQ(panel->CalculateConstrainOffset({-50, -50}, {50, 50}), glm::vec3(0));
}

// A card whose clipped bar is hidden gets a new depth, and is then destroyed with the bar still hidden.
TEST_F(PanelTest, APanelThatIsOffLeavesNothingBehindInTheDrawingOrder) {
    auto cardObject = SceneObject::Create("Card", panelObject);
    auto barObject = SceneObject::Create("Bar", cardObject);
    Panel& bar = *barObject->AddComponent<Panel>();
    barObject->SetActive(false);
    auto spareObject = SceneObject::Create("Spare", panelObject);
    Panel& spare = *spareObject->AddComponent<Panel>();
    spare.SetEnabled(false);
    bar.SetDepth(21);
    spare.SetDepth(22);
    const auto drawing = [&](const Panel& which) {
        return std::ranges::find(ui->Panels(), &which) != ui->Panels().end();
    };
    EXPECT_FALSE(drawing(bar));
    EXPECT_FALSE(drawing(spare));

    // The bar is destroyed along with its parent, so the reference to it must not be used from
    // here on.
    SceneObject::Destroy(cardObject);
    world.Step();
    world.Step();  // draws without the destroyed panel
    EXPECT_EQ(ui->Panels().size(), 1u) << "only the screen's panel draws";

    spare.SetEnabled(true);
    EXPECT_TRUE(drawing(spare));
    EXPECT_EQ(ui->Panels().back(), &spare) << "it keeps the depth it was given while off";
}

// A page out of sight gives back what its panel and widgets keep for drawing, and draws the same again when it shows.
// A page that shows is left alone.
TEST_F(PanelTest, AHiddenPageGivesBackItsGeometryAndDrawsTheSameWhenItShows) {
    auto pageObject = SceneObject::Create("Page", panelObject);
    Panel& page = *pageObject->AddComponent<Panel>();
    Label& title = Make<Label>("Title", pageObject);
    title.SetFont(BoldFont());
    title.SetFontSize(40);
    title.SetText("Goals");
    const auto dot = [&](std::string_view name, Ref<SceneObject> parent) -> Sprite& {
        Sprite& sprite = Make<Sprite>(name, parent);
        sprite.SetAtlas(atlas);
        sprite.SetSpriteName("Dot");
        return sprite;
    };
    dot("Badge", pageObject).GetTransform().SetLocalPosition({0, -80, 0});
    dot("Beside", {}).GetTransform().SetLocalPosition({300, 0, 0});
    world.Step();
    // Holds plain screen rectangles, not references into the geometry, so it can still be compared
    // after that geometry has been released and rebuilt.
    const std::vector<glm::vec4> shown = ScreenQuads(ui->GetDrawList());
    ASSERT_EQ(shown.size(), 7u) << "the title's five glyphs, the badge and the sprite beside the page";

    UISystem::ReleaseHiddenGeometry(*root);
    EXPECT_GT(page.Vertices().capacity(), 0u) << "a page on screen keeps its geometry";
    pageObject->SetActive(false);
    world.Step();
    UISystem::ReleaseHiddenGeometry(*root);
    // Capacity rather than size: a vector that was merely cleared would be empty and still hold
    // its memory.
    EXPECT_EQ(page.Vertices().capacity(), 0u);
    EXPECT_EQ(panel->Vertices().size(), 4u) << "the sprite beside the page still draws";

    pageObject->SetActive(true);
    world.Step();
    EXPECT_EQ(ScreenQuads(ui->GetDrawList()), shown);
}

}  // namespace
