#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// The ears of the game: spatial sources are heard from this object's place and facing. The first enabled one
/// hears; without one the ears are at the origin, facing +z.
class AudioListener : public Component {
    DESCRIBED(AudioListener);

public:
    void OnEnabled() override;
    void OnDisabled() override;

    /// The volume of everything heard, 0 to 1, except sources that ignore it.
    static float GetVolume();
    static void SetVolume(float volume);
};

}  // namespace engine
