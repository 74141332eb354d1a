/*
 * Adapts the kit's scroll view to the game and keeps a shared list of the enabled ones. On
 * creation, the axis weights and reset corner of older content are turned into the kit's movement
 * and pivot; once converted they are zeroed, so a second conversion would change nothing. Enabling
 * adds the view to the shared list and disabling takes it out, in both cases before the base class
 * does its own part.
 */
#include "ui/lists/BKScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/WorldStatic.h"
#include "engine/widgets/CenterOnChild.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/WidgetEnums.h"

namespace game {

DESCRIBE(BKScrollView, engine::ScrollView) {
    FIELD(m_BoundsOverAllowance);
    // The kit's settings under the names that the game's content uses.
    FIELD_AS(m_Movement, "movement");
    FIELD_AS(m_DragEffect, "dragEffect");
    FIELD_AS(m_RestrictWithinPanel, "restrictWithinPanel");
    FIELD_AS(m_DisableDragIfFits, "disableDragIfFits");
    FIELD_AS(m_SmoothDragStart, "smoothDragStart");
    FIELD_AS(m_IosDragEmulation, "iOSDragEmulation");
    FIELD_AS(m_ScrollWheelFactor, "scrollWheelFactor");
    FIELD_AS(m_MomentumAmount, "momentumAmount");
    FIELD_AS(m_HorizontalScrollBar, "horizontalScrollBar");
    FIELD_AS(m_VerticalScrollBar, "verticalScrollBar");
    FIELD_AS(m_ShowScrollBars, "showScrollBars");
    FIELD_AS(m_CustomMovement, "customMovement");
    FIELD_AS(m_ContentPivot, "contentPivot");
    FIELD_AS(m_CenterOnChild, "centerOnChild");
    FIELD(scale);
    FIELD(relativePositionOnReset);
}

namespace {
// The damping of the momentum a drag leaves; not a setting here.
constexpr float kDampenStrength = 9;

engine::WorldStatic<std::vector<engine::Ref<BKScrollView>>> s_List;

// The pivot whose fraction of the size lies nearest to `fraction` ((0, 0) bottom-left).
engine::Pivot NearestPivot(glm::vec2 fraction) {
    // Below a quarter is the near edge, above three quarters the far edge; everything between,
    // both limits included, is the middle.
    const auto step = [](float value) { return value < 0.25f ? 0 : value > 0.75f ? 2 : 1; };
    const int column = step(fraction.x);
    const int row = 2 - step(fraction.y);  // pivots run from the top row down
    // Values run along the rows from the top left: (1, 1) gives column 2 and row 0, so value 2,
    // the top right.
    return static_cast<engine::Pivot>(row * 3 + column);
}
}  // namespace

BKScrollView::BKScrollView() {
    m_DampenStrength = kDampenStrength;
    m_RecentreOnRelease = false;
}

const std::vector<engine::Ref<BKScrollView>>& BKScrollView::List() {
    return *s_List;
}

void BKScrollView::OnCreated() {
    engine::ScrollView::OnCreated();
    ConvertLegacySettings();
}

void BKScrollView::ConvertLegacySettings() {
    // Zero weights mean that the content gave none. A movement already set to Custom wins, and the
    // weights are then left unread.
    if (scale != glm::vec3(0) && m_Movement != engine::ScrollMovement::Custom) {
        if (scale.x == 1 && scale.y == 0) {
            m_Movement = engine::ScrollMovement::Horizontal;
        } else if (scale.x == 0 && scale.y == 1) {
            m_Movement = engine::ScrollMovement::Vertical;
        } else if (scale.x == 1 && scale.y == 1) {
            m_Movement = engine::ScrollMovement::Unrestricted;
        } else {
            m_Movement = engine::ScrollMovement::Custom;
            // Weights other than plain 0 and 1 keep their proportions: (0.5, 1) becomes a custom
            // movement of (0.5, 1).
            m_CustomMovement = {scale.x, scale.y};
        }
        scale = glm::vec3(0);
    }
    // A pivot other than the top left was authored and is kept. An old corner of (0, 0) needs no
    // conversion, since it would give the top left anyway.
    if (m_ContentPivot == engine::Pivot::TopLeft && relativePositionOnReset != glm::vec2(0)) {
        // The old corner counts y from the top and NearestPivot counts it from the bottom: (0, 1)
        // is passed as (0, 0) and gives column 0, row 2, the bottom left.
        m_ContentPivot = NearestPivot({relativePositionOnReset.x, 1 - relativePositionOnReset.y});
        relativePositionOnReset = glm::vec2(0);
    }
}

void BKScrollView::OnEnabled() {
    s_List->emplace_back(this);
    engine::ScrollView::OnEnabled();
}

void BKScrollView::OnDisabled() {
    // Entries whose view no longer exists are cleared out in the same pass.
    std::erase_if(*s_List, [this](const engine::Ref<BKScrollView>& view) { return view.Get() == this || !view; });
    engine::ScrollView::OnDisabled();
}

}  // namespace game
