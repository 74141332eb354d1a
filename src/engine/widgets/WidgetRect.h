#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetEnums.h"

namespace engine {

class Transform;
class Panel;

/// One side of a rectangle tied to a target: `relative` 0 is the target's left (bottom) side and 1 its right
/// (top) side; `absolute` units are added after.
struct AnchorPoint {
    DESCRIBED_RECORD(AnchorPoint);

public:
    Ref<Transform> target;
    float relative = 0;
    int absolute = 0;

    void Set(float relativeSide, int absoluteOffset) {
        relative = relativeSide;
        absolute = absoluteOffset;
    }
};

/// Corners of a rectangle in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<glm::vec3, 4>;

/// What panels and widgets share: a rectangle that can be anchored to another rectangle or to the screen, and an
/// alpha that multiplies down the hierarchy.
class WidgetRect : public Component {
    DESCRIBED(WidgetRect);

public:
    /// The rectangle in its own space.
    virtual Corners GetLocalCorners() const = 0;
    Corners GetWorldCorners() const;
    /// The sides' midpoints (left, top, right, bottom) in the space of `relativeTo` (world when none).
    Corners GetSides(const Transform* relativeTo) const;

    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    /// The alpha as drawn: this one times every rectangle's above it.
    float GetFinalAlpha() const;

    // Anchors.
    AnchorPoint& LeftAnchor() { return m_LeftAnchor; }
    AnchorPoint& RightAnchor() { return m_RightAnchor; }
    AnchorPoint& BottomAnchor() { return m_BottomAnchor; }
    AnchorPoint& TopAnchor() { return m_TopAnchor; }
    bool IsAnchored() const;
    AnchorUpdate GetAnchorUpdate() const { return m_UpdateAnchors; }
    void SetAnchorUpdate(AnchorUpdate when);
    /// All four sides to the target's sides, with offsets in units.
    void SetAnchor(Ref<Transform> target, int left = 0, int bottom = 0, int right = 0, int top = 0);
    /// Each side by a relative position on the target and an offset in units.
    void SetAnchor(Ref<Transform> target, float leftRelative, int left, float bottomRelative, int bottom,
                   float rightRelative, int right, float topRelative, int top);
    void ResetAnchors();
    /// Applies the anchors now.
    void UpdateAnchors();

    /// Something about this rectangle or its children changed: redraw what it covers.
    virtual void Invalidate() = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

protected:
    /// Takes the anchored sides, given in the parent's space.
    virtual void ApplyAnchors(float left, float bottom, float right, float top) = 0;
    /// The final alpha of the nearest rectangle above, or 1.
    float ParentFinalAlpha() const;

private:
    float SideOf(const AnchorPoint& anchor, bool horizontal, const Transform* parent) const;
    void Register(bool add);

    AnchorPoint m_LeftAnchor;
    AnchorPoint m_RightAnchor{.relative = 1};
    AnchorPoint m_BottomAnchor;
    AnchorPoint m_TopAnchor{.relative = 1};
    AnchorUpdate m_UpdateAnchors = AnchorUpdate::OnUpdate;
    bool m_Registered = false;
};

}  // namespace engine
