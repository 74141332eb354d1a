#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "core/validation/ValidationUtility.h"
#include "run/camera/CameraPlayerView.h"
#include "spline/effects/TransitionData.h"
#include "spline/effects/TransitionList.h"

namespace engine {
class Bloom;
class Camera;
}  // namespace engine

namespace game::ResourceMan {
class Context;
}

namespace game {

/// Holds the look of every zone and moves the scene to a new zone's look: at once, or blended by the distance
/// that the player runs through a transition piece, with a bloom flash on a clock of its own.
class EffectsManager final : public SingletonComponent<EffectsManager>, public ValidationUtility::IValidatable {
    DESCRIBED(EffectsManager);

public:
    void OnStarted() override;
    void OnFrameEnd() override;
    void RunValidation() override;

    /// The strongest theme of `themeContext` that names a zone; empty when none does.
    std::string FindZoneName(const ResourceMan::Context* themeContext) const;
    /// The first look of that zone, or none.
    const TransitionList* FindTransitionList(std::string_view zoneName) const;
    /// Starts the change to a zone by name; an unknown name logs and drops any running change.
    void DoEffect(std::string_view zoneName, const TransitionData* transitionData, bool music);
    /// Starts the change to a look. Without data (or with a length of 0) it completes after this frame.
    void DoEffect(const TransitionList& effect, const TransitionData* transitionData, bool music);
    void PlayMusic(const TransitionList& effect);
    /// Captures the look of this moment as the start of the change.
    void SaveCurrent();

    /// Whether a change runs.
    bool Transitioning() const { return m_NextTransition.has_value(); }
    /// The player that the blend follows while there is no player (menus, tests).
    void PlayerView(const CameraPlayerView& view) { m_Player = view; }

    std::vector<TransitionList> m_Settings;
    bool m_Debug = false;
    bool fogSwitch = false;
    float currentFog = 0;
    float maxFog = 0;
    float m_BloomTime = 1;  // seconds of flash left
    float m_BloomCurveDelta = 0.1f;
    float m_BloomTimeDelta = 0;           // 1 / the flash's length
    float m_TransitionStartDistance = 1;  // metres
    float m_DistanceCurve = 0.1f;

private:
    float PlayerDistance();
    void ApplyBloom(float a, float b);
    void Complete();

    /// The running change's data, while it has some; copied in place, so that a change allocates nothing.
    const TransitionData* RunningTransitionData() const { return m_HasTransitionData ? &m_TransitionData : nullptr; }

    TransitionData m_TransitionData;
    bool m_HasTransitionData = false;
    TransitionList m_OldSettings;
    engine::Ref<engine::Bloom> m_FastBloom;
    engine::Ref<engine::Camera> m_Camera;
    std::optional<TransitionList> m_NextTransition;
    CameraPlayerView m_Player;
};

}  // namespace game
