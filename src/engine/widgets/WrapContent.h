#pragma once
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {

class Panel;
class ScrollView;
class SceneObject;
class Transform;

/// Lays its children out in a row `itemSize` apart along the scroll view's axis and, whenever the panel's clip
/// moves, moves the children that left the visible extent to the far end, so the row never ends. With an index
/// range (min < max) it stops at the ends instead. Subclasses take over the start and the wrap step.
class WrapContent : public Component {
    DESCRIBED(WrapContent);

public:
    /// Orders the children by where they stand, lays them out and wraps once.
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    /// The wrap step: run on every clip move and once at the start.
    virtual void Wrap();

    float GetItemSize() const { return m_ItemSize; }
    void SetItemSize(float size) { m_ItemSize = size; }
    /// Called for each child placed: the child, its place in the row, its index in the endless list.
    Callback<SceneObject*, int, int> onInitializeItem;
    /// The children in row order.
    const std::vector<Ref<Transform>>& GetOrderedChildren() const { return m_Children; }

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    /// The start: sort, lay out, wrap.
    virtual void StartWrapping();
    bool CacheScrollView();
    void ResetChildPositions();
    void UpdateItem(Transform& item, int index);
    void OnClipMoved(Panel* panel);
    void CollectChildren();

    float m_ItemSize = 100;
    bool m_CullContent = true;
    int m_MinIndex = 0;
    int m_MaxIndex = 0;

    std::vector<Ref<Transform>> m_Children;
    Ref<Panel> m_Panel;
    Ref<ScrollView> m_ScrollView;
    bool m_Horizontal = false;
    bool m_FirstTime = true;
    bool m_Listening = false;
};

}  // namespace engine
