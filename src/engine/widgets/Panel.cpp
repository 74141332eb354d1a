/*
 * Merges the geometry of many widgets into one vertex list in the panel's own space, cut into
 * batches by image, and works out the region the panel clips to. Widgets join through AddWidget
 * and are held as plain pointers, so they must be taken out before they go away. UpdateGeometry
 * looks for moved or changed widgets and calls Rebuild when m_Dirty is set. Changes to the clip
 * region raise onClipMove and do not by themselves rebuild the vertices.
 */
#include "engine/widgets/Panel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/widgets/SpringPosition.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

DESCRIBE(Panel, WidgetRect) {
    FIELD(m_Depth);
    FIELD(m_Alpha);
    FIELD(m_Clipping);
    FIELD(m_ClipSoftness);
    FIELD(m_BaseClipRegion);
    FIELD(m_ClipOffset);
    METHOD(Refresh);
}

namespace {
// Constraining moves nothing for offsets this small (squared units).
constexpr float kConstrainEpsilon = 0.1f;
// How hard a panel springs its content back inside.
constexpr float kConstrainStrength = 13;

// Gives null when there is no world or no system in it, so that depth changes, disabling and
// destruction can do without one.
UISystem* ExistingSystem() {
    World* world = World::Current();
    return world ? world->GetSystem<UISystem>() : nullptr;
}

// The offset that moves [min, max] inside [areaMin, areaMax]; content larger than the area keeps its far edges
// reachable.
glm::vec2 ConstrainRect(glm::vec2 min, glm::vec2 max, glm::vec2 areaMin, glm::vec2 areaMax) {
    const glm::vec2 content = max - min;
    const glm::vec2 area = areaMax - areaMin;
    for (int axis = 0; axis < 2; ++axis) {
        // Widening the area by the excess on both sides lets large content slide until either edge
        // meets the area's. Content 300 wide in an area from 0 to 200 gets -100 to 300: at 0 to
        // 300 it stays, at 50 to 350 it moves back by 50.
        if (content[axis] > area[axis]) {
            const float grow = content[axis] - area[axis];
            areaMin[axis] -= grow;
            areaMax[axis] += grow;
        }
    }
    glm::vec2 offset(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (min[axis] < areaMin[axis]) offset[axis] += areaMin[axis] - min[axis];
        if (max[axis] > areaMax[axis]) offset[axis] -= max[axis] - areaMax[axis];
    }
    return offset;
}
}  // namespace

void Panel::SetDepth(int depth) {
    if (depth == m_Depth) return;
    m_Depth = depth;
    // A panel that is off joins the drawing order when it is enabled: joining now would leave it there after
    // it is destroyed, since a panel that is off is never disabled again.
    if (!IsActiveAndEnabled()) return;
    if (UISystem* system = ExistingSystem()) system->AddPanel(*this);
}

void Panel::SetAlpha(float alpha) {
    // Clamped before the comparison, so repeated values beyond the range do not dirty the panel
    // again.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == m_Alpha) return;
    m_Alpha = alpha;
    SetDirty();
}

void Panel::SetClipping(Clipping clipping) {
    if (clipping == m_Clipping) return;
    m_Clipping = clipping;
    onClipMove.Raise(this);
}

void Panel::SetClipSoftness(glm::vec2 softness) {
    m_ClipSoftness = glm::max(softness, glm::vec2(0));
}

void Panel::SetBaseClipRegion(const glm::vec4& region) {
    // The region is centre x, centre y, width, height. A negative size becomes 0 before the
    // comparison, so listeners hear about real changes alone.
    const glm::vec4 sane(region.x, region.y, std::max(region.z, 0.0f), std::max(region.w, 0.0f));
    if (sane == m_BaseClipRegion) return;
    m_BaseClipRegion = sane;
    onClipMove.Raise(this);
}

void Panel::SetClipOffset(glm::vec2 offset) {
    if (offset == m_ClipOffset) return;
    m_ClipOffset = offset;
    onClipMove.Raise(this);
}

