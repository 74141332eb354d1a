/*
 * Evaluates a cubic Hermite curve and edits its keys. The constructor and `MoveKey` insert through
 * `AddKey`, which keeps times in strictly increasing order. `Evaluate` relies on that order twice:
 * its binary search needs sorted keys, and `Hermite` divides by the time between two neighbours. A
 * sample first goes through `WrapTime`, then to the segment around it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool Earlier(const Keyframe& key, float time) {
    return key.time < time;
}

float ChordSlope(const Keyframe& from, const Keyframe& to) {
    float span = to.time - from.time;
    return span == 0 ? 0.0f : (to.value - from.value) / span;
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    // A tangent that is not finite turns the segment into a step that holds the left value until
    // the next key. It must be caught here, since at s = 0 its zero weight times infinity would
    // give NaN.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    float span = to.time - from.time;
    float s = (time - from.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor `span`. For
    // keys (0, 0) and (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

// With equal times the slope is 0 instead of a division by zero, and `AddKey` refuses the second
// key, so the curve is `valueStart` everywhere.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float slope = timeStart == timeEnd ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (m_Keys.size() == 1) return m_Keys.front().value;
    time = WrapTime(time);
    // Finds the first key strictly later than `time`, so a time exactly on a key belongs to the
    // segment that starts there. On the last key there is no later one, and its value is returned
    // directly.
    auto next =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    if (next == m_Keys.begin()) return m_Keys.front().value;
    if (next == m_Keys.end()) return m_Keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

// Needs at least one key. For keys from 0 to 2, time 2.5 becomes 0.5 with Loop and 1.5 with
// PingPong. The last key's own time counts as inside, so Loop does not send it back to the start.
float AnimationCurve::WrapTime(float time) const {
    float first = m_Keys.front().time;
    float last = m_Keys.back().time;
    if (std::isnan(time)) return first;
    bool before = time < first;
    if (!before && time <= last) return time;
    switch (before ? m_PreWrapMode : m_PostWrapMode) {
        case WrapMode::Loop:
            return first + Mathf::Repeat(time - first, last - first);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(time - first, last - first);
        default:
            return before ? first : last;
    }
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // NaN compares false with everything, so such a key would have no place in the order.
    if (std::isnan(key.time)) return -1;
    auto place = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time, Earlier);
    if (place != m_Keys.end() && place->time == key.time) return -1;
    return static_cast<int>(m_Keys.insert(place, key) - m_Keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    Keyframe old = m_Keys[static_cast<size_t>(index)];
    // The old key leaves first so that the new one may keep its time without being refused as a
    // duplicate. If the new key is refused, the old one goes back to its former place. With keys
    // at 0, 1 and 2, moving key 0 to time 1.5 returns index 1.
    RemoveKey(index);
    int placed = AddKey(key);
    if (placed < 0) AddKey(old);
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    m_Keys.erase(m_Keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return;
    auto at = static_cast<size_t>(index);
    bool hasBefore = at > 0;
    bool hasAfter = at + 1 < m_Keys.size();
    float slope = 0;
    if (hasBefore && hasAfter) {
        // The two chords weigh the same however long they are. For keys (0, 0), (1, 2) and (2, 2)
        // the slopes 2 and 0 average to 1, and a `weight` of 0.25 leaves 0.75.
        slope = (ChordSlope(m_Keys[at - 1], m_Keys[at]) + ChordSlope(m_Keys[at], m_Keys[at + 1])) * 0.5f;
    } else if (hasBefore) {
        slope = ChordSlope(m_Keys[at - 1], m_Keys[at]);
    } else if (hasAfter) {
        slope = ChordSlope(m_Keys[at], m_Keys[at + 1]);
    }
    slope *= 1.0f - weight;
    m_Keys[at].inTangent = slope;
    m_Keys[at].outTangent = slope;
}

}  // namespace engine
