/*
 * Builds a vertical stack of segments from templates and shows a count by switching the lowest
 * ones on. Both setters clamp, return early when nothing changes and otherwise call Refresh, which
 * calls Rebuild if the group's child count differs from the segment count. Segments are found
 * again by the name "Segment_N", so Rebuild's naming and the lookups must agree.
 */
#include "ui/counters/VariableSegmentedProgress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/scene/Generic.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"

namespace game {

DESCRIBE(VariableSegmentedProgress, engine::Component) {
    FIELD(m_DividerTemplate);
    FIELD(m_DividerGroup);
    FIELD(m_SegmentTemplate);
    FIELD(m_SegmentGroup);
    FIELD(m_SegmentPadding);
    FIELD(m_Widget);
}

void VariableSegmentedProgress::Value(int32_t value) {
    // The count starts at 0, so a value set before SegmentCount is clamped to 0.
    const int32_t clamped = std::clamp(value, 0, m_SegmentCount);
    if (clamped == m_Value) return;
    m_Value = clamped;
    Refresh();
}

void VariableSegmentedProgress::SegmentCount(int32_t count) {
    const int32_t atLeastOne = std::max(1, count);
    if (atLeastOne == m_SegmentCount) return;
    m_SegmentCount = atLeastOne;
    Refresh();
}

glm::vec3 VariableSegmentedProgress::GetNextSegmentWorldLocation() const {
    engine::Transform* group = m_SegmentGroup.Get();
    if (!group) return glm::vec3(0);
    for (int32_t i = 0; i < m_SegmentCount; ++i) {
        engine::SceneObject* segment = group->GetSceneObject().FindChild(fmt::format("Segment_{}", i));
        // Segments light from index 0 upwards, so the first inactive one is the next to light.
        if (segment && !segment->IsActiveInHierarchy()) return segment->GetTransform().GetPosition();
    }
    return glm::vec3(0);
}

void VariableSegmentedProgress::Refresh() {
    engine::Transform* group = m_SegmentGroup.Get();
    if (!group) return;
    // Nothing else may be kept in the group: other children would upset this comparison, and
    // Rebuild destroys them.
    if (static_cast<size_t>(m_SegmentCount) != group->GetChildCount()) Rebuild();
    for (int32_t i = 0; i < m_SegmentCount; ++i) {
        engine::SceneObject* segment = group->GetSceneObject().FindChild(fmt::format("Segment_{}", i));
        if (!segment) continue;
        const bool lit = i < m_Value;
        if (segment->IsActiveSelf() != lit) segment->SetActive(lit);
    }
}

void VariableSegmentedProgress::Rebuild() {
    engine::Transform* segments = m_SegmentGroup.Get();
    engine::Transform* dividers = m_DividerGroup.Get();
    engine::SceneObject* segmentTemplate = m_SegmentTemplate.Get();
    engine::SceneObject* dividerTemplate = m_DividerTemplate.Get();
    engine::Log::Info("Segment count does not match current state Count({0}) Children({1}) Updating..", m_SegmentCount,
                      segments->GetChildCount());
    if (dividers) Generic::DestroyChildren(dividers);
    Generic::DestroyChildren(segments);
    // Without a template the group stays empty, so the next Refresh comes here again.
    if (!segmentTemplate || !m_Widget) return;
    segmentTemplate->SetActive(true);
    if (dividerTemplate) dividerTemplate->SetActive(true);

    const int32_t height = m_Widget->GetHeight();
    // Whole units: height 100 with 3 segments gives step 33 and bottom -50. Segment centres are at
    // -33.5, -0.5 and 32.5, the dividers between them at -17 and 16, and the spare unit stays at
    // the top.
    const int32_t step = height / m_SegmentCount;
    const float bottom = -static_cast<float>(height) / 2;
    for (int32_t i = 0; i < m_SegmentCount; ++i) {
        if (i < m_SegmentCount - 1 && dividerTemplate && dividers) {
            engine::Ref<engine::SceneObject> divider = dividerTemplate->Clone();
            divider->SetName(fmt::format("Divider_{}", i));
            Generic::ObjectAttach(divider->GetTransform(), *dividers);
            divider->GetTransform().SetLocalPosition({0, bottom + static_cast<float>(step * (i + 1)), 0});
        }
        engine::Ref<engine::SceneObject> segment = segmentTemplate->Clone();
        segment->SetName(fmt::format("Segment_{}", i));
        Generic::ObjectAttach(segment->GetTransform(), *segments);
        segment->GetTransform().SetLocalPosition(
            {0, bottom + static_cast<float>(step) * (static_cast<float>(i) + 0.5f), 0});
        // Half the padding comes off the step: step 33 and padding 4 give a height of 31.
        if (engine::Sprite* sprite = segment->FindComponent<engine::Sprite>()) {
            sprite->SetHeight(
                static_cast<int>(std::floor(static_cast<float>(step) - static_cast<float>(m_SegmentPadding) / 2)));
        }
    }
    // The templates go back to inactive; Refresh then sets each segment on or off.
    segmentTemplate->SetActive(false);
    if (dividerTemplate) dividerTemplate->SetActive(false);
}

}  // namespace game