glm::vec4 Panel::GetFinalClipRegion() const {
    if (HasClipRegion()) {
        return {m_BaseClipRegion.x + m_ClipOffset.x, m_BaseClipRegion.y + m_ClipOffset.y, m_BaseClipRegion.z,
                m_BaseClipRegion.w};
    }
    // Without a region of its own a panel covers the screen.
    const Transform& transform = GetTransform();
    const UIRoot* root = UIRoot::Find(transform);
    if (!root) return {m_ClipOffset.x, m_ClipOffset.y, 1280, static_cast<float>(UIRoot::kScreenHeight)};
    Corners corners = root->GetLocalCorners();
    WidgetBounds bounds;
    for (glm::vec3& corner : corners) {
        // Each corner goes through world space into the panel's. If the root is turned relative to
        // the panel, the result is the upright box around it.
        bounds.Encapsulate(transform.InverseTransformPoint(root->GetTransform().TransformPoint(corner)));
    }
    const glm::vec3 center = bounds.Center();
    const glm::vec3 size = bounds.Size();
    return {center.x, center.y, size.x, size.y};
}

Corners Panel::GetLocalCorners() const {
    const glm::vec4 region = GetFinalClipRegion();
    // The region is stored by its centre: (10, 0, 100, 40) spans x from -40 to 60 and y from -20
    // to 20. The corners go bottom left, top left, top right, bottom right.
    const float x0 = region.x - region.z * 0.5f;
    const float y0 = region.y - region.w * 0.5f;
    const float x1 = x0 + region.z;
    const float y1 = y0 + region.w;
    return {glm::vec3(x0, y0, 0), glm::vec3(x0, y1, 0), glm::vec3(x1, y1, 0), glm::vec3(x1, y0, 0)};
}

glm::vec3 Panel::CalculateConstrainOffset(glm::vec2 min, glm::vec2 max) const {
    const glm::vec4 region = GetFinalClipRegion();
    const glm::vec2 half(region.z * 0.5f, region.w * 0.5f);
    glm::vec2 areaMin = glm::vec2(region.x, region.y) - half;
    glm::vec2 areaMax = glm::vec2(region.x, region.y) + half;
    // The soft edge is kept free of content: a region 200 wide around 0 with a softness of 10
    // leaves -90 to 90.
    if (m_Clipping == Clipping::SoftClip) {
        areaMin += m_ClipSoftness;
        areaMax -= m_ClipSoftness;
    }
    return glm::vec3(ConstrainRect(min, max, areaMin, areaMax), 0);
}

bool Panel::ConstrainTargetToBounds(Transform& target, bool immediate) {
    const WidgetBounds bounds = Widget::CalculateRelativeBounds(GetTransform(), target);
    if (!bounds.valid) return false;
    const glm::vec3 offset = CalculateConstrainOffset(glm::vec2(bounds.min), glm::vec2(bounds.max));
    // The length is squared: an offset of 0.3 gives 0.09 and is ignored, 0.4 gives 0.16 and
    // counts.
    if (glm::dot(offset, offset) <= kConstrainEpsilon) return false;
    // The offset is in the panel's space; the target moves in its parent's.
    const glm::vec3 world = GetTransform().TransformVector(offset);
    const Transform* parent = target.GetParent();
    const glm::vec3 local = parent ? parent->InverseTransformVector(world) : world;
    const glm::vec3 destination = target.GetLocalPosition() + local;
    if (immediate) {
        target.SetLocalPosition(destination);
    } else {
        // The target is still out of place on return here; true means that a move was made or
        // begun.
        SpringPosition::Begin(target.GetSceneObject(), destination, kConstrainStrength);
    }
    return true;
}

bool Panel::IsVisible(const glm::vec3& worldPoint) const {
    // A point has to lie inside the region of each clipping panel from this one upwards. Points
    // exactly on an edge count as visible.
    for (const Panel* panel = this; panel; panel = panel->GetParentPanel()) {
        if (!panel->ClipsContent()) continue;
        const glm::vec3 local = panel->GetTransform().InverseTransformPoint(worldPoint);
        const glm::vec4 region = panel->GetFinalClipRegion();
        if (std::abs(local.x - region.x) > region.z * 0.5f || std::abs(local.y - region.y) > region.w * 0.5f) {
            return false;
        }
    }
    return true;
}

