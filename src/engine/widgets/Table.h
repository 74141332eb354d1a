#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/WidgetEnums.h"

namespace engine {

class Transform;

/// Lays its children out in columns whose widths and rows whose heights follow the children's own sizes, now or
/// at the next frame.
class Table : public Component {
    DESCRIBED(Table);

public:
    enum class Direction : uint8_t { Down, Up };

    void Reposition();
    void RepositionLater() { m_RepositionNow = true; }
    std::vector<Transform*> GetChildList() const;

    void SetColumns(int columns) { m_Columns = std::max(columns, 0); }
    void SetPadding(glm::vec2 padding) { m_Padding = padding; }
    glm::vec2 GetPadding() const { return m_Padding; }
    void SetDirection(Direction direction) { m_Direction = direction; }
    void SetHideInactive(bool hide) { m_HideInactive = hide; }
    void SetSorting(LayoutSorting sorting) { m_Sorting = sorting; }

    /// Raised after each layout.
    Event<> onReposition;

    void OnStarted() override;
    void OnFrame() override;

protected:
    int m_Columns = 0;
    Direction m_Direction = Direction::Down;
    LayoutSorting m_Sorting = LayoutSorting::None;
    Pivot m_Pivot = Pivot::TopLeft;
    Pivot m_CellAlignment = Pivot::TopLeft;
    glm::vec2 m_Padding{0};
    bool m_HideInactive = true;
    bool m_RepositionNow = false;
};

}  // namespace engine
