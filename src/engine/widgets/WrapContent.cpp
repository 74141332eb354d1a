#include "engine/widgets/WrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UISystem.h"

namespace engine {

DESCRIBE(WrapContent, Component) {
    FIELD(m_ItemSize);
    FIELD(m_CullContent);
    FIELD(m_MinIndex);
    FIELD(m_MaxIndex);
    METHOD(SortBasedOnScrollMovement);
    METHOD(SortAlphabetically);
}

bool WrapContent::CacheScrollView() {
    const SceneObject* parent = GetSceneObject().GetParent();
    m_Panel = Ref<Panel>(parent ? parent->FindComponentInParent<Panel>(true) : nullptr);
    m_ScrollView = Ref<ScrollView>(parent ? parent->FindComponentInParent<ScrollView>(true) : nullptr);
    if (!m_ScrollView || !m_Panel) return false;
    m_Horizontal = m_ScrollView->GetMovement() == ScrollMovement::Horizontal;
    return true;
}

void WrapContent::CollectChildren() {
    m_Children.clear();
    for (SceneObject* child : GetSceneObject().GetChildren()) m_Children.emplace_back(&child->GetTransform());
}

void WrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    CollectChildren();
    const bool horizontal = m_Horizontal;
    std::stable_sort(m_Children.begin(), m_Children.end(),
                     [horizontal](const Ref<Transform>& a, const Ref<Transform>& b) {
                         return horizontal ? a->GetLocalPosition().x < b->GetLocalPosition().x
                                           : a->GetLocalPosition().y > b->GetLocalPosition().y;
                     });
    ResetChildPositions();
}

void WrapContent::SortAlphabetically() {
    if (!CacheScrollView()) return;
    CollectChildren();
    std::stable_sort(m_Children.begin(), m_Children.end(),
                     [](const Ref<Transform>& a, const Ref<Transform>& b) { return a->GetName() < b->GetName(); });
    ResetChildPositions();
}

void WrapContent::ResetChildPositions() {
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* child = m_Children[i].Get();
        if (!child) continue;
        const float along = static_cast<float>(i) * m_ItemSize;
        const float z = child->GetLocalPosition().z;
        child->SetLocalPosition(m_Horizontal ? glm::vec3(along, 0, z) : glm::vec3(0, -along, z));
        UpdateItem(*child, static_cast<int>(i));
    }
}

void WrapContent::UpdateItem(Transform& item, int index) {
    if (!onInitializeItem) return;
    const glm::vec3 position = item.GetLocalPosition();
    // Without an item size every child stands at the start, and its place in the row is its index.
    const float slots = (m_Horizontal ? position.x : position.y) / m_ItemSize;
    const int realIndex = m_ItemSize > 0 && std::isfinite(slots) ? Mathf::RoundToInt(slots) : index;
    onInitializeItem(&item.GetSceneObject(), index, realIndex);
}

void WrapContent::Wrap() {
    Panel* panel = m_Panel.Get();
    ScrollView* view = m_ScrollView.Get();
    if (!panel || !view || m_ItemSize <= 0) return;
    const float extents = m_ItemSize * static_cast<float>(m_Children.size()) * 0.5f;
    Corners corners = panel->GetWorldCorners();
    const Transform& own = GetTransform();
    for (glm::vec3& corner : corners) corner = own.InverseTransformPoint(corner);
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const int axis = m_Horizontal ? 0 : 1;
    const float low = corners[0][axis] - m_ItemSize;
    const float high = corners[2][axis] + m_ItemSize;
    const bool limited = m_MinIndex != m_MaxIndex;
    bool allWithinRange = true;
    const UITouch* touch = UISystem::Get().CurrentTouch();
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform* child = m_Children[i].Get();
        if (!child) continue;
        glm::vec3 position = child->GetLocalPosition();
        float distance = position[axis] - centre[axis];
        if (distance < -extents || distance > extents) {
            position[axis] += distance < -extents ? extents * 2 : -extents * 2;
            distance = position[axis] - centre[axis];
            const int realIndex = Mathf::RoundToInt(position[axis] / m_ItemSize);
            if (!limited || (m_MinIndex <= realIndex && realIndex <= m_MaxIndex)) {
                child->SetLocalPosition(position);
                UpdateItem(*child, static_cast<int>(i));
            } else {
                allWithinRange = false;
            }
        } else if (m_FirstTime) {
            UpdateItem(*child, static_cast<int>(i));
        }
        if (m_CullContent) {
            const float shown = distance + panel->GetClipOffset()[axis] - own.GetLocalPosition()[axis];
            // The item being held stays, so its drag is not cut off.
            const bool held = touch && touch->pressed.Get() == &child->GetSceneObject();
            if (!held) child->GetSceneObject().SetActive(shown > low && shown < high);
        }
    }
    view->SetRestrictWithinPanel(!allWithinRange);
    view->InvalidateBounds();
}

void WrapContent::StartWrapping() {
    SortBasedOnScrollMovement();
    Wrap();
    m_FirstTime = false;
}

void WrapContent::OnClipMoved(Panel*) {
    Wrap();
}

void WrapContent::OnStarted() {
    StartWrapping();
    if (Panel* panel = m_Panel.Get(); panel && !m_Listening) {
        panel->onClipMove.Add(this, &WrapContent::OnClipMoved);
        m_Listening = true;
    }
}

void WrapContent::OnEnabled() {
    if (Panel* panel = m_Panel.Get(); panel && !m_Listening) {
        panel->onClipMove.Add(this, &WrapContent::OnClipMoved);
        m_Listening = true;
    }
}

void WrapContent::OnDisabled() {
    if (Panel* panel = m_Panel.Get(); panel && m_Listening) panel->onClipMove.Remove(this, &WrapContent::OnClipMoved);
    m_Listening = false;
}

}  // namespace engine
