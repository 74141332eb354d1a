#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

/// A pose of a transform track at a time of the track.
struct CutsceneTransformKey {
    DESCRIBED_RECORD(CutsceneTransformKey);

public:
    float m_Time = 0;  ///< seconds from the track's start
    glm::vec3 m_Position{0};
    glm::vec3 m_Rotation{0};  ///< Euler angles in degrees
    glm::vec3 m_Scale{1};
};

/// Moves one object (and, with a clip, its children) through a cutscene: by a clip, or by keys of its local pose
/// that it joins with smooth curves. Before its start it leaves the object alone.
class CutsceneTransformTrack {
    DESCRIBED_RECORD(CutsceneTransformTrack);

public:
    Ref<Transform> m_Target;
    float m_Start = 0;  ///< seconds into the cutscene
    /// Plays on the target, its paths below it. When set, the keys are not used.
    std::shared_ptr<AnimationClip> m_Clip;
    std::vector<CutsceneTransformKey> m_Keys;
    bool m_AnimatePosition = true;
    bool m_AnimateRotation = true;
    bool m_AnimateScale = false;
    /// Smooth curves through the keys; false joins them with straight lines.
    bool m_Smooth = true;

    /// Seconds into the cutscene at which the track has played out.
    float GetEndTime();
    /// Poses the target as the track stands at `time` seconds of the cutscene.
    void Pose(float time);
    /// Call after changing the keys, so the curves are made again.
    void KeysChanged() { m_KeyClip.reset(); }

private:
    const AnimationClip* GetPlayedClip();

    std::shared_ptr<AnimationClip> m_KeyClip;  // made from the keys at first use
};

}  // namespace engine
