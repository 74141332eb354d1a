#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Transform;
class Widget;
}  // namespace engine

namespace game {

/// A bar of stacked segments, the first `Value` of them lit (active). Segments are the children "Segment_N" of
/// the segment group, dividers the children "Divider_N" of the divider group; both are rebuilt from their
/// templates only when the segment count changes.
class VariableSegmentedProgress final : public engine::Component {
    DESCRIBED(VariableSegmentedProgress);

public:
    int32_t Value() const { return m_Value; }
    /// Clamped to 0..the segment count.
    void Value(int32_t value);
    int32_t SegmentCount() const { return m_SegmentCount; }
    /// At least 1.
    void SegmentCount(int32_t count);
    /// Where the next segment to light is, in world space; zero when all are lit.
    glm::vec3 GetNextSegmentWorldLocation() const;

    engine::Ref<engine::SceneObject> m_DividerTemplate;
    engine::Ref<engine::Transform> m_DividerGroup;
    engine::Ref<engine::SceneObject> m_SegmentTemplate;
    engine::Ref<engine::Transform> m_SegmentGroup;
    int32_t m_SegmentPadding = 0;  // units taken off each segment's height, half at each end
    engine::Ref<engine::Widget> m_Widget;

private:
    void Refresh();
    void Rebuild();

    int32_t m_Value = 0;
    int32_t m_SegmentCount = 0;
};

}  // namespace game
