#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

namespace game {

/// A UI sparkle: now and then one of its sprites fades in while it turns and grows, then fades out.
class RazzleDazzle final : public engine::Component {
    DESCRIBED(RazzleDazzle);

public:
    enum class EState { kWait, kFadeIn, kFadeOut, Count };

    void OnEnabled() override;
    void OnStarted() override { ResetRazzleDazzle(); }
    void OnFrame() override;

    /// Every sparkle transparent.
    void ResetRazzleDazzle();
    /// Shows the sparkle's own scale-in; the button above it stays off while it sparkles.
    void SetActive(bool active);
    void SetActiveTrueCallback() { SetActive(true); }

    EState State() const { return m_State; }

    std::vector<engine::Ref<engine::Sprite>> m_sparkles;
    float minTime = 2;  // seconds
    float maxTime = 5;  // seconds

private:
    void Advance();

    EState m_State = EState::kWait;
    float m_Remaining = 0;
    engine::Ref<engine::Sprite> m_Current;
};

}  // namespace game
