/*
 * Turns a YAML clip, written as a list of whole poses, into the JSON that the engine loads, with
 * one channel for each animated property of each node. Reader sorts the poses into tracks, can add
 * rest keys for bones the poses leave alone, and then writes channels and events. Node names are
 * looked up in the model recipe that the clip names, so Dependencies reports that recipe and a
 * change to it bakes the clip again. Bake runs the text through the engine's own clip loader
 * before anything is written.
 */
#include "bake/ClipConverter.h"

#include <cmath>
#include <filesystem>
#include <map>

#include <fmt/format.h>

#include "bake/BakeContext.h"
#include "bake/ModelConverter.h"
#include "bake/ModelRecipe.h"
#include "bake/RecipeMap.h"
#include "bake/Yaml.h"
#include "engine/animation/AnimationClip.h"
#include "engine/json/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Enum.h"

namespace bake {

namespace {
using engine::Json;

constexpr std::string_view kSourceExtension = ".yaml";
constexpr std::string_view kOutputExtension = ".json";
constexpr const char* kProperties[] = {"position", "rotation", "scale"};
constexpr const char* kInterpolations[] = {"linear", "step", "smooth"};
// The engine turns between rotation keys the short way; keys further apart than this get steps between them, so
// that a turn of 360 degrees in one key spins round rather than standing still.
constexpr float kLargestTurn = 90.0f;

// The value is a position, angles in degrees or a scale, depending on the property of the track
// that holds the key.
struct Key {
    float time = 0;
    glm::vec3 value{0};
};

/// The keys of one property of one node, as the poses gave them.
struct Track {
    // The node's path within the model, as Model::PathOf gives it, not the bare name used in the
    // recipe.
    std::string path;
    std::string property;
    // Rising in time and never empty once the track is filled; Read takes the last one without a
    // test.
    std::vector<Key> keys;
};

std::string ModelPathOf(const std::string& source, BakeContext& context) {
    const YAML::Node document = Yaml::Parse(context.ReadSource(source), source);
    RecipeMap top(document, source, "a clip");
    const std::string model = top.Text("model");
    // JobOf gives null for a path that no job bakes, so a misspelt model ends here, with the line
    // that names it.
    if (!ModelConverter::Bakes(context.JobOf(model))) {
        throw BakeError(top.At("model"), fmt::format("no model recipe \"{}\"", model));
    }
    return model;
}

/// Rotation keys with steps between any two that turn further than the engine's interpolation can follow.
std::vector<Key> Subdivided(const std::vector<Key>& keys) {
    std::vector<Key> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const Key& from = keys[i - 1];
            const glm::vec3 turn = keys[i].value - from.value;
            const float largest = std::max({std::abs(turn.x), std::abs(turn.y), std::abs(turn.z)});
            // The axis that turns furthest sets the number of steps. From 0 to 360 degrees over 1
            // s gives 4 steps, so keys of 90, 180 and 270 are added at 0.25, 0.5 and 0.75 s. A
            // turn of 100 gives 2 steps and one key at 50; a turn of exactly 90, or none at all,
            // adds nothing.
            const int steps = static_cast<int>(std::ceil(largest / kLargestTurn));
            for (int step = 1; step < steps; ++step) {
                const float t = static_cast<float>(step) / static_cast<float>(steps);
                out.push_back({from.time + (keys[i].time - from.time) * t, from.value + turn * t});
            }
        }
        // The given keys are kept as they are, so the last value is exact and a track with a
        // single key passes through unchanged.
        out.push_back(keys[i]);
    }
    return out;
}

Json Numbers(const glm::vec3& value) {
    Json out = Json::MakeArray();
    for (int i = 0; i < 3; ++i) out.Push(static_cast<double>(value[i]));
    return out;
}

class Reader {
public:
    // The file name is held by reference and must outlive the reader. Read adds to m_Tracks
    // without clearing it, so a reader serves for one clip.
    Reader(const std::string& file, BakeContext& context) : m_File(file), m_Context(context) {}

