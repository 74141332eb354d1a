#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/widgets/BoundAction.h"
#include "engine/widgets/WidgetEnums.h"

namespace engine {

class Transform;

enum class GridArrangement : uint8_t { Horizontal, Vertical };
/// The order children are laid out in; None keeps the child order.
enum class LayoutSorting : uint8_t { None, Alphabetic, Horizontal, Vertical };

/// Lays its children out in cells of a fixed size, row by row (or column by column), now or at the next frame.
class Grid : public Component {
    DESCRIBED(Grid);

public:
    /// Lays the children out now and raises onReposition.
    void Reposition();
    /// Lays them out at the next frame.
    void RepositionLater() { m_RepositionNow = true; }
    /// The children in layout order (inactive ones left out while they are hidden).
    std::vector<Transform*> GetChildList() const;

    void SetCellSize(float width, float height);
    void SetMaxPerLine(int count) { m_MaxPerLine = std::max(count, 0); }
    int GetMaxPerLine() const { return m_MaxPerLine; }
    void SetArrangement(GridArrangement arrangement) { m_Arrangement = arrangement; }
    /// Whether inactive children give up their cell.
    void SetHideInactive(bool hide) { m_HideInactive = hide; }
    void SetPivot(Pivot pivot) { m_Pivot = pivot; }
    void SetSorting(LayoutSorting sorting) { m_Sorting = sorting; }

    /// Raised after each layout.
    Event<> onReposition;

    void OnStarted() override;
    void OnFrame() override;

protected:
    GridArrangement m_Arrangement = GridArrangement::Horizontal;
    LayoutSorting m_Sorting = LayoutSorting::None;
    Pivot m_Pivot = Pivot::TopLeft;
    int m_MaxPerLine = 0;
    float m_CellWidth = 200;
    float m_CellHeight = 200;
    bool m_HideInactive = true;
    bool m_RepositionNow = false;
};

/// Sorts layout children as a grid or table is told to; shared by both.
void SortLayoutChildren(std::vector<Transform*>& children, LayoutSorting sorting);

}  // namespace engine
