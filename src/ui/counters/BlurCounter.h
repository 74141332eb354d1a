#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/time/Task.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace game {

/// A figure that counts up in steps, with motion-blur copies of its text and a counting sound while it runs.
class BlurCounter final : public engine::Component {
    DESCRIBED(BlurCounter);

public:
    /// The most steps a count takes, however large its figure.
    static constexpr int32_t kMaxSteps = 50;

    /// Counts from `fromValue` to `toValue`, in steps sized so that a count from 0 takes `overTime` scaled
    /// seconds; `onComplete` may be empty. `steps` is recorded only.
    void CountUp(int32_t fromValue, int32_t toValue, float overTime, engine::Callback<> onComplete, int32_t steps);
    /// Ends a count now on its end value; without `useCallback` the completion callback is dropped first.
    void CompleteCountInstant(bool useCallback);
    /// Shows a figure at rest; a running count is not stopped.
    void ShowValue(int32_t value);
    bool IsCounting() const { return m_Counting; }

    engine::Ref<engine::Label> m_PrimaryLabel;
    std::vector<engine::Ref<engine::Label>> m_BlurLabels;
    float m_AlphaNormal = 1;
    float m_AlphaCounting = 1;
    engine::Ref<engine::AudioSource> m_ScoreCountStart;
    engine::Ref<engine::AudioSource> m_ScoreCountLoop;

private:
    void ShowCompleteScore();
    engine::Task Count();
    engine::Task CountSound();
    void SetText(int32_t value);

    engine::Callback<> m_OnComplete;
    int32_t m_FromValue = 0;
    int32_t m_ToValue = 0;
    float m_OverTime = 0;
    int32_t m_Steps = 0;
    bool m_Counting = false;
};

}  // namespace game
