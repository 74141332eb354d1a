#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Arg.h"
#include "engine/resources/Resource.h"

namespace engine {

class SceneObject;
class Transform;

/// Which part of a transform's local pose a channel drives.
enum class AnimatedProperty : uint8_t { Position, Rotation, Scale };

/// How a channel moves between its keys.
enum class KeyInterpolation : uint8_t {
    Step,         ///< holds each key until the next
    Linear,       ///< straight lines; rotations turn along the shortest arc
    CubicSpline,  ///< Hermite segments with a tangent on either side of each key
};

/// The keys of one property of one object below the animated root. Bones are plain child objects, so a skinned
/// rig is animated by the same channels.
struct AnimationChannel {
    std::string path;  ///< child names from the animated object, "Hips/Spine"; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;  ///< seconds, ascending
    /// One value per key (xyz, or a rotation as xyzw); with CubicSpline three per key: in-tangent, value,
    /// out-tangent, the tangents in units per second.
    std::vector<glm::vec4> values;

    /// The channel's value at `time` in seconds, clamped to its keys.
    glm::vec4 Evaluate(float time) const;
    /// Turns plain keys into cubic ones whose tangents are the mean of the chord slopes beside each key (the one
    /// slope at an end).
    void Smooth();
    /// Keeps each rotation key on the side of the one before, so that the channel turns the short way round.
    void AlignRotations();
};

/// A call made on the animated object when playback passes a time of the clip: a method by name, with an
/// optional argument.
struct AnimationEvent {
    float time = 0;
    std::string function;
    Arg argument;
};

/// Keyframed motion of an object and its children: position, rotation and scale channels addressed by child path,
/// plus timed events. Loaded from glTF (.gltf, .glb: the file's first animation) or from the engine's JSON (.json).
///
///     {"name": "Wave", "wrapMode": "Loop", "length": 1.0,
///      "channels": [{"path": "Arm", "property": "rotation", "interpolation": "linear",
///                    "times": [0, 0.5, 1], "values": [[0, 0, 0], [0, 0, 45], [0, 0, 0]]}],
///      "events": [{"time": 0.5, "function": "Wave", "argument": "hello"}]}
///
/// Rotations in JSON are Euler angles in degrees (three numbers) or quaternions (four, x y z w). Interpolation
/// "smooth" gives cubic segments whose tangents are the mean of the chord slopes on either side.
/// In a glTF file the path of a node is the names of its ancestors from the scene's top nodes down, its own last.
class AnimationClip final : public Resource {
public:
    AnimationClip() = default;

    /// Reads a clip from file bytes; the path names the file in errors, picks the format by its extension and names
    /// a clip that has no name of its own.
    /// Throws std::runtime_error on bad data.
    static std::shared_ptr<AnimationClip> FromBytes(const std::string& bytes, const std::string& path);
    /// Reads the engine's JSON form.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, const std::string& path);
    /// Reads the first animation of a glTF file, text or binary.
    static std::shared_ptr<AnimationClip> FromGltf(const std::string& bytes, const std::string& path);

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// Seconds: the last key of any channel, unless set longer.
    float GetLength() const { return m_Length; }
    void SetLength(float seconds) { m_Length = seconds; }
    /// How states of this clip wrap when their own mode is Default.
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }

    const std::vector<AnimationChannel>& GetChannels() const { return m_Channels; }
    /// Adds a channel; the length grows to its last key. Throws std::invalid_argument on keys out of order, of the
    /// wrong count or not numbers.
    void AddChannel(AnimationChannel channel);
    const std::vector<AnimationEvent>& GetEvents() const { return m_Events; }
    /// Adds an event, keeping events sorted by time.
    void AddEvent(AnimationEvent event);

    /// Poses `root` and its children as the clip stands at `time` seconds (clamped), with no blending.
    void SampleAnimation(SceneObject& root, float time) const;

    /// The transform at `path` below `root`, or null.
    static Transform* FindTarget(SceneObject& root, std::string_view path);
    /// Writes one channel value into a transform.
    static void Apply(Transform& target, AnimatedProperty property, const glm::vec4& value);

private:
    std::string m_Name;
    float m_Length = 0;
    WrapMode m_WrapMode = WrapMode::Default;
    std::vector<AnimationChannel> m_Channels;
    std::vector<AnimationEvent> m_Events;
};

}  // namespace engine
