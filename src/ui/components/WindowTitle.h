#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

/// Keeps a window's title clear of the buttons in its row (a close button on the corner, a back button at the
/// left). The title stays centred where it was placed while its text fits there at full size; a longer one takes
/// the whole room between the frame's edge and the button, and only then shrinks. Sits on the title's label, whose
/// parent is the window's frame; the buttons are looked for among everything the frame's parent holds.
class WindowTitle final : public engine::Component {
    DESCRIBED(WindowTitle);

public:
    /// The room the title may take now, in the frame's space: left and right edge.
    glm::vec2 GetRoom() const { return m_Room; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    glm::vec2 MeasureRoom() const;
    void Fit();
    void Place(float centre, float width);

    float m_Gap = 24;     // units between the title's box and a button
    float m_Margin = 28;  // units between the title's box and the frame's edge

    engine::Ref<engine::Label> m_Label;
    std::vector<engine::Ref<engine::Button>> m_Buttons;
    float m_AuthoredX = 0;
    float m_AuthoredWidth = 0;
    glm::vec2 m_Room{0};
    std::string m_FittedText;
};

}  // namespace game
