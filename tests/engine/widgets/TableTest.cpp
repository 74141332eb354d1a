/*
 * Lays out four cells of different sizes in two columns and checks where each one lands, at once
 * and after a deferred pass with padding.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Table.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class TableTest : public test::WidgetFixture {};

TEST_F(TableTest, ColumnsAndRowsTakeTheirWidestAndTallestChild) {
    auto tableObject = SceneObject::Create("Table", panelObject);
    const glm::ivec2 sizes[] = {{100, 20}, {50, 60}, {80, 30}, {40, 10}};
    for (const glm::ivec2& size : sizes) {
        Widget& cell = *SceneObject::Create("Cell", tableObject)->AddComponent<Widget>();
        // With this pivot a cell's position is its top-left corner, so the expected values need no
        // half sizes.
        cell.SetPivot(Pivot::TopLeft);
        cell.SetDimensions(size.x, size.y);
    }
    Table& table = *tableObject->AddComponent<Table>();
    table.SetColumns(2);
    int repositioned = 0;
    table.onReposition.Add([&repositioned] { ++repositioned; });
    table.Reposition();
    EXPECT_EQ(repositioned, 1);
    auto at = [&](size_t i) { return tableObject->GetChild(i).GetTransform().GetLocalPosition(); };
    EXPECT_TRUE(test::Near(at(0), glm::vec3(0, 0, 0)));
    EXPECT_TRUE(test::Near(at(1), glm::vec3(100, 0, 0))) << "after the widest of the first column";
    EXPECT_TRUE(test::Near(at(2), glm::vec3(0, -60, 0))) << "under the tallest of the first row";
    EXPECT_TRUE(test::Near(at(3), glm::vec3(100, -60, 0)));

    table.SetPadding({5, 5});
    table.RepositionLater();
    world.Step();
    EXPECT_EQ(repositioned, 2);
    // Padding goes on both sides of a cell: 5 + 100 + 5 + 5 = 115 across and 5 + 60 + 5 + 5 = 75
    // down.
    EXPECT_TRUE(test::Near(at(3), glm::vec3(115, -75, 0)));
}

}  // namespace
