/*
 * Turns clip files into AnimationClip objects and computes the values that their channels give at
 * a time. FromBytes picks a reader by the path's ending; for JSON, ReadChannel and ReadEvent parse
 * the parts, and AddChannel checks each channel before it joins the clip. Evaluate later relies on
 * what AddChannel enforces: ordered key times and the right number of values per key. Values
 * travel as vec4 whatever the property, with rotations as x, y, z, w, and Apply turns them back
 * into transform settings.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/json/Json.h"
#include "engine/math/Quaternions.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int kCubicValuesPerKey = 3;  // in-tangent, value, out-tangent

// The variable exists for its initializer, which registers the loader during static
// initialization, before anything asks for a clip through Resources by hand.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<AnimationClip>(&AnimationClip::FromBytes);
    return true;
}();

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(fmt::format("bad animation clip \"{}\": {}", path, what));
}

// The glm constructor takes w first, while the vec4 keeps it last.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Tangents are in units per second while `t` runs from 0 to 1, hence the factor `span`. From 0 to
// 4 over 2 s with both tangents 2, t = 0.5 gives 0.5 + 2 - 0.5 = 2.
glm::vec4 Hermite(const glm::vec4& p0, const glm::vec4& m0, const glm::vec4& p1, const glm::vec4& m1, float span,
                  float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * span * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * span * m1;
}

std::optional<AnimatedProperty> PropertyNamed(std::string_view name) {
    if (name == "position") return AnimatedProperty::Position;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "scale") return AnimatedProperty::Scale;
    return std::nullopt;
}

// Three numbers for a rotation are Euler angles, four are a quaternion as x, y, z, w. The loop
// stops at four numbers, and the size checks after it reject longer lists.
glm::vec4 ReadValue(const Json& value, AnimatedProperty property, const std::string& path) {
    if (!value.IsArray()) Fail(path, "a key value must be a list of numbers");
    float numbers[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < value.Size() && i < 4; ++i) {
        if (!value[i].IsNumber()) Fail(path, "a key value must be a list of numbers");
        numbers[i] = static_cast<float>(value[i].AsDouble());
    }
    if (property == AnimatedProperty::Rotation) {
        if (value.Size() == 3) return FromQuat(Quaternions::Euler(glm::vec3(numbers[0], numbers[1], numbers[2])));
        if (value.Size() != 4) Fail(path, "a rotation is three angles or four quaternion numbers");
        return FromQuat(glm::normalize(glm::quat(numbers[3], numbers[0], numbers[1], numbers[2])));
    }
    if (value.Size() != 3) Fail(path, "a position or scale is three numbers");
    return {numbers[0], numbers[1], numbers[2], 0};
}

AnimationChannel ReadChannel(const Json& in, const std::string& path) {
    AnimationChannel channel;
    channel.path = in["path"].AsString();
    std::optional<AnimatedProperty> property = PropertyNamed(in["property"].AsString());
    if (!property) Fail(path, fmt::format("unknown property \"{}\"", in["property"].AsString()));
    channel.property = *property;
    const std::string& interpolation = in.Contains("interpolation") ? in["interpolation"].AsString() : "linear";
    bool smooth = false;
    if (interpolation == "step") {
        channel.interpolation = KeyInterpolation::Step;
    } else if (interpolation == "smooth") {
        smooth = true;
    } else if (interpolation != "linear") {
        Fail(path, fmt::format("unknown interpolation \"{}\"", interpolation));
    }
    const Json& times = in["times"];
    const Json& values = in["values"];
    // Checked before the loop, which indexes both lists with one counter. The order of the times
    // is checked later, in AddChannel.
    if (!times.IsArray() || !values.IsArray() || times.Size() != values.Size() || times.Size() == 0) {
        Fail(path, fmt::format("channel \"{}\" needs as many times as values, at least one", channel.path));
    }
    for (size_t i = 0; i < times.Size(); ++i) {
        if (!times[i].IsNumber()) Fail(path, "a key time must be a number");
        channel.times.push_back(static_cast<float>(times[i].AsDouble()));
        channel.values.push_back(ReadValue(values[i], channel.property, path));
    }
    // Aligning must come before smoothing: Smooth takes differences of neighbouring keys, and a
    // change of sign between equal rotations would give large false tangents.
    if (channel.property == AnimatedProperty::Rotation) channel.AlignRotations();
    if (smooth) channel.Smooth();
    return channel;
}

AnimationEvent ReadEvent(const Json& in, const std::string& path) {
    AnimationEvent event;
    if (!in["time"].IsNumber() || !in["function"].IsString() || in["function"].AsString().empty()) {
        Fail(path, "an event needs a time and a function name");
    }
    event.time = static_cast<float>(in["time"].AsDouble());
    event.function = in["function"].AsString();
    // Integers are tested before numbers in general, so they aren't stored as doubles. A missing
    // or null argument leaves the event's default.
    if (const Json* argument = in.Find("argument")) {
        if (argument->IsString()) {
            event.argument = argument->AsString();
        } else if (argument->IsInt()) {
            event.argument = argument->AsInt();
        } else if (argument->IsNumber()) {
            event.argument = argument->AsDouble();
        } else if (argument->IsBool()) {
            event.argument = argument->AsBool();
        } else if (!argument->IsNull()) {
            Fail(path, "an event argument is a text, a number or a bool");
        }
    }
    return event;
}

// Cuts at the last slash and the last dot: "a/walk.v2.json" gives "walk.v2".
std::string Stem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

glm::vec4 AnimationChannel::Evaluate(float time) const {
    // A channel without keys gives the neutral value: scale 1, no rotation or position 0, where w
    // is ignored.
    if (times.empty()) return property == AnimatedProperty::Scale ? glm::vec4(1, 1, 1, 0) : glm::vec4(0, 0, 0, 1);
    const bool cubic = interpolation == KeyInterpolation::CubicSpline;
    // In a cubic channel the value is the middle of each three: key 2 is at index 7.
    auto valueAt = [&](size_t key) { return values[cubic ? key * kCubicValuesPerKey + 1 : key]; };
    if (time <= times.front()) return valueAt(0);
    if (time >= times.back()) return valueAt(times.size() - 1);

    // The checks above leave a time strictly between the first and last key, so both neighbours
    // exist. With two keys at one time the later wins: for times 0, 1, 1, 2 and time 1, `next` is
    // 3 and `key` is 2, which allows a sudden jump.
    const size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const size_t key = next - 1;
    const float span = times[next] - times[key];
    const float t = span > 0 ? (time - times[key]) / span : 0;
    switch (interpolation) {
        case KeyInterpolation::Step:
            return valueAt(key);
        case KeyInterpolation::Linear:
            if (property == AnimatedProperty::Rotation) {
                return FromQuat(glm::slerp(ToQuat(valueAt(key)), ToQuat(valueAt(next)), t));
            }
            return glm::mix(valueAt(key), valueAt(next), t);
        case KeyInterpolation::CubicSpline: {
            // A segment uses the tangent leaving its first key and the one entering its second:
            // between keys 1 and 2 these are at 5 and 6.
            const glm::vec4 out = values[key * kCubicValuesPerKey + 2];
            const glm::vec4 in = values[next * kCubicValuesPerKey];
            glm::vec4 value = Hermite(valueAt(key), out, valueAt(next), in, span, t);
            // The cubic blends the four numbers separately, so the result isn't of unit length by
            // itself.
            if (property == AnimatedProperty::Rotation) value = FromQuat(glm::normalize(ToQuat(value)));
            return value;
        }
    }
    return valueAt(key);
}

// Gives inner keys the mean of the slopes on both sides, end keys their one slope and a lone key
// zero. Values 0, 2, 4 at times 0, 1, 3 have slopes 2 and 1, so the middle tangent is 1.5.
// Channels already cubic are left as they are.
void AnimationChannel::Smooth() {
    if (interpolation == KeyInterpolation::CubicSpline) return;
    const size_t count = times.size();
    auto slope = [&](size_t from) {
        const float span = times[from + 1] - times[from];
        return span > 0 ? (values[from + 1] - values[from]) / span : glm::vec4(0);
    };
    std::vector<glm::vec4> cubic;
    cubic.reserve(count * kCubicValuesPerKey);
    for (size_t i = 0; i < count; ++i) {
        glm::vec4 tangent(0);
        if (count > 1 && i == 0) {
            tangent = slope(0);
        } else if (count > 1 && i + 1 == count) {
            tangent = slope(i - 1);
        } else if (count > 1) {
            tangent = (slope(i - 1) + slope(i)) * 0.5f;
        }
        cubic.insert(cubic.end(), {tangent, values[i], tangent});
    }
    values = std::move(cubic);
    interpolation = KeyInterpolation::CubicSpline;
}

// Flips keys so that neighbours lie on the same side and blending takes the short way round. It
// runs front to back, each key compared with one already aligned. In cubic channels the tangents
// are negated with their value, or the curve would bend the wrong way.
void AnimationChannel::AlignRotations() {
    const size_t step = interpolation == KeyInterpolation::CubicSpline ? kCubicValuesPerKey : 1;
    const size_t first = step == 1 ? 0 : 1;
    for (size_t i = first + step; i < values.size(); i += step) {
        if (glm::dot(values[i - step], values[i]) >= 0) continue;
        for (size_t j = i - first; j < i - first + step; ++j) values[j] = -values[j];
    }
}

// Throws before it changes the clip, so a refused channel leaves no trace. A cubic channel of 2
// keys needs 6 values. Equal times are allowed, but falling ones would break the binary search in
// Evaluate.
void AnimationClip::AddChannel(AnimationChannel channel) {
    const size_t perKey = channel.interpolation == KeyInterpolation::CubicSpline ? kCubicValuesPerKey : 1;
    if (channel.values.size() != channel.times.size() * perKey) {
        throw std::invalid_argument(fmt::format("channel \"{}\" has {} values for {} keys", channel.path,
                                                channel.values.size(), channel.times.size()));
    }
    for (size_t i = 0; i < channel.times.size(); ++i) {
        if (!std::isfinite(channel.times[i]) || (i > 0 && channel.times[i] < channel.times[i - 1])) {
            throw std::invalid_argument(fmt::format("channel \"{}\" has keys out of order", channel.path));
        }
    }
    for (const glm::vec4& value : channel.values) {
        if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z) || !std::isfinite(value.w)) {
            throw std::invalid_argument(fmt::format("channel \"{}\" has a value that is not a number", channel.path));
        }
    }
    // Channels can only lengthen the clip; a shorter one leaves the length alone.
    if (!channel.times.empty()) m_Length = std::max(m_Length, channel.times.back());
    m_Channels.push_back(std::move(channel));
}

// Keeps events sorted by time, those with equal times in the order they were added. An event
// doesn't extend the clip's length.
void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](float time, const AnimationEvent& other) { return time < other.time; });
    m_Events.insert(at, std::move(event));
}

Transform* AnimationClip::FindTarget(SceneObject& root, std::string_view path) {
    if (path.empty()) return &root.GetTransform();
    SceneObject* found = root.Find(path);
    return found ? &found->GetTransform() : nullptr;
}

void AnimationClip::Apply(Transform& target, AnimatedProperty property, const glm::vec4& value) {
    switch (property) {
        case AnimatedProperty::Position:
            target.SetLocalPosition(glm::vec3(value));
            break;
        case AnimatedProperty::Rotation:
            // Blended rotations arrive as weighted averages, which are shorter than unit length
            // unless all agree.
            target.SetLocalRotation(glm::normalize(ToQuat(value)));
            break;
        case AnimatedProperty::Scale:
            target.SetLocalScale(glm::vec3(value));
            break;
    }
}

// Poses the hierarchy at one time without states, weights, wrapping or events. A time outside the
// clip is clamped to its ends, one that isn't finite counts as 0, and channels whose target is
// missing are skipped.
void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    const float clamped = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, m_Length);
    for (const AnimationChannel& channel : m_Channels) {
        if (Transform* target = FindTarget(root, channel.path))
            Apply(*target, channel.property, channel.Evaluate(clamped));
    }
}

// The ending is matched with its case. A clip that its reader left unnamed takes the file's name
// without the ending.
std::shared_ptr<AnimationClip> AnimationClip::FromBytes(const std::string& bytes, const std::string& path) {
    std::shared_ptr<AnimationClip> clip;
    if (path.ends_with(".gltf") || path.ends_with(".glb")) {
        clip = FromGltf(bytes, path);
    } else if (path.ends_with(".json")) {
        clip = FromJson(bytes, path);
    } else {
        Fail(path, "a clip is a .gltf, .glb or .json file");
    }
    if (clip->m_Name.empty()) clip->m_Name = Stem(path);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& path) {
    std::optional<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsObject()) Fail(path, "not a JSON object");
    const Json& in = *parsed;
    auto clip = std::make_shared<AnimationClip>();
    clip->m_Name = in["name"].AsString();
    if (const Json* wrap = in.Find("wrapMode")) {
        std::optional<WrapMode> mode = EnumFromString<WrapMode>(wrap->AsString());
        if (!mode) Fail(path, fmt::format("unknown wrap mode {}", wrap->Dump()));
        clip->m_WrapMode = *mode;
    }
    for (const Json& channel : in["channels"].AsArray()) {
        // AddChannel knows only the channel, so its error is rethrown with the file's path.
        // Failures from ReadChannel already carry it and pass through.
        try {
            clip->AddChannel(ReadChannel(channel, path));
        } catch (const std::invalid_argument& error) {
            Fail(path, error.what());
        }
    }
    for (const Json& event : in["events"].AsArray()) clip->AddEvent(ReadEvent(event, path));
    if (const Json* length = in.Find("length")) {
        if (!length->IsNumber() || length->AsDouble() < 0) Fail(path, "the length must be a number of seconds");
        // A written length can add a pause at the end but not cut keys off: with the last key at
        // 1.2, a length of 2 gives 2 and a length of 1 gives 1.2.
        clip->m_Length = std::max(clip->m_Length, static_cast<float>(length->AsDouble()));
    }
    return clip;
}

}  // namespace engine