void Panel::Refresh() {
    SetDirty();
    UpdateGeometry();
}

void Panel::ReleaseGeometry() {
    // Swapping with a temporary gives the memory back, which clear() would not. The dirty flag
    // makes the next UpdateGeometry fill the lists again.
    std::vector<WidgetVertex>().swap(m_Vertices);
    std::vector<Batch>().swap(m_Batches);
    m_Dirty = true;
}

Panel* Panel::GetParentPanel() const {
    // The search starts at the parent object, since starting at its own would find this panel.
    const SceneObject* parent = GetSceneObject().GetParent();
    return parent ? parent->FindComponentInParent<Panel>(true) : nullptr;
}

Panel* Panel::Find(const Transform& object) {
    for (const SceneObject* at = &object.GetSceneObject(); at; at = at->GetParent()) {
        // A disabled panel is passed over, so its widgets belong to the next enabled one above.
        if (Panel* panel = at->FindComponent<Panel>(); panel && panel->IsEnabled()) return panel;
    }
    return nullptr;
}

void Panel::AddWidget(Widget& widget) {
    widget.m_Panel = Ref<Panel>(this);
    // Any matrix the widget holds belongs to another panel. Clearing the flag makes UpdateGeometry
    // compute a new one, and Rebuild skips the widget until then.
    widget.m_HasToPanel = false;
    if (std::find(m_Widgets.begin(), m_Widgets.end(), &widget) == m_Widgets.end()) m_Widgets.push_back(&widget);
    m_SortNeeded = true;
    m_Dirty = true;
}

void Panel::RemoveWidget(Widget& widget) {
    auto found = std::find(m_Widgets.begin(), m_Widgets.end(), &widget);
    if (found == m_Widgets.end()) return;
    m_Widgets.erase(found);
    // Erasing keeps the order of the rest, so no new sort is needed.
    m_Dirty = true;
}

void Panel::UpdateGeometry() {
    const float alpha = GetFinalAlpha();
    // The alpha is baked into the vertices, so a final alpha that differs from the one last drawn
    // calls for a rebuild.
    if (alpha != m_DrawnAlpha) m_Dirty = true;
    const Transform& transform = GetTransform();
    bool haveInverse = false;
    glm::mat4 worldToPanel(1);
    // A widget moved off to another panel is handed over after the walk, not during it.
    Widget* moved = nullptr;
    for (Widget* widget : m_Widgets) {
        if (widget->m_GeometryDirty) m_Dirty = true;
        const Transform& own = widget->GetTransform();
        if (widget->m_HasToPanel && own.GetVersion() == widget->m_SeenVersion) continue;
        if (Panel::Find(own) != this) {
            // One widget is remembered per walk. Another that has moved off keeps its old
            // m_SeenVersion, so the next call finds it again.
            moved = widget;
            continue;
        }
        // The inverse is computed for the first widget that needs it, then shared; a walk in which
        // nothing moved does not pay for it.
        if (!haveInverse) {
            worldToPanel = glm::inverse(transform.GetLocalToWorld());
            haveInverse = true;
        }
        const glm::mat4 toPanel = worldToPanel * own.GetLocalToWorld();
        widget->m_SeenVersion = own.GetVersion();
        // A new version alone is no reason to rebuild: when widget and panel moved together the
        // matrix can come out the same.
        if (!widget->m_HasToPanel || toPanel != widget->m_ToPanel) {
            widget->m_ToPanel = toPanel;
            widget->m_HasToPanel = true;
            m_Dirty = true;
        }
    }
    if (moved) moved->AttachToPanel();
    if (m_Dirty) Rebuild();
}

