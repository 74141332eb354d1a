#pragma once
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

/// How a curve continues before its first key and after its last. The values are those that authored data uses.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// One key of an `AnimationCurve`: a value at a time with the slopes on either side of it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   ///< slope arriving at the key; infinite makes the segment before it a step
    float outTangent = 0;  ///< slope leaving the key; infinite makes the segment after it a step

    bool operator==(const Keyframe&) const = default;
};

/// A cubic Hermite curve through keys kept sorted by time. With no keys it is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted (a later key at an equal time is dropped).
    explicit AnimationCurve(std::span<const Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::span(keys.begin(), keys.size())) {}

    /// A straight line from (`timeStart`, `valueStart`) to (`timeEnd`, `valueEnd`).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An ease in and out between the two points, flat at both.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at `value` between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at `time`, the wrap modes applied outside the keys.
    float Evaluate(float time) const;

    /// Inserts a key at its place; returns its index, or -1 when a key at that time exists already.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    /// Replaces key `index` by `key`, re-sorting; returns the key's new index (-1 for a bad index, or when
    /// another key has that time).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { m_Keys.clear(); }

    /// Sets both tangents of key `index` from its neighbours: the mean of the slopes of the chords to the keys
    /// on either side (the one chord's slope at an end, 0 for a lone key), scaled by 1 - `weight`, so that a
    /// weight of 0 smooths and 1 flattens.
    void SmoothTangents(int index, float weight = 0);

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    const Keyframe& operator[](int index) const { return m_Keys.at(static_cast<size_t>(index)); }
    int Length() const { return static_cast<int>(m_Keys.size()); }

    WrapMode PreWrapMode() const { return m_PreWrapMode; }
    WrapMode PostWrapMode() const { return m_PostWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_PreWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { m_PostWrapMode = mode; }

    bool operator==(const AnimationCurve&) const = default;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> m_Keys;
    WrapMode m_PreWrapMode = WrapMode::ClampForever;
    WrapMode m_PostWrapMode = WrapMode::ClampForever;
};

}  // namespace engine
