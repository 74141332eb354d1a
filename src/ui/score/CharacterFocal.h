#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

/// The focal controller of a results page: the transform, one per character, where the page poses the character
/// in its window.
struct CharacterFocal {
    /// Where a focal controller puts the character.
    struct Placement {
        glm::vec2 point{0};  // UI units
        float size = 0;
        float rotation = 0;  // degrees about the vertical axis
    };

    /// Picks Ferraz's controller when the current character is Ferraz, else Vrok's, and takes its position and
    /// scale tweens, disabled: the page plays them itself.
    static void Pick(const engine::Ref<engine::Transform>& ferraz, const engine::Ref<engine::Transform>& vrok,
                     engine::Ref<engine::Transform>& focal, engine::Ref<engine::TweenPosition>& positionTween,
                     engine::Ref<engine::TweenScale>& scaleTween);

    /// The controller's local position, scale and turn; the defaults without one.
    static Placement Of(const engine::Transform* focal);
};

}  // namespace game
