#include "ui/components/WindowTitle.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

namespace game {

DESCRIBE(WindowTitle, engine::Component) {
    FIELD(m_Gap);
    FIELD(m_Margin);
}

namespace {

/// A button's rectangle in `space`: x0, y0, x1, y1. Its own scale is left out, so a pressed button, which shrinks
/// while held, moves nothing.
glm::vec4 ButtonRect(const engine::Button& button, const engine::Transform& space) {
    const engine::SceneObject& object = button.GetSceneObject();
    glm::vec4 local(0);
    if (const auto* widget = object.FindComponent<engine::Widget>()) {
        local = widget->GetDrawingDimensions();
    } else if (const auto* collider = object.FindComponent<engine::BoxCollider2D>()) {
        const glm::vec2 half = glm::abs(collider->GetSize()) * 0.5f;
        local = {collider->GetCenter() - half, collider->GetCenter() + half};
    }
    const engine::Transform& own = object.GetTransform();
    const engine::Transform* parent = own.GetParent();
    const auto toSpace = [&](glm::vec2 corner) {
        const glm::vec3 point = own.GetLocalPosition() + glm::vec3(corner, 0);
        return glm::vec2(space.InverseTransformPoint(parent ? parent->TransformPoint(point) : point));
    };
    const glm::vec2 low = toSpace({local.x, local.y});
    const glm::vec2 high = toSpace({local.z, local.w});
    return {glm::min(low, high), glm::max(low, high)};
}

}  // namespace

void WindowTitle::OnCreated() {
    m_Label = GetSceneObject().GetComponent<engine::Label>();
    m_AuthoredX = GetTransform().GetLocalPosition().x;
    if (m_Label) m_AuthoredWidth = static_cast<float>(m_Label->GetWidth());
}

void WindowTitle::OnEnabled() {
    // The buttons beside the title are the screen's own and stay for its life; those made later (list rows) are
    // never in the title's row.
    m_Buttons.clear();
    const engine::Transform* frame = GetTransform().GetParent();
    if (!frame) return;
    const engine::Transform* scope = frame->GetParent() ? frame->GetParent() : frame;
    std::vector<engine::Button*> found;
    scope->GetSceneObject().GetComponentsInChildren(found, true);
    for (engine::Button* button : found) {
        if (!button->GetTransform().IsChildOf(GetTransform())) m_Buttons.emplace_back(button);
    }
    m_FittedText.clear();
    Fit();
}

void WindowTitle::OnFrame() {
    // The text comes later than the window (from the screen's code or its language), and buttons come and go.
    Fit();
}

glm::vec2 WindowTitle::MeasureRoom() const {
    const engine::Transform& frame = *GetTransform().GetParent();
    const auto* frameWidget = frame.GetSceneObject().FindComponent<engine::Widget>();
    const glm::vec4 edges = frameWidget ? frameWidget->GetDrawingDimensions() : glm::vec4(-1e6f, 0, 1e6f, 0);
    glm::vec2 room(edges.x + m_Margin, edges.z - m_Margin);
    const float centre = m_AuthoredX;
    const float middle = GetTransform().GetLocalPosition().y;
    const float halfHeight = static_cast<float>(m_Label->GetHeight()) * 0.5f;
    const glm::vec2 band(middle - halfHeight, middle + halfHeight);
    for (const engine::Ref<engine::Button>& held : m_Buttons) {
        const engine::Button* button = held.Get();
        if (!button || !button->GetSceneObject().IsActiveInHierarchy()) continue;
        const glm::vec4 rect = ButtonRect(*button, frame);
        const bool inRow = rect.y < band.y && rect.w > band.x;
        const bool onFrame = rect.x < edges.z && rect.z > edges.x;
        // A backdrop that the title stands on is no neighbour.
        const bool under = rect.x <= centre && rect.z >= centre && rect.y <= middle && rect.w >= middle;
        if (!inRow || !onFrame || under) continue;
        if ((rect.x + rect.z) * 0.5f >= centre) {
            room.y = std::min(room.y, rect.x - m_Gap);
        } else {
            room.x = std::max(room.x, rect.z + m_Gap);
        }
    }
    return room;
}

void WindowTitle::Fit() {
    if (!m_Label || !GetTransform().GetParent()) return;
    const glm::vec2 room = MeasureRoom();
    if (room == m_Room && m_Label->GetText() == m_FittedText) return;
    m_Room = room;
    m_FittedText = m_Label->GetText();

    // Centred where it was placed, as wide as the buttons let it be.
    const float centre = m_AuthoredX;
    const float half = std::max(0.0f, std::min({m_AuthoredWidth * 0.5f, room.y - centre, centre - room.x}));
    Place(centre, half * 2);
    if (m_Label->GetPrintedSize() >= static_cast<float>(m_Label->GetFontSize()) || room.y - room.x <= half * 2 + 1) {
        return;
    }
    // Too long for that: the whole room, off centre.
    Place((room.x + room.y) * 0.5f, room.y - room.x);
}

void WindowTitle::Place(float centre, float width) {
    engine::Transform& own = GetTransform();
    // Only across: the window's own layout may move the title up or down.
    const glm::vec3 at = own.GetLocalPosition();
    own.SetLocalPosition({std::round(centre), at.y, at.z});
    m_Label->SetWidth(std::max(2, static_cast<int>(std::floor(width))));
    m_Label->ProcessText();
}

}  // namespace game
