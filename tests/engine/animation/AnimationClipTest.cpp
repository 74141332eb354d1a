/*
 * These tests build clips from JSON and glTF text held in memory, evaluate their channels at
 * chosen times and pose small object hierarchies with them. The glTF text is joined from a
 * template and a base64 buffer encoded at run time, so the two must agree on the byte layout. Bad
 * input given straight to FromBytes throws a std::runtime_error that carries the path, while a bad
 * file loaded through Resources gives an empty result and an error in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternions.h"
#include "engine/resources/Resources.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// An absolute tolerance for interpolated values and quaternion dot products.
constexpr float kNear = 1e-4f;

// A node "Body" with a child "Arm", and an animation "Swing" of the arm: translation (1, 2, 3) -> (3, 2, 1) and a
// quarter turn about y, over one second. The buffer is embedded, as the exporter writes it.
std::string SwingGltf(const std::string& bufferUri) {
    // The offsets follow the float array in SwingBufferUri: two key times take 8 bytes at 0, two
    // VEC3 translations 24 bytes at 8, and two VEC4 rotations 32 bytes at 32, which makes 64.
    // Changing that array means changing these numbers too. The second sampler names no
    // interpolation, which in glTF means LINEAR.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "children": [1]}, {"name": "Arm"}],
      "buffers": [{"byteLength": 64, "uri": ")" +
           bufferUri + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 8},
                      {"buffer": 0, "byteOffset": 8, "byteLength": 24},
                      {"buffer": 0, "byteOffset": 32, "byteLength": 32}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                    {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC3"},
                    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC4"}],
      "animations": [{"name": "Swing",
        "samplers": [{"input": 0, "output": 1, "interpolation": "LINEAR"}, {"input": 0, "output": 2}],
        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                     {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}]})";
}

std::string SwingBufferUri() {
    const float s = std::sqrt(0.5f);
    // In order: times 0 and 1, translations (1, 2, 3) and (3, 2, 1), then two quaternions as x, y,
    // z, w. A turn of 90 degrees has sine and cosine of 45 degrees as its y and w, both s. The
    // floats are encoded as they lie in memory, which matches glTF's little-endian buffers on a
    // little-endian host.
    const float data[16] = {0, 1, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 0, s, 0, s};
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::string out = "data:application/octet-stream;base64,";
    // Each round packs three bytes into 24 bits and writes them as four six-bit letters. The 64
    // bytes give 21 full groups and one byte over, so the text ends in "==".
    for (size_t i = 0; i < sizeof data; i += 3) {
        // Bytes past the end count as zero, so the last group never reads outside the array.
        const uint32_t n = (bytes[i] << 16) | ((i + 1 < sizeof data ? bytes[i + 1] : 0) << 8) |
                           (i + 2 < sizeof data ? bytes[i + 2] : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < sizeof data ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < sizeof data ? kAlphabet[n & 63] : '=';
    }
    return out;
}

}  // namespace

TEST(AnimationClip, ReadsJsonChannelsEventsAndWrap) {
    auto clip = AnimationClip::FromBytes(R"({"wrapMode": "Loop", "length": 2,
        "channels": [
          {"path": "Arm", "property": "position", "times": [0, 1], "values": [[0, 0, 0], [10, 0, 0]]},
          {"path": "Arm", "property": "rotation", "interpolation": "step", "times": [0, 0.5], "values": [[0, 0, 0], [0, 90, 0]]},
          {"path": "", "property": "scale", "interpolation": "smooth", "times": [0, 1, 2], "values": [[1, 1, 1], [3, 3, 3], [1, 1, 1]]}],
        "events": [{"time": 1.5, "function": "Late"}, {"time": 0.25, "function": "Early", "argument": 7}]})",
                                         "Clips/Wave.json");
    // The JSON has no name of its own, so the clip takes the file name without folder and
    // extension.
    EXPECT_EQ(clip->GetName(), "Wave");
    EXPECT_EQ(clip->GetWrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2);
    ASSERT_EQ(clip->GetChannels().size(), 3u);
    EXPECT_NEAR(clip->GetChannels()[0].Evaluate(0.25f).x, 2.5f, kNear);
    EXPECT_NEAR(clip->GetChannels()[0].Evaluate(5).x, 10, kNear);  // clamped to the last key
    // A step holds the first key until the second; Euler angles become quaternions.
    EXPECT_FLOAT_EQ(clip->GetChannels()[1].Evaluate(0.49f).w, 1);
    const glm::vec4 turned = clip->GetChannels()[1].Evaluate(0.5f);
    // glm::quat takes w first, while the channel's vec4 keeps it last. The dot product of two unit
    // quaternions is 1 only when they are equal.
    EXPECT_NEAR(glm::dot(glm::quat(turned.w, turned.x, turned.y, turned.z), Quaternions::Euler(0, 90, 0)), 1, kNear);
    // Smooth curves pass through their keys and are flat at a peak.
    EXPECT_NEAR(clip->GetChannels()[2].Evaluate(1).x, 3, kNear);
    EXPECT_NEAR(clip->GetChannels()[2].Evaluate(0.99f).x, clip->GetChannels()[2].Evaluate(1.01f).x, kNear);
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    // The file lists "Late" first, so the events must have been sorted by time.
    EXPECT_EQ(clip->GetEvents()[0].function, "Early");
    EXPECT_EQ(clip->GetEvents()[0].argument.To<int>(), 7);
}

TEST(AnimationClip, SamplesAHierarchyAtATime) {
    auto clip = AnimationClip::FromJson(R"({"channels": [
        {"path": "Arm/Hand", "property": "position", "times": [0, 2], "values": [[0, 0, 0], [0, 4, 0]]},
        {"path": "Missing", "property": "position", "times": [0], "values": [[1, 1, 1]]}]})",
                                        "hand.json");
    test::TestWorld world;
    auto root = SceneObject::Create("Body");
    auto arm = SceneObject::Create("Arm", root);
    auto hand = SceneObject::Create("Hand", arm);
    // Paths start below the sampled object, so "Arm/Hand" does not name "Body". Time 1 lies
    // halfway between the keys at 0 and 2, which gives y = 2. The channel for "Missing" finds no
    // object and must not stop the others.
    clip->SampleAnimation(*root, 1);
    EXPECT_NEAR(hand->GetTransform().GetLocalPosition().y, 2, kNear);
    clip->SampleAnimation(*root, 100);
    EXPECT_NEAR(hand->GetTransform().GetLocalPosition().y, 4, kNear);
}

TEST(AnimationClip, ReadsTheFirstGltfAnimationInOurHandedness) {
    auto clip = AnimationClip::FromBytes(SwingGltf(SwingBufferUri()), "Characters/Swing.gltf");
    EXPECT_EQ(clip->GetName(), "Swing");
    EXPECT_FLOAT_EQ(clip->GetLength(), 1);
    ASSERT_EQ(clip->GetChannels().size(), 2u);
    const AnimationChannel& move = clip->GetChannels()[0];
    // Here the path includes the top node, unlike the JSON paths that start below the object
    // sampled.
    EXPECT_EQ(move.path, "Body/Arm");
    EXPECT_EQ(move.property, AnimatedProperty::Position);
    const glm::vec4 start = move.Evaluate(0);
    EXPECT_FLOAT_EQ(start.x, -1);  // x is mirrored
    EXPECT_FLOAT_EQ(start.z, 3);
    // Mirrored, the keys are x = -1 and x = -3, so halfway is -2.
    EXPECT_NEAR(move.Evaluate(0.5f).x, -2, kNear);
    // A quarter turn about y in glTF turns the other way about our y; half-way is an eighth turn.
    const glm::vec4 half = clip->GetChannels()[1].Evaluate(0.5f);
    const glm::quat expected = Quaternions::Euler(0, -45, 0);
    // The absolute value is needed because q and -q are the same rotation. The check also needs a
    // unit result: a plain average of the two keys would have a length of about 0.924 and miss the
    // tolerance.
    EXPECT_NEAR(std::abs(glm::dot(glm::quat(half.w, half.x, half.y, half.z), expected)), 1, kNear);
}

TEST(AnimationClip, BadFilesNameTheFile) {
    struct Case {
        const char* path;
        std::string bytes;
    };
    // The rows fail for different reasons: fewer values than times, an unknown property, times
    // that run backwards, JSON cut short, a binary header cut short, a buffer in a separate file,
    // a glTF with no animation, and an extension that no reader takes.
    const Case cases[] = {
        {"Clips/Broken.json",
         "{\"channels\": [{\"property\": \"position\", \"times\": [0, 1], \"values\": [[0,0,0]]}]}"},
        {"Clips/Unknown.json", "{\"channels\": [{\"property\": \"colour\", \"times\": [0], \"values\": [[0,0,0]]}]}"},
        {"Clips/Backwards.json",
         "{\"channels\": [{\"property\": \"scale\", \"times\": [1, 0], \"values\": [[0,0,0], [1,1,1]]}]}"},
        {"Clips/Cut.json", "{\"channels\": [{\"property\""},
        {"Clips/Cut.glb", "glTF\x02\0\0\0"},
        {"Clips/External.gltf", SwingGltf("swing.bin")},
        {"Clips/Still.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "A"}]})"},
        {"Clips/Clip.txt", "{}"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::FromBytes(c.bytes, c.path);
            // Reached only if loading did not throw. An exception of another type is not caught
            // here and fails the whole test.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << c.path << ": " << error.what();
        }
    }
}

TEST(AnimationClip, LoadsThroughResourcesAndABadOneIsLoggedAndSkipped) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "clips";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // anything loads the file.
    std::ofstream(folder / "Hop.json") << R"({"channels": [{"property": "position", "times": [0, 1],
                                              "values": [[0, 0, 0], [0, 1, 0]]}]})";
    std::ofstream(folder / "Bad.json") << "{";
    test::TestWorld world({.contentFolder = folder.string()});
    auto hop = world->GetResources().Load<AnimationClip>("Hop.json");
    ASSERT_TRUE(hop);
    // A second load of the same path gives the same object, not an equal copy, while hop still
    // holds it.
    EXPECT_EQ(hop, world->GetResources().Load<AnimationClip>("Hop.json"));
    EXPECT_FALSE(world->GetResources().Load<AnimationClip>("Bad.json"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Bad.json"));
}
