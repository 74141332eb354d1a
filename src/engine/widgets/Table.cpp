/*
 * Places child objects in a grid whose columns and rows are as large as their largest member.
 * Reposition collects and sorts the children, measures them all, then places them cell by cell
 * from the origin, and last shifts the block to its pivot. It runs on start, on a direct call, or
 * on the next frame after RepositionLater sets m_RepositionNow.
 */
#include "engine/widgets/Table.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE_ENUM(Table::Direction, Down, Up);

DESCRIBE(Table, Component) {
    FIELD(m_Columns);
    FIELD(m_Direction);
    FIELD(m_Sorting);
    FIELD(m_Pivot);
    FIELD(m_CellAlignment);
    FIELD(m_Padding);
    FIELD(m_HideInactive);
    FIELD(m_RepositionNow);
    METHOD(Reposition);
    METHOD(RepositionLater);
}

std::vector<Transform*> Table::GetChildList() const {
    std::vector<Transform*> children;
    for (SceneObject* child : GetSceneObject().GetChildren()) {
        // Filtered before cells are handed out, so a hidden child leaves no gap and keeps its old
        // position.
        if (!m_HideInactive || child->IsActiveSelf()) children.push_back(&child->GetTransform());
    }
    SortLayoutChildren(children, m_Sorting);
    return children;
}

void Table::Reposition() {
    // Cleared first, so a RepositionLater call made by an onReposition listener still counts for
    // the next frame.
    m_RepositionNow = false;
    const std::vector<Transform*> children = GetChildList();
    const size_t count = children.size();
    // Zero columns means one row holding every child. The minimum of 1 keeps the divisions below
    // valid for an empty table.
    const size_t columns = m_Columns > 0 ? static_cast<size_t>(m_Columns) : std::max<size_t>(count, 1);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const size_t rows = (count + columns - 1) / columns;
    std::vector<WidgetBounds> bounds(count);
    std::vector<float> widths(columns, 0);
    std::vector<float> heights(rows, 0);
    for (size_t i = 0; i < count; ++i) {
        // Each child measured in its own space, its position left out.
        bounds[i] = Widget::CalculateRelativeBounds(*children[i], *children[i], !m_HideInactive);
        // A child with nothing to measure becomes a point at its own origin and still takes a
        // cell.
        if (!bounds[i].valid) bounds[i].Encapsulate(glm::vec3(0));
        const glm::vec3 size = bounds[i].Size() * children[i]->GetLocalScale();
        widths[i % columns] = std::max(widths[i % columns], size.x);
        heights[i / columns] = std::max(heights[i / columns], size.y);
    }
    const glm::vec2 alignment = PivotOffset(m_CellAlignment);
    float y = 0;
    for (size_t row = 0; row < rows; ++row) {
        float x = 0;
        // The second condition ends a last row that is only partly filled.
        for (size_t column = 0; column < columns && row * columns + column < count; ++column) {
            const size_t i = row * columns + column;
            Transform& child = *children[i];
            const glm::vec3 scale = child.GetLocalScale();
            const glm::vec3 min = bounds[i].min * scale;
            const glm::vec3 size = bounds[i].Size() * scale;
            // The cell's spare room is shared by its alignment.
            const float spareX = widths[column] - size.x;
            const float spareY = heights[row] - size.y;
            const float left = x + m_Padding.x + spareX * alignment.x;
            float positionY = 0;
            if (m_Direction == Direction::Down) {
                // With y 0, padding 2, row height 40, a child 30 high and alignment.y 0.5, the top
                // is -2 - 5 = -7. If the child's min.y is -15, its origin goes to -7 - 15 = -22.
                const float top = y - m_Padding.y - spareY * (1 - alignment.y);
                positionY = top - (min.y + size.y);
            } else {
                // y falls in both directions, so -y is the height already used when rows stack
                // upwards.
                const float bottom = -y + m_Padding.y + spareY * alignment.y;
                positionY = bottom - min.y;
            }
            // Subtracting the bounds' minimum places the visible edge, not the child's origin, at
            // the computed spot. The depth is kept.
            child.SetLocalPosition({left - min.x, positionY, child.GetLocalPosition().z});
            // Padding lies on both sides of a cell, hence twice.
            x += widths[column] + m_Padding.x * 2;
        }
        y -= heights[row] + m_Padding.y * 2;
    }
    // The cells were laid out from a top-left origin, so that pivot needs no shift. For a table 60
    // wide, a pivot offset of 0.5 moves each child 30 to the left.
    if (m_Pivot != Pivot::TopLeft && count > 0) {
        float totalWidth = 0;
        for (float width : widths) totalWidth += width + m_Padding.x * 2;
        const float totalHeight = -y;
        const glm::vec2 offset = PivotOffset(m_Pivot);
        const float shiftX = totalWidth * offset.x;
        const float shiftY = (m_Direction == Direction::Down ? -totalHeight : totalHeight) * (1 - offset.y);
        for (Transform* child : children) {
            const glm::vec3 position = child->GetLocalPosition();
            child->SetLocalPosition({position.x - shiftX, position.y - shiftY, position.z});
        }
    }
    // Raised after the pivot shift, so listeners see final positions; an empty table raises it
    // too.
    onReposition.Raise();
}

void Table::OnStarted() {
    Reposition();
}

void Table::OnFrame() {
    // Several requests within a frame end in a single layout.
    if (m_RepositionNow) Reposition();
}

}  // namespace engine
