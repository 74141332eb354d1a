#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Event.h"
#include "engine/widgets/WidgetBounds.h"
#include "engine/widgets/WidgetGeometry.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

class Widget;
class Image;

/// Draws the widgets below it (down to the next panel) in depth order, batched by image, and clips them to its
/// clip region. Panels have a depth of their own, nest, and clip inside their parents' clip regions. A panel
/// builds its geometry again only when one of its widgets changed.
class Panel : public WidgetRect {
    DESCRIBED(Panel);

public:
    /// One run of the panel's vertices that shares an image: one draw call.
    struct Batch {
        const Image* image = nullptr;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth);
    float GetAlpha() const override { return m_Alpha; }
    void SetAlpha(float alpha) override;

    Clipping GetClipping() const { return m_Clipping; }
    void SetClipping(Clipping clipping);
    /// Whether what lies outside the clip region is cut away.
    bool ClipsContent() const { return m_Clipping == Clipping::SoftClip; }
    /// Whether the region keeps scrolled content in (clipping or only constraining).
    bool HasClipRegion() const { return m_Clipping != Clipping::None; }
    glm::vec2 GetClipSoftness() const { return m_ClipSoftness; }
    void SetClipSoftness(glm::vec2 softness);
    /// The authored region: centre x, y and size, in the panel's space.
    const glm::vec4& GetBaseClipRegion() const { return m_BaseClipRegion; }
    void SetBaseClipRegion(const glm::vec4& region);
    /// Moves the region over the content (a scroll view moves the panel one way and the region the other).
    glm::vec2 GetClipOffset() const { return m_ClipOffset; }
    void SetClipOffset(glm::vec2 offset);
    /// The base region moved by the clip offset; the screen when the panel has no clip region.
    glm::vec4 GetFinalClipRegion() const;
    /// Raised after the clip offset or region moved.
    Event<Panel*> onClipMove;

    Corners GetLocalCorners() const override;
    void Invalidate() override { SetDirty(); }

    /// The move that would bring a box (in the panel's space) inside the clip region.
    glm::vec3 CalculateConstrainOffset(glm::vec2 min, glm::vec2 max) const;
    /// Moves `target` so that the widgets under it stay inside the clip region; springs there unless `immediate`.
    /// Returns whether it had to move.
    bool ConstrainTargetToBounds(Transform& target, bool immediate);
    /// Whether a world point lies inside this panel's clip region and every clipping panel's above it.
    bool IsVisible(const glm::vec3& worldPoint) const;

    /// Builds the geometry again at the next draw.
    void SetDirty() { m_Dirty = true; }
    /// Rebuilds now.
    void Refresh();
    /// Hands back the storage of what it draws; it builds again at the next draw.
    void ReleaseGeometry();
    /// The panel above this one, or none.
    Panel* GetParentPanel() const;
    /// The panel that draws widgets on or below `object`, or none.
    static Panel* Find(const Transform& object);

    /// What it draws, in its own space; read by the draw list and by tests.
    const std::vector<WidgetVertex>& Vertices() const { return m_Vertices; }
    const std::vector<Batch>& Batches() const { return m_Batches; }
    const std::vector<Widget*>& Widgets() const { return m_Widgets; }
    /// Times the geometry was built: a frame in which nothing changed builds nothing.
    uint64_t RebuildCount() const { return m_RebuildCount; }

    /// Checks the widgets for changes and builds the geometry when needed. Run once a frame by the widget system.
    void UpdateGeometry();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    void ApplyAnchors(float left, float bottom, float right, float top) override;

    int m_Depth = 0;
    float m_Alpha = 1;
    Clipping m_Clipping = Clipping::None;
    glm::vec2 m_ClipSoftness{4, 4};
    glm::vec4 m_BaseClipRegion{0, 0, 300, 200};
    glm::vec2 m_ClipOffset{0};

private:
    friend class Widget;
    void AddWidget(Widget& widget);
    void RemoveWidget(Widget& widget);
    void Rebuild();

    std::vector<Widget*> m_Widgets;
    std::vector<WidgetVertex> m_Vertices;
    std::vector<Batch> m_Batches;
    uint64_t m_RebuildCount = 0;
    float m_DrawnAlpha = -1;  // final alpha at the last rebuild
    bool m_Dirty = true;
    bool m_SortNeeded = true;
};

}  // namespace engine
