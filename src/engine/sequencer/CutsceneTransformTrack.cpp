/*
 * Poses a target from an animation clip: the assigned one, or one built from the keys. The built
 * clip is cached and shared by GetEndTime and Pose until KeysChanged drops it. Callers pass
 * cutscene seconds, which m_Start shifts into clip time.
 */
#include "engine/sequencer/CutsceneTransformTrack.h"

#include <algorithm>

#include "engine/math/Quaternions.h"
#include "engine/scene/Transform.h"

namespace engine {

DESCRIBE(CutsceneTransformKey, void) {
    FIELD(m_Time);
    FIELD(m_Position);
    FIELD(m_Rotation);
    FIELD(m_Scale);
}

DESCRIBE(CutsceneTransformTrack, void) {
    FIELD(m_Target);
    FIELD(m_Start);
    FIELD(m_Clip);
    FIELD(m_Keys);
    FIELD(m_AnimatePosition);
    FIELD(m_AnimateRotation);
    FIELD(m_AnimateScale);
    FIELD(m_Smooth);
}

const AnimationClip* CutsceneTransformTrack::GetPlayedClip() {
    if (m_Clip) return m_Clip.get();
    if (m_KeyClip) return m_KeyClip.get();
    // A copy is sorted, so m_Keys keeps its own order.
    std::vector<CutsceneTransformKey> keys = m_Keys;
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.m_Time < b.m_Time; });
    m_KeyClip = std::make_shared<AnimationClip>();
    auto add = [&](bool wanted, AnimatedProperty property, auto value) {
        // Without keys the clip gets no channels, but it still exists, so callers can use the
        // returned pointer unchecked.
        if (!wanted || keys.empty()) return;
        AnimationChannel channel;
        channel.property = property;
        for (const CutsceneTransformKey& key : keys) {
            channel.times.push_back(key.m_Time);
            channel.values.push_back(value(key));
        }
        // Done before smoothing: q and -q are the same rotation, and a curve fitted across a sign
        // flip would swing off course.
        if (property == AnimatedProperty::Rotation) channel.AlignRotations();
        if (m_Smooth) channel.Smooth();
        m_KeyClip->AddChannel(std::move(channel));
    };
    add(m_AnimatePosition, AnimatedProperty::Position,
        [](const CutsceneTransformKey& key) { return glm::vec4(key.m_Position, 0); });
    add(m_AnimateRotation, AnimatedProperty::Rotation, [](const CutsceneTransformKey& key) {
        const glm::quat q = Quaternions::Euler(key.m_Rotation);
        return glm::vec4(q.x, q.y, q.z, q.w);
    });
    add(m_AnimateScale, AnimatedProperty::Scale,
        [](const CutsceneTransformKey& key) { return glm::vec4(key.m_Scale, 0); });
    return m_KeyClip.get();
}

float CutsceneTransformTrack::GetEndTime() {
    return m_Start + GetPlayedClip()->GetLength();
}

void CutsceneTransformTrack::Pose(float time) {
    Transform* target = m_Target.Get();
    if (!target || time < m_Start) return;
    // With m_Start 2, cutscene time 3.5 samples the clip at 1.5. Times past the clip's end are
    // passed on unclamped.
    GetPlayedClip()->SampleAnimation(target->GetSceneObject(), time - m_Start);
}

}  // namespace engine
