#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/sequencer/TimelineEvent.h"

namespace engine {
class Panel;
}

namespace game {

/// A cutscene event that fades the "CutsceneFlash" cover over the screen along a curve of alpha over seconds.
class SequencerFadeScreenEvent final : public engine::TimelineEvent {
    DESCRIBED(SequencerFadeScreenEvent);

public:
    void OnFire(engine::Cutscene& cutscene) override;
    void OnUpdate(engine::Cutscene& cutscene, float elapsed) override;
    void OnEnd(engine::Cutscene& cutscene) override;
    void OnStop(engine::Cutscene& cutscene) override { Clear(); }
    void OnUndo(engine::Cutscene& cutscene) override { Clear(); }

    /// In over a second, two seconds covered, out over a second.
    engine::AnimationCurve fadeCurve{{0, 0}, {1, 1}, {3, 1}, {4, 0}};
    engine::Color fadeColour = engine::Color::kBlack;
    float currentCurveSampleTime = 0;

private:
    void Setup();
    void SetAlpha(float alpha);
    void Hide();
    void Clear();

    engine::Ref<engine::Panel> m_FadePanel;
};

}  // namespace game
