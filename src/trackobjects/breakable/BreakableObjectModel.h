#pragma once
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "trackobjects/base/TrackObjectModel.h"

namespace engine {
class AudioClip;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

/// A breakable's model template: an intact part, and the broken part that replaces it.
class BreakableObjectModel : public TrackObjectModel {
    DESCRIBED(BreakableObjectModel);

public:
    engine::Ref<engine::SceneObject> original;
    /// Optional.
    engine::Ref<engine::SceneObject> broken;
    /// Only needed on indestructible objects; the player plays the sound of the others.
    std::shared_ptr<engine::AudioClip> sfx;
    /// The particle entry played on the player when it breaks; empty for none.
    std::string particlesName;
    /// Which way the particles fly.
    engine::Ref<engine::Transform> particlePlaceholder;

    void OnCreated() override;
    void RunValidation() override;
};

}  // namespace game
