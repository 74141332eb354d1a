#pragma once
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

/// What both gift pages do when a gift opens in the staged scene: the prize's model takes the box's place and the
/// opening effect plays.
struct GiftPrizeStage {
    /// Shows a copy of `model` on `stage` in place of its gift box and plays the stage's opening effect. Returns the
    /// copy, or none without a model or a stage.
    static engine::Ref<engine::SceneObject> Reveal(engine::SceneObject* stage, engine::SceneObject* model);
};

}  // namespace game