    Json Read() {
        const YAML::Node document = Yaml::Parse(m_Context.ReadSource(m_File), m_File);
        RecipeMap top(document, m_File, "a clip");
        const std::string modelPath = top.Text("model");
        const Model model =
            ModelRecipe::Read(m_Context.ReadSource(modelPath), modelPath, nullptr, ModelConverter::SourceOf(m_Context));
        const std::string wrap = top.Text("wrap", "Default");
        if (!engine::EnumFromString<engine::WrapMode>(wrap)) {
            throw BakeError(top.At("wrap"), fmt::format("no wrap mode \"{}\"", wrap));
        }
        const std::string interpolation = top.Text("interpolation", "linear");
        if (std::find(std::begin(kInterpolations), std::end(kInterpolations), interpolation) ==
            std::end(kInterpolations)) {
            throw BakeError(top.At("interpolation"),
                            fmt::format("interpolation is linear, step or smooth, not \"{}\"", interpolation));
        }
        const YAML::Node poses = top.Required("poses");
        const YAML::Node events = top.Optional("events");
        const std::optional<float> length = top.Has("length") ? std::optional(top.Number("length")) : std::nullopt;
        // Kept now because the length can be judged only after the poses have been read.
        const Origin lengthAt = top.At("length");
        const bool rest = top.Flag("rest", false);
        if (rest && !model.IsSkinned()) throw BakeError(top.At("rest"), "only the bones of a skin have a rest pose");
        top.Finish();

        ReadPoses(poses, model, modelPath);
        if (rest) HoldRest(model);
        float last = 0;
        // Only keys count here: a last pose that gives a time but moves no node does not lengthen
        // the clip. With keys up to 1.2 s, a clip without a length lasts 1.2 s, a length of 2 is
        // kept, and a length of 1 is a fault.
        for (const Track& track : m_Tracks) last = std::max(last, track.keys.back().time);
        if (length && *length < last) {
            throw BakeError(lengthAt, fmt::format("the length is shorter than the last key, at {} s", last));
        }

        Json clip = Json::MakeObject();
        clip.Set("name", std::filesystem::path(m_File).stem().string());
        clip.Set("wrapMode", wrap);
        clip.Set("length", static_cast<double>(length.value_or(last)));
        Json channels = Json::MakeArray();
        for (const Track& track : m_Tracks) {
            Json channel = Json::MakeObject();
            channel.Set("path", track.path);
            channel.Set("property", track.property);
            channel.Set("interpolation", interpolation);
            // Stepped rotations keep their own keys, because a step holds its value until the next
            // key and added ones would show as jumps in between.
            const std::vector<Key> keys =
                track.property == "rotation" && interpolation != "step" ? Subdivided(track.keys) : track.keys;
            Json times = Json::MakeArray(), values = Json::MakeArray();
            for (const Key& key : keys) {
                times.Push(static_cast<double>(key.time));
                values.Push(Numbers(key.value));
            }
            channel.Set("times", std::move(times));
            channel.Set("values", std::move(values));
            channels.Push(std::move(channel));
        }
        clip.Set("channels", std::move(channels));
        clip.Set("events", ReadEvents(events, length.value_or(last)));
        return clip;
    }

private:
    void ReadPoses(const YAML::Node& poses, const Model& model, const std::string& modelPath) {
        if (!poses.IsSequence() || poses.size() == 0) throw BakeError(Yaml::At(poses, m_File), "poses is a list");
        std::optional<float> previous;
        std::map<std::pair<std::string, std::string>, size_t> trackOf;
        for (const YAML::Node& node : poses) {
            RecipeMap pose(node, m_File, "a pose");
            const float time = pose.Number("time");
            // Times must rise strictly: 0, 0.5, 0.5 is a fault, while a first pose at 0 is fine
            // because nothing precedes it. Each track takes its keys in this order, so Subdivided
            // never meets two keys at one time.
            if (time < 0 || (previous && time <= *previous)) {
                throw BakeError(pose.At("time"), "poses come in order of time, from 0 up");
            }
            previous = time;
            // A node that a pose leaves out gets no key at that time. An arm named at 0 and 1 s
            // but not at 0.5 has two keys, and the engine fills in the middle.
            for (auto it = node.begin(); it != node.end(); ++it) {
                const std::string name = it->first.Scalar();
                if (name == "time") continue;
                const std::string path = model.PathOf(name);
                if (path.empty()) {
                    throw BakeError(
                        Yaml::At(it->first, m_File),
                        fmt::format("no {} \"{}\" in {}", model.IsSkinned() ? "bone" : "part", name, modelPath));
                }
                // The values are taken through the iterator; this call only asks the pose for the
                // same key by name before Finish runs.
                pose.Optional(name);
                RecipeMap values(it->second, m_File, fmt::format("the pose of {}", name));
                for (const char* property : kProperties) {
                    if (!values.Has(property)) continue;
                    const glm::vec3 value =
                        values.Vector(property, glm::vec3(0), std::string_view(property) == "scale");
                    // The size of m_Tracks is the index the new track will get if this pair is
                    // new; otherwise emplace changes nothing and gives the index stored before. An
                    // index stays good while the vector grows, where a pointer would not.
                    auto [at, added] = trackOf.emplace(std::pair{path, std::string(property)}, m_Tracks.size());
                    if (added) m_Tracks.push_back({path, property, {}});
                    m_Tracks[at->second].keys.push_back({time, value});
                }
                values.Finish();
            }
            pose.Finish();
        }
    }