void Panel::Rebuild() {
    if (m_SortNeeded) {
        // The sort is stable so that widgets of equal depth keep their order and do not swap
        // places between rebuilds.
        std::stable_sort(m_Widgets.begin(), m_Widgets.end(),
                         [](const Widget* a, const Widget* b) { return a->GetDepth() < b->GetDepth(); });
        m_SortNeeded = false;
    }
    m_Vertices.clear();
    m_Batches.clear();
    m_DrawnAlpha = GetFinalAlpha();
    for (Widget* widget : m_Widgets) {
        if (!widget->IsActiveAndEnabled() || !widget->m_HasToPanel) continue;
        const float alpha = widget->ParentFinalAlpha();
        if (alpha * widget->GetAlpha() <= 0.001f) continue;
        const WidgetGeometry& geometry = widget->GetGeometry();
        const std::vector<WidgetVertex>& vertices = geometry.Vertices();
        for (const WidgetGeometry::Run& run : geometry.Runs()) {
            if (run.count == 0) continue;
            // Just neighbouring runs share a batch, since merging others would change what is
            // drawn on top: images A, A, B, A make three batches.
            if (m_Batches.empty() || m_Batches.back().image != run.image) {
                m_Batches.push_back({run.image, static_cast<uint32_t>(m_Vertices.size()), 0});
            }
            for (uint32_t i = run.first; i < run.first + run.count; ++i) {
                // Works on a copy: the widget's own geometry stays in its own space, so it can be
                // used again when just the matrix or the alpha changes.
                WidgetVertex vertex = vertices[i];
                vertex.position = glm::vec3(widget->m_ToPanel * glm::vec4(vertex.position, 1));
                vertex.colour.w *= alpha;
                m_Vertices.push_back(vertex);
            }
            m_Batches.back().count += run.count;
        }
    }
    m_Dirty = false;
    ++m_RebuildCount;
}

void Panel::ApplyAnchors(float left, float bottom, float right, float top) {
    const glm::vec3 position = GetTransform().GetLocalPosition();
    // Position and clip offset are taken off because they are added again later. For edges 0 and
    // 200, position 50 and offset 10, the base centre is 40; the final region is centred on 50 in
    // the panel, which is 100 in the parent.
    const glm::vec4 region((left + right) * 0.5f - position.x - m_ClipOffset.x,
                           (bottom + top) * 0.5f - position.y - m_ClipOffset.y, right - left, top - bottom);
    SetBaseClipRegion(region);
}

void Panel::OnCreated() {
    // Applies the setter's lower bound to a value that reached the field without the setter.
    m_ClipSoftness = glm::max(m_ClipSoftness, glm::vec2(0));
}

void Panel::OnEnabled() {
    WidgetRect::OnEnabled();
    UISystem::Get().AddPanel(*this);
    // Widgets that were enabled before this panel drew through the panel above; they come here now.
    std::vector<Widget*> below;
    GetSceneObject().GetComponentsInChildren(below);
    for (Widget* widget : below) {
        // The Find test leaves out widgets that belong to an enabled panel nested further down.
        if (widget->IsEnabled() && widget->GetPanel() != this && Panel::Find(widget->GetTransform()) == this) {
            widget->AttachToPanel();
        }
    }
    m_Dirty = true;
}

void Panel::OnDisabled() {
    if (UISystem* system = ExistingSystem()) system->RemovePanel(*this);
    // With the object still active, the widgets go on drawing through the panel above.
    std::vector<Widget*> widgets;
    // The list is emptied before any widget is attached elsewhere, so the loop walks a list of its
    // own that AttachToPanel cannot change.
    widgets.swap(m_Widgets);
    for (Widget* widget : widgets) {
        widget->m_Panel.Reset();
        widget->m_HasToPanel = false;
        if (widget->IsActiveAndEnabled()) widget->AttachToPanel();
    }
    WidgetRect::OnDisabled();
}

void Panel::OnDestroyed() {
    if (UISystem* system = ExistingSystem()) system->RemovePanel(*this);
    // Unlike OnDisabled this looks for no new panel; it cuts the links, so that no widget goes on
    // referring to this one.
    for (Widget* widget : m_Widgets) {
        widget->m_Panel.Reset();
        widget->m_HasToPanel = false;
    }
    m_Widgets.clear();
}

}  // namespace engine
