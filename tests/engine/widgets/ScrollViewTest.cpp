/*
 * Drives a scroll view as a finger, a mouse wheel or a scroll bar would and checks where its
 * content ends up. Scrolling shifts the panel object one way and its clip offset the other, so the
 * window stays still while the items pass through it. Input helpers feed the UI, world steps let
 * momentum and springs run, and ContentX reads the result. Later tests add scroll bars, centring
 * and wrapping to the view, and the last lays out a grid without it.
 */
#include <gtest/gtest.h>

#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/DragScrollView.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpringPanel.h"
#include "engine/widgets/WidgetFixture.h"
#include "engine/widgets/WrapContent.h"

using namespace engine;

namespace {

// A clipped list 300 wide of ten 100-wide items that scroll sideways, each forwarding its drags to the view.
class ScrollViewTest : public test::WidgetFixture {
protected:
    // Item i is centred at -100 + 100 * i, so items 0, 1 and 2 fill the clip region from -150 to
    // 150 and item 1 lies under the origin, where many tests point. The row spans -150 to 850,
    // which leaves 700 units to scroll.
    ScrollViewTest() {
        panel->SetClipping(Clipping::SoftClip);
        panel->SetClipSoftness({0, 0});
        panel->SetBaseClipRegion({0, 0, 300, 100});
        view = panelObject->AddComponent<ScrollView>().Get();
        content = SceneObject::Create("Content", panelObject);
        for (int i = 0; i < 10; ++i) {
            Sprite& item = MakeTouchable(fmt::format("Item{}", i), {-100.0f + 100.0f * static_cast<float>(i), 0},
                                         {100, 100}, 0, content);
            item.GetSceneObject().AddComponent<DragScrollView>();
        }
        world.Step();
    }
    // Zero is the starting position, and scrolling towards later items makes it negative, because
    // the view moves the panel object rather than the content object.
    float ContentX() const { return panelObject->GetTransform().GetLocalPosition().x; }

