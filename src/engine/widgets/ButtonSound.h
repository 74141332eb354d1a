#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

/// When a click sound plays.
enum class SoundTrigger : uint8_t { OnClick, OnPress, OnRelease, OnHoverOver };

/// Plays a sound for a pointer event of its object, through the widget system's sound player.
class ButtonSound : public Component, public PointerHandler {
    DESCRIBED(ButtonSound);

public:
    void OnPointerClick() override { Play(SoundTrigger::OnClick); }
    void OnPointerPress(bool pressed) override { Play(pressed ? SoundTrigger::OnPress : SoundTrigger::OnRelease); }
    void OnPointerHover(bool over) override {
        if (over) Play(SoundTrigger::OnHoverOver);
    }
    /// The clip's content path.
    void SetSound(std::string_view path) { m_Sound = path; }
    const std::string& GetSound() const { return m_Sound; }

private:
    void Play(SoundTrigger trigger) const;

    std::string m_Sound;
    SoundTrigger m_Trigger = SoundTrigger::OnClick;
    float m_Volume = 1;
    float m_Pitch = 1;
};

}  // namespace engine
