#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetBounds.h"
#include "engine/widgets/WidgetGeometry.h"
#include "engine/widgets/WidgetRect.h"

namespace engine {

class Panel;
class Image;
class BoxCollider2D;

/// A rectangle of whole units drawn by the nearest panel above it: size, depth, colour and pivot. A plain Widget
/// draws nothing; it groups, fades and sizes what lies below it. Sprites, textures and labels derive from it.
class Widget : public WidgetRect {
    DESCRIBED(Widget);

public:
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetWidth(int width) { SetDimensions(width, m_Height); }
    void SetHeight(int height) { SetDimensions(m_Width, height); }
    /// Sizes are whole units, at least the widget's minimum.
    void SetDimensions(int width, int height);
    glm::vec2 GetLocalSize() const { return {m_Width, m_Height}; }
    virtual int MinWidth() const { return 2; }
    virtual int MinHeight() const { return 2; }

    int GetDepth() const { return m_Depth; }
    void SetDepth(int depth);
    const glm::vec4& GetColour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour);
    float GetAlpha() const override { return m_Colour.w; }
    void SetAlpha(float alpha) override;
    Pivot GetPivot() const { return m_Pivot; }
    /// Keeps the rectangle where it is on screen, moving the position to the new pivot.
    void SetPivot(Pivot pivot);
    glm::vec2 GetPivotOffset() const { return PivotOffset(m_Pivot); }

    Corners GetLocalCorners() const override;
    /// The drawn rectangle in local space: x0, y0, x1, y1.
    virtual glm::vec4 GetDrawingDimensions() const;
    /// What this widget draws with; none for plain colour or nothing.
    virtual const Image* GetMainImage() const { return nullptr; }

    /// The panel that draws this widget, or none.
    Panel* GetPanel() const;
    /// Whether it is drawn at all: enabled, on a panel, and not fully transparent.
    bool IsVisible() const;
    /// The geometry must be built again.
    void MarkAsChanged();
    void Invalidate() override { MarkAsChanged(); }
    /// Keeps a box collider on the object the size of the widget.
    bool GetAutoResizeCollider() const { return m_AutoResizeBoxCollider; }
    void SetAutoResizeCollider(bool resize);
    void ResizeCollider();

    /// The geometry in the widget's space, rebuilt when it changed. For the panel and for tests.
    const WidgetGeometry& GetGeometry();
    /// Hands back the storage of its quads; they are filled again when it next draws.
    void ReleaseGeometry();

    /// The box around every widget under `content` (it included), in the space of `relativeTo`.
    static WidgetBounds CalculateRelativeBounds(const Transform& relativeTo, const Transform& content,
                                                bool includeInactive = false);
    /// The same in world space.
    static WidgetBounds CalculateAbsoluteBounds(const Transform& content, bool includeInactive = false);

    /// Puts `overlay` where `target` stands on screen: `targetToScreen` maps the target's world to normalised
    /// screen (-1..1), `overlayToScreen` does so for the overlay's camera. Keeps the overlay's own z.
    static void OverlayPosition(Transform& overlay, const glm::vec3& targetWorld, const glm::mat4& targetToScreen,
                                const glm::mat4& overlayToScreen);
    /// The same when both stand under one UI root.
    static void OverlayPosition(Transform& overlay, const Transform& target);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    /// Builds the geometry in local space. Called only when the widget changed.
    virtual void OnFill(WidgetGeometry& geometry) {}
    void ApplyAnchors(float left, float bottom, float right, float top) override;
    /// The size changed: derived widgets lay out again.
    virtual void OnDimensionsChanged() {}

    int m_Width = 100;
    int m_Height = 100;
    int m_Depth = 0;
    glm::vec4 m_Colour{1};
    Pivot m_Pivot = Pivot::Center;
    bool m_AutoResizeBoxCollider = false;

private:
    friend class Panel;
    void AttachToPanel();
    void DetachFromPanel();

    Ref<Panel> m_Panel;
    WidgetGeometry m_Geometry;
    glm::mat4 m_ToPanel{1};      // widget space to panel space, as last drawn
    uint32_t m_SeenVersion = 0;  // transform version when m_ToPanel was taken
    bool m_GeometryDirty = true;
    bool m_HasToPanel = false;
};

}  // namespace engine
