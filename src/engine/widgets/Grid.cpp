/*
 * Places child objects in cells by setting their local positions. GetChildList picks and sorts the
 * children, and Reposition walks that list twice: once to give out cells, then, unless the pivot
 * is the top left, to shift the whole block. RepositionLater only sets a flag that OnFrame reads,
 * so many requests before a frame cost one layout.
 */
#include "engine/widgets/Grid.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE_ENUM(GridArrangement, Horizontal, Vertical);
DESCRIBE_ENUM(LayoutSorting, None, Alphabetic, Horizontal, Vertical);

DESCRIBE(Grid, Component) {
    FIELD(m_Arrangement);
    FIELD(m_Sorting);
    FIELD(m_Pivot);
    FIELD(m_MaxPerLine);
    FIELD(m_CellWidth);
    FIELD(m_CellHeight);
    FIELD(m_HideInactive);
    FIELD(m_RepositionNow);
    METHOD(Reposition);
    METHOD(RepositionLater);
}

// Stable sorts keep children that compare equal in their child order. The two positional orders
// use where the children are before the layout, and Vertical puts the highest y first.
void SortLayoutChildren(std::vector<Transform*>& children, LayoutSorting sorting) {
    switch (sorting) {
        case LayoutSorting::None:
            break;
        case LayoutSorting::Alphabetic:
            std::stable_sort(children.begin(), children.end(),
                             [](const Transform* a, const Transform* b) { return a->GetName() < b->GetName(); });
            break;
        case LayoutSorting::Horizontal:
            std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
                return a->GetLocalPosition().x < b->GetLocalPosition().x;
            });
            break;
        case LayoutSorting::Vertical:
            std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
                return a->GetLocalPosition().y > b->GetLocalPosition().y;
            });
            break;
    }
}

void Grid::SetCellSize(float width, float height) {
    m_CellWidth = width;
    m_CellHeight = height;
}

std::vector<Transform*> Grid::GetChildList() const {
    std::vector<Transform*> children;
    for (SceneObject* child : GetSceneObject().GetChildren()) {
        if (!m_HideInactive || child->IsActiveSelf()) children.push_back(&child->GetTransform());
    }
    SortLayoutChildren(children, m_Sorting);
    return children;
}

void Grid::Reposition() {
    // Cleared first, so that a listener of onReposition may ask for another layout at the next
    // frame.
    m_RepositionNow = false;
    const std::vector<Transform*> children = GetChildList();
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    for (Transform* child : children) {
        const float z = child->GetLocalPosition().z;
        // `x` counts along a line and `y` counts lines. With 3 per line and cells of 200, the
        // sixth child has x 2 and y 1: it lands at 400, -200 when horizontal and at 200, -400 when
        // vertical.
        const glm::vec3 position =
            m_Arrangement == GridArrangement::Horizontal
                ? glm::vec3(m_CellWidth * static_cast<float>(x), -m_CellHeight * static_cast<float>(y), z)
                : glm::vec3(m_CellWidth * static_cast<float>(y), -m_CellHeight * static_cast<float>(x), z);
        child->SetLocalPosition(position);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // With a limit of 0 the line never ends.
        if (++x >= m_MaxPerLine && m_MaxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    if (m_Pivot != Pivot::TopLeft && !children.empty()) {
        // The cells' block moves so that the grid's position is at its pivot.
        const glm::vec2 offset = PivotOffset(m_Pivot);
        // These are the highest indices, not counts, so the block is measured from the first
        // cell's position to the last's.
        const float columns = static_cast<float>(m_Arrangement == GridArrangement::Horizontal ? maxX : maxY);
        const float rows = static_cast<float>(m_Arrangement == GridArrangement::Horizontal ? maxY : maxX);
        // For an offset of 0.5, 0.5, three columns of 200 shift by 200 and stand at -200, 0 and
        // 200; two rows of 200 stand at 100 and -100.
        const float shiftX = columns * m_CellWidth * offset.x;
        const float shiftY = -rows * m_CellHeight * (1 - offset.y);
        for (Transform* child : children) {
            const glm::vec3 position = child->GetLocalPosition();
            child->SetLocalPosition({position.x - shiftX, position.y - shiftY, position.z});
        }
    }
    onReposition.Raise();
}

void Grid::OnStarted() {
    Reposition();
}

void Grid::OnFrame() {
    if (m_RepositionNow) Reposition();
}

}  // namespace engine