    ScrollView* view = nullptr;
    Ref<SceneObject> content;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndTheClipRegionStaysOnScreen) {
    int started = 0;
    int finished = 0;
    view->onDragStarted = [&started] { ++started; };
    view->onDragFinished = [&finished] { ++finished; };
    Drag({100, 0}, {-100, 0}, 10);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(ContentX(), -150) << "the content follows the finger, less the start threshold";
    // Offset and position cancel out, which holds the clip region still; if one moved alone, the
    // window would slide with the items.
    EXPECT_NEAR(panel->GetClipOffset().x, -ContentX(), 0.01f);
    world.StepSeconds(2);
    EXPECT_TRUE(test::Near(ui->GetDrawList().Calls()[0].clipRect, glm::vec4(-150, -50, 150, 50)));
}

TEST_F(ScrollViewTest, ContentDraggedPastItsEndSpringsBackInside) {
    Drag({-100, 0}, {150, 0}, 10);
    EXPECT_GT(ContentX(), 0) << "dragged beyond the first item";
    world.StepSeconds(2);
    EXPECT_NEAR(ContentX(), 0, 0.5f) << "the first item's edge back at the panel's edge";
    EXPECT_FALSE(view->GetSceneObject().FindComponent<SpringPanel>()->IsEnabled());
}

TEST_F(ScrollViewTest, ReleasedMomentumKeepsItSlidingAndTheWheelScrolls) {
    Drag({100, 0}, {0, 0}, 4);
    const float released = ContentX();
    world.StepSeconds(0.5f);
    EXPECT_LT(ContentX(), released - 5) << "momentum carries on after release";

    const float before = ContentX();
    // A negative turn moves the content right, towards the start, and a positive one moves it
    // left.
    ui->Wheel(Pixel({0, 0}), -2);
    world.StepSeconds(1);
    EXPECT_GT(ContentX(), before) << "wheel down scrolls back";
}

TEST_F(ScrollViewTest, TheWheelOverAButtonInsideAnItemScrollsTheList) {
    // A buy button on an item, with nothing of its own that scrolls, and no forwarding on the item either.
    content->GetChild(1).GetComponent<DragScrollView>()->SetEnabled(false);
    // Depth 1 puts the button above item 1 at depth 0, so the raycast finds the button. From there
    // the search for something that scrolls has to climb through the item to the view.
    MakeTouchable("Buy", {0, 0}, {40, 40}, 1, Ref<SceneObject>(&content->GetChild(1)));
    world.Step();
    ASSERT_EQ(ui->Raycast(Pixel({0, 0}))->GetName(), "Buy");
    const float before = ContentX();
    ui->Wheel(Pixel({0, 0}), 2);
    world.StepSeconds(1);
    EXPECT_LT(ContentX(), before - 5) << "the turn went up to the scroll view";
}

TEST_F(ScrollViewTest, TheWheelBetweenItemsScrollsTheListUnlessSomethingIsDrawnOverIt) {
    // A gap in the list, where the pointer meets the screen's backdrop behind it.
    content->GetChild(1).GetComponent<BoxCollider2D>()->SetEnabled(false);
    const auto layer = [this](std::string_view name, int depth) {
        auto object = SceneObject::Create(name, root);
        object->AddComponent<Panel>()->SetDepth(depth);
        MakeTouchable(fmt::format("{} Cover", name), {0, 0}, {1280, 720}, 0, object);
    };
    // The list sits between the two covers, at 5 against 1 behind and 9 in front, so depth decides
    // who gets the turn.
    panel->SetDepth(5);
    layer("Backdrop", 1);
    world.Step();
    ASSERT_EQ(ui->Raycast(Pixel({0, 0}))->GetName(), "Backdrop Cover");
    float before = ContentX();
    ui->Wheel(Pixel({0, 0}), 2);
    world.StepSeconds(1);
    EXPECT_LT(ContentX(), before - 5) << "the turn went to the list the pointer is over";

    // A popup over the list keeps the turn from it.
    layer("Popup", 9);
    world.Step();
    before = ContentX();
    ui->Wheel(Pixel({0, 0}), 2);
    world.StepSeconds(1);
    EXPECT_NEAR(ContentX(), before, 0.5f);
}

TEST_F(ScrollViewTest, TheTouchAreaIsCutToTheClipRegionButNotToTheWindow) {
    // The window is 1280 x 720 pixels, one pixel a unit; the clip region spans x from -150 to 150.
    const auto areaOf = [this](int item) {
        // Areas are x, y, width and height in pixels, and the origin is the window's centre at
        // (640, 360). Item 1 reaches from -50 to 50, which gives 590 and a width of 100.
        return ui->TouchArea(*content->GetChild(item).FindComponent<BoxCollider2D>());
    };
    EXPECT_TRUE(test::Near(areaOf(1), glm::vec4(590, 310, 100, 100))) << "wholly inside";
    EXPECT_TRUE(test::Near(areaOf(2), glm::vec4(690, 310, 100, 100))) << "the clip region's edge at 790";
    // Position and clip offset change by opposite amounts, as they do when scrolling. Item 2 now
    // spans 730 to 830 while the region still ends at 790, which leaves 60.
    panelObject->GetTransform().SetLocalPosition({40, 0, 0});
    panel->SetClipOffset({-40, 0});
    EXPECT_TRUE(test::Near(areaOf(2), glm::vec4(730, 310, 60, 100))) << "scrolled 40 on: partly clipped";
    EXPECT_EQ(areaOf(5).z, 0) << "clipped away";

    panel->SetClipping(Clipping::None);
    content->GetChild(9).GetTransform().SetLocalPosition({600, 0, 0});
    EXPECT_TRUE(test::Near(areaOf(9), glm::vec4(1230, 310, 100, 100))) << "beyond the window's right edge at 1280";
}

TEST_F(ScrollViewTest, TapsOnItemsStillClickButADragDoesNot) {
    int clicks = 0;
    content->GetChild(1).AddComponent<EventTrigger>()->onClick.emplace_back(Callback<>([&clicks] { ++clicks; }));
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The content follows the pointer, so the release may still land on item 1; the click has to
    // be withheld because of the drag, not because the pointer left the item.
    Drag({0, 0}, {-130, 0}, 10);
    world.StepSeconds(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ItemsClippedOutOfViewCannotBeTapped) {
    int clicks = 0;
    content->GetChild(5).AddComponent<EventTrigger>()->onClick.emplace_back(Callback<>([&clicks] { ++clicks; }));
    Tap({400, 0});
    EXPECT_EQ(clicks, 0) << "item 5 lies right of the clip region";
}

TEST_F(ScrollViewTest, ResetPositionShowsTheTopLeftAndScrollBarsFollow) {
    auto barObject = SceneObject::Create("Bar", root);
    Widget& background = *SceneObject::Create("Background", barObject)->AddComponent<Widget>();
    background.SetDimensions(300, 10);
    Widget& thumb = *SceneObject::Create("Thumb", barObject)->AddComponent<Widget>();
    ScrollBar& bar = *barObject->AddComponent<ScrollBar>();
    bar.SetWidgets(Ref<Widget>(&thumb), Ref<Widget>(&background));
    view->SetScrollBars(Ref<ProgressBar>(&bar), {});
    view->ResetPosition();
    // No step runs in this test, so the bar has to be current when ResetPosition returns. Its size
    // is the visible share, 300 / 1000.
    EXPECT_NEAR(bar.GetBarSize(), 0.3f, 0.01f) << "three of ten items show";
    EXPECT_NEAR(bar.GetValue(), 0, 0.01f);
    EXPECT_NEAR(ContentX(), 0, 0.5f);

    // The link works both ways: value 1 stands for the full scroll range, 1000 - 300 = 700.
    bar.SetValue(1);
    EXPECT_NEAR(ContentX(), -700, 0.5f) << "dragging the bar to its end shows the last items";
}

TEST_F(ScrollViewTest, CentreOnChildSnapsAndCallsBackAtOnceThenFinishesLater) {
    auto& centre = *content->AddComponent<CenterOnChild>();
    SceneObject* centred = nullptr;
    int finished = 0;
    centre.onCenter = [&centred](SceneObject* object) { centred = object; };
    centre.onFinished.emplace_back(Callback<>([&finished] { ++finished; }));
    Drag({100, 0}, {-160, 0}, 8);
    // The release picks the child and a spring then brings it in, so onCenter has fired by now
    // while onFinished waits for the movement to end.
    ASSERT_NE(centred, nullptr) << "called as soon as the release chose a child";
    EXPECT_EQ(finished, 0);
    world.StepSeconds(2);
    EXPECT_EQ(finished, 1);
    const float itemX = centred->GetTransform().GetPosition().x / root->GetTransform().GetLossyScale().x;
    EXPECT_NEAR(itemX, 0, 0.5f) << "the chosen child sits in the middle";

    // Centring on the child already in the middle still finishes, a frame later; disabled centring still works.
    centre.SetEnabled(false);
    centred = nullptr;
    centre.CenterOn(content->GetChild(3).GetTransform());
    EXPECT_EQ(centred, &content->GetChild(3));
    world.StepSeconds(2);
    centre.CenterOn(content->GetChild(3).GetTransform());
    // The earlier centring accounts for the second finish. The repeat has no distance to cover,
    // yet it must not report from inside the call, so the third comes with the steps below.
    EXPECT_EQ(finished, 2);
    world.Step(2);
    EXPECT_EQ(finished, 3);
}

TEST_F(ScrollViewTest, WrapContentLoopsTheRow) {
    auto ringObject = SceneObject::Create("Ring", panelObject);
    for (int i = 0; i < 6; ++i) {
        Sprite& item = MakeTouchable(fmt::format("Ring{}", i), {0, 0}, {100, 100}, 0, ringObject);
        item.GetSceneObject().AddComponent<DragScrollView>();
    }
    content->SetActive(false);
    auto& wrap = *ringObject->AddComponent<WrapContent>();
    wrap.SetItemSize(100);
    world.Step();
    // Drag left by more than the whole row: the first items come round to the right.
    for (int i = 0; i < 3; ++i) Drag({100, 0}, {-100, 0}, 6);
    world.StepSeconds(1);
    EXPECT_LT(ContentX(), -600) << "further than the row is long";
    // The clip region stays put on screen: items must wait beyond both of its edges.
    const float scale = root->GetTransform().GetLossyScale().x;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const auto& child : wrap.GetOrderedChildren()) {
        lowest = std::min(lowest, child->GetPosition().x / scale);
        highest = std::max(highest, child->GetPosition().x / scale);
    }
    // Six items spaced 100 apart put 500 between the outermost centres, enough to reach past both
    // edges of a region 300 wide.
    EXPECT_LT(lowest, -150);
    EXPECT_GT(highest, 150);
}

TEST_F(ScrollViewTest, WrapContentWithoutAnItemSizeNumbersTheRowInOrder) {
    auto ringObject = SceneObject::Create("Ring", panelObject);
    for (int i = 0; i < 3; ++i) MakeTouchable(fmt::format("Ring{}", i), {0, 0}, {100, 100}, 0, ringObject);
    content->SetActive(false);
    auto& wrap = *ringObject->AddComponent<WrapContent>();
    // With a size of zero and the items created at one spot, position cannot tell them apart, so
    // the numbers must follow child order.
    wrap.SetItemSize(0);
    std::vector<int> realIndices;
    wrap.onInitializeItem = Callback<SceneObject*, int, int>(
        [&realIndices](SceneObject*, int, int realIndex) { realIndices.push_back(realIndex); });
    world.Step();
    EXPECT_EQ(realIndices, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollViewTest, GridsAndTablesRepositionNowOrNextFrameAndSayWhen) {
    auto gridObject = SceneObject::Create("Grid", root);
    for (int i = 0; i < 5; ++i) SceneObject::Create(fmt::format("Cell{}", i), gridObject);
    Grid& grid = *gridObject->AddComponent<Grid>();
    grid.SetCellSize(50, 40);
    grid.SetMaxPerLine(2);
    int repositioned = 0;
    grid.onReposition.Add([&repositioned] { ++repositioned; });
    grid.Reposition();
    EXPECT_EQ(repositioned, 1);
    // Cells fill left to right and then down: child 3 is column 1 of row 1, at (50, -40), and
    // child 4 opens row 2 at (0, -80).
    EXPECT_EQ(gridObject->GetChild(3).GetTransform().GetLocalPosition(), glm::vec3(50, -40, 0));
    EXPECT_EQ(gridObject->GetChild(4).GetTransform().GetLocalPosition(), glm::vec3(0, -80, 0));

    gridObject->GetChild(0).SetActive(false);
    grid.RepositionLater();
    EXPECT_EQ(repositioned, 1);
    world.Step();
    EXPECT_EQ(repositioned, 2);
    EXPECT_EQ(gridObject->GetChild(1).GetTransform().GetLocalPosition(), glm::vec3(0)) << "child order kept";
    // The inactive child 0 now counts again and holds the first cell, which pushes child 1 to the
    // second.
    grid.SetHideInactive(false);
    grid.Reposition();
    EXPECT_EQ(gridObject->GetChild(1).GetTransform().GetLocalPosition(), glm::vec3(50, 0, 0)) << "keeps its place";
}

}  // namespace