    /// Every bone that the poses do not turn or scale keeps its rest rotation and scale, so that a clip played after
    /// another never inherits its leftovers. Positions are left to the poses: they are each rig's own proportions.
    void HoldRest(const Model& model) {
        for (const ModelBone& bone : model.m_Bones) {
            const std::string path = model.PathOf(bone.name);
            for (const auto& [property, value] : {std::pair{"rotation", bone.angles}, std::pair{"scale", bone.scale}}) {
                // Has to run after ReadPoses, whose tracks it searches. A single key from the
                // poses is enough to leave that property alone, but rotation and scale are judged
                // apart: a bone that is only turned still gets its rest scale.
                const bool keyed = std::any_of(m_Tracks.begin(), m_Tracks.end(), [&](const Track& track) {
                    return track.path == path && track.property == property;
                });
                // One key at time 0 holds for the whole clip and cannot lengthen it.
                if (!keyed) m_Tracks.push_back({path, property, {{0, value}}});
            }
        }
    }

    Json ReadEvents(const YAML::Node& events, float length) {
        Json out = Json::MakeArray();
        // A clip without events still gets an empty list.
        if (!events) return out;
        if (!events.IsSequence()) throw BakeError(Yaml::At(events, m_File), "events is a list");
        for (const YAML::Node& node : events) {
            RecipeMap map(node, m_File, "an event");
            const float time = map.Number("time");
            // Both ends are allowed, and the length is the one the clip ends up with, given or
            // taken from the last key.
            if (time < 0 || time > length) {
                throw BakeError(map.At("time"), fmt::format("an event happens between 0 and {} s", length));
            }
            const std::string function = map.Text("function");
            if (function.empty()) throw BakeError(map.At("function"), "an event calls a method by name");
            Json event = Json::MakeObject();
            event.Set("time", static_cast<double>(time));
            event.Set("function", function);
            // Without an argument the key is left out of the event rather than written as null.
            if (const YAML::Node argument = map.Optional("argument")) {
                if (!argument.IsScalar()) {
                    throw BakeError(Yaml::At(argument, m_File), "an argument is a text, a number or true or false");
                }
                event.Set("argument", Yaml::ToJson(argument, m_File));
            }
            map.Finish();
            out.Push(std::move(event));
        }
        return out;
    }

    const std::string& m_File;
    BakeContext& m_Context;
    std::vector<Track> m_Tracks;
};
}  // namespace

void ClipConverter::Claim(std::vector<std::string>& unclaimed, std::vector<BakeJob>& jobs) {
    // The test does the claiming as well: erase_if asks once for each path, so a match adds one
    // job and leaves the list in the same step. `Walk.yaml` becomes `Walk.json` in the same
    // folder.
    std::erase_if(unclaimed, [&](const std::string& path) {
        if (!path.starts_with(kFolder) || !path.ends_with(kSourceExtension)) return false;
        const std::string stem = path.substr(0, path.size() - kSourceExtension.size());
        jobs.push_back({this, {path}, {stem + std::string(kOutputExtension)}});
        return true;
    });
}

std::vector<std::string> ClipConverter::Dependencies(const BakeJob& job, BakeContext& context) {
    // Throws when the clip cannot be parsed or names no model recipe; Plan::Decide turns that into
    // a fault of this job.
    return {ModelPathOf(job.sources.front(), context)};
}

void ClipConverter::Bake(const BakeJob& job, BakeContext& context) {
    const std::string& source = job.sources.front();
    const std::string text = Reader(source, context).Read().DumpPretty();
    try {
        // The loaded clip is dropped, since only the check matters. Its errors speak of the JSON,
        // whose lines mean nothing in the YAML, so they are reported against the whole source.
        engine::AnimationClip::FromJson(text, job.outputs.front());
    } catch (const std::exception& error) {
        throw BakeError({source, 0}, error.what());
    }
    context.WriteOutput(job.outputs.front(), text);
}

}  // namespace bake
