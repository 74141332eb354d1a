#pragma once
#include <memory>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class AudioClip;
}

namespace game {

/// Lends decorated window frames to `BKWindow`s: its children are the frames, each a panel with a "Background"
/// (tint and blur, whose buttons call `BackgroundExitCallback`) and a "Texture Frame" sprite with its
/// "Texture Decal". It also holds the slide curves and sounds that every window shares.
class BKWindowManager final : public SingletonComponent<BKWindowManager> {
    DESCRIBED(BKWindowManager);

public:
    /// Registers, then pools every child frame in child order, so the last child is lent first.
    void OnCreated() override;

    /// Lends the top frame, on the layer of `parent`'s object; none when every frame is lent.
    engine::Transform* PopWindow(engine::Transform& parent);
    /// Takes a frame back and hides it.
    void PushWindow(engine::Transform* window);
    /// A tap on a window's background: the current screen closes.
    void BackgroundExitCallback();
    /// Plays one of the window sounds at pitch 1.
    void PlayWindowSound(bool slideIn) const;
    size_t FreeFrames() const { return m_WindowsTransformStack.size(); }

    /// How far a slide has come (0 to 1) over its time, in and out.
    engine::AnimationCurve m_WindowMovemnt_In;
    engine::AnimationCurve m_WindowMovemnt_Out;

    std::shared_ptr<engine::AudioClip> m_WindowAudioIn;
    std::shared_ptr<engine::AudioClip> m_WindowAudioOut;

private:
    std::vector<engine::Ref<engine::Transform>> m_WindowsTransformStack;
};

}  // namespace game
