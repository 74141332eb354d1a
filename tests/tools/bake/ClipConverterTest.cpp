/*
 * Bakes small recipe trees end to end, then checks the clips that come out or the faults reported
 * in their place. Each test writes a palette, models and clips as YAML into a BakeTree before it
 * calls Bake. Successful bakes are read back through the engine's own AnimationClip loader, so
 * what the baker writes is held against what the engine plays. Faults are matched by the clip's
 * path and line number, so the line breaks inside the recipe strings are part of what is tested.
 */
#include "bake/ClipConverter.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternions.h"
#include "tools/bake/BakeTree.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using test::BakeTree;

namespace {

// Coin has a plain part and no skin, while Rig nests its bones as Hips, Spine, Head, so a clip can
// be tried against either kind of target. Both models colour their boxes Gold, which the palette
// has to define.
void WriteModels(const BakeTree& tree) {
    tree.Write("Palette.yaml", "colors:\n  Gold: \"#FFC93C\"\n");
    tree.Write("Models/Coin.yaml", "budget: 20\nparts:\n  - name: Coin\n    shapes: [{box: {size: 1}, color: Gold}]\n");
    tree.Write("Models/Rig.yaml", R"(budget: 20
skin:
  bones:
    - name: Hips
      children: [{name: Spine, children: [{name: Head}]}]
parts:
  - name: Body
    bone: Hips
    shapes: [{box: {size: 1}, color: Gold}]
)");
}

std::shared_ptr<AnimationClip> LoadBaked(const BakeTree& tree, const std::string& path) {
    return AnimationClip::FromJson(tree.Read(path), path);
}

// Matches the whole path, so a nested bone is found by "Hips/Spine/Head" and not by "Head". The
// result points into the clip's channel list and must not outlive the clip. Null means the clip
// does not animate that property, which some tests expect.
const engine::AnimationChannel* Find(const AnimationClip& clip, const std::string& path, AnimatedProperty property) {
    for (const engine::AnimationChannel& channel : clip.GetChannels()) {
        if (channel.path == path && channel.property == property) return &channel;
    }
    return nullptr;
}

// Rotation keys arrive as x, y, z, w, but glm::quat's constructor takes w first, hence the
// reordering. The angle is compared in degrees.
float TurnAboutY(const glm::vec4& value) {
    return engine::Quaternions::ToEuler(glm::quat(value.w, value.x, value.y, value.z)).y;
}

TEST(ClipConverter, KeyPosesBecomeTheEnginesChannelsWithTheirWrapModeAndEvents) {
    BakeTree tree;
    WriteModels(tree);
    tree.Write("Clips/Spin.yaml", R"(model: Models/Coin.yaml
wrap: Loop
poses:
  - time: 0
    Coin: {position: [0, 0.6, 0], rotation: [0, 0, 0], scale: 1}
  - time: 0.5
    Coin: {position: [0, 0.8, 0]}
  - time: 1
    Coin: {position: [0, 0.6, 0], rotation: [0, 360, 0], scale: [1, 2, 1]}
events:
  - {time: 0.5, function: Glint, argument: 2}
  - {time: 1, function: Lap}
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<AnimationClip> clip = LoadBaked(tree, "Clips/Spin.json");
    EXPECT_EQ(clip->GetName(), "Spin");
    EXPECT_EQ(clip->GetWrapMode(), engine::WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->GetLength(), 1);
    // One channel for each property that Coin keys: position, rotation and scale. The pose at 0.5
    // s writes position alone, which must not add keys to the other two.
    ASSERT_EQ(clip->GetChannels().size(), 3u);

    const engine::AnimationChannel* position = Find(*clip, "Coin", AnimatedProperty::Position);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->times, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_NEAR(position->Evaluate(0.5f).y, 0.8f, 1e-6f);
    // Halfway between the keys 0.8 at 0.5 s and 0.6 at 1 s, so a clip that names no interpolation
    // moves in a straight line.
    EXPECT_NEAR(position->Evaluate(0.75f).y, 0.7f, 1e-6f);
    EXPECT_NEAR(Find(*clip, "Coin", AnimatedProperty::Scale)->Evaluate(1).y, 2, 1e-6f);

    // One key of a full turn spins round once, rather than standing still at the same rotation.
    const engine::AnimationChannel* rotation = Find(*clip, "Coin", AnimatedProperty::Rotation);
    ASSERT_NE(rotation, nullptr);
    // Expects 45, 90, 225 and 270 degrees. The samples lie on both sides of the 0.5 s pose, which
    // has no rotation, so the turn must run evenly through it.
    for (float time : {0.125f, 0.25f, 0.625f, 0.75f}) {
        EXPECT_NEAR(TurnAboutY(rotation->Evaluate(time)), 360 * time, 0.01f) << "at " << time << " s";
    }

    // The clip writes no length, so it ends at its last pose, 1 s. The Lap event at exactly that
    // time is still accepted.
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    EXPECT_EQ(clip->GetEvents()[0].function, "Glint");
    EXPECT_FLOAT_EQ(clip->GetEvents()[0].time, 0.5f);
    EXPECT_EQ(clip->GetEvents()[0].argument.To<int>(), 2);
    EXPECT_EQ(clip->GetEvents()[1].function, "Lap");
}

TEST(ClipConverter, ABoneIsAddressedByItsPathThroughTheRig) {
    BakeTree tree;
    WriteModels(tree);
    tree.Write("Clips/Nod.yaml", R"(model: Models/Rig.yaml
interpolation: smooth
length: 2
poses:
  - {time: 0, Head: {rotation: [0, 0, 0]}, Hips: {position: [0, 1, 0]}}
  - {time: 0.5, Head: {rotation: [20, 0, 0]}}
)");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);
    const std::shared_ptr<AnimationClip> clip = LoadBaked(tree, "Clips/Nod.json");
    EXPECT_FLOAT_EQ(clip->GetLength(), 2) << "longer than its last key, as written";
    // The recipe says just "Head"; the baker has to write the path down from the root bone.
    const engine::AnimationChannel* head = Find(*clip, "Hips/Spine/Head", AnimatedProperty::Rotation);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->interpolation, engine::KeyInterpolation::CubicSpline);
    EXPECT_NE(Find(*clip, "Hips", AnimatedProperty::Position), nullptr);

    // A renamed bone bakes the clip again, and finds it wanting.
    tree.Write("Models/Rig.yaml", R"(budget: 20
skin:
  bones:
    - name: Hips
      children: [{name: Spine, children: [{name: Skull}]}]
parts:
  - name: Body
    bone: Hips
    shapes: [{box: {size: 1}, color: Gold}]
)");
    const bake::BakeReport again = tree.Bake();
    ASSERT_EQ(again.faults.size(), 1u) << BakeTree::Faults(again);
    EXPECT_NE(again.faults[0].find("Clips/Nod.yaml:5: no bone \"Head\" in Models/Rig.yaml"), std::string::npos)
        << again.faults[0];
}

TEST(ClipConverter, ARestingClipHoldsEveryBoneItLeavesOutAtItsRestTurnAndScale) {
    BakeTree tree;
    tree.Write("Palette.yaml", "colors:\n  Gold: \"#FFC93C\"\n");
    tree.Write("Models/Rig.yaml", R"(budget: 20
skin:
  bones:
    - name: Hips
      position: [0, 1, 0]
      children: [{name: Face, rotation: [0, -30, 0], scale: [1, 0.1, 0.2]}]
parts:
  - {name: Body, bone: Hips, shapes: [{box: {size: 1}, color: Gold}]}
)");
    tree.Write("Models/Hat.yaml", R"(budget: 20
skin: {bones: Models/Rig.yaml}
parts:
  - {name: Brim, bone: Face, shapes: [{box: {size: 1}, color: Gold}]}
)");
    // The clip names a piece that takes its bones from the rig: the same paths, the same rest pose.
    tree.Write("Clips/Nod.yaml", R"(model: Models/Hat.yaml
rest: true
poses:
  - {time: 0, Hips: {rotation: [0, 0, 0]}}
  - {time: 1, Hips: {rotation: [0, 0, 10]}}
)");
    tree.Write("Clips/Coin.yaml", "model: Models/Rig.yaml\nposes: [{time: 0, Hips: {rotation: [0, 0, 0]}}]\n");
    const bake::BakeReport report = tree.Bake();
    ASSERT_TRUE(report.Succeeded()) << BakeTree::Faults(report);

    const std::shared_ptr<AnimationClip> clip = LoadBaked(tree, "Clips/Nod.json");
    // A quaternion holds the sine of half the angle, so the 10 degree key about z reads as
    // sin(5°), about 0.087.
    EXPECT_NEAR(Find(*clip, "Hips", AnimatedProperty::Rotation)->Evaluate(1).z, std::sin(glm::radians(5.0f)), 1e-5f)
        << "the poses keep what they key";
    EXPECT_EQ(Find(*clip, "Hips", AnimatedProperty::Position), nullptr) << "positions are each rig's own";
    // Neither the clip nor the rig gives Hips a scale, so the rest value is 1.
    EXPECT_NEAR(Find(*clip, "Hips", AnimatedProperty::Scale)->Evaluate(0.5f).x, 1, 1e-6f);
    // Face rests at -30 degrees, which reads back as 330. Sampling midway shows that the rest turn
    // is held through the clip and not just set at its start.
    EXPECT_NEAR(TurnAboutY(Find(*clip, "Hips/Face", AnimatedProperty::Rotation)->Evaluate(0.5f)), 330, 1e-3f);
    const glm::vec4 face = Find(*clip, "Hips/Face", AnimatedProperty::Scale)->Evaluate(0.5f);
    EXPECT_NEAR(face.y, 0.1f, 1e-6f);
    EXPECT_NEAR(face.z, 0.2f, 1e-6f);
    EXPECT_EQ(LoadBaked(tree, "Clips/Coin.json")->GetChannels().size(), 1u) << "without rest, only what is keyed";

    tree.Write("Clips/Bad.yaml", "model: Models/Coin.yaml\nrest: true\nposes: [{time: 0, Coin: {scale: 1}}]\n");
    tree.Write("Models/Coin.yaml", "budget: 20\nparts:\n  - name: Coin\n    shapes: [{box: {size: 1}, color: Gold}]\n");
    const bake::BakeReport bad = tree.Bake();
    // Coin has no skin, so the fault points at the `rest: true` line. The clips baked earlier must
    // add no faults of their own.
    ASSERT_EQ(bad.faults.size(), 1u) << BakeTree::Faults(bad);
    EXPECT_NE(bad.faults[0].find("Clips/Bad.yaml:2: only the bones of a skin have a rest pose"), std::string::npos)
        << bad.faults[0];
}

TEST(ClipConverter, FaultsNameTheFileAndLine) {
    struct Case {
        const char* name;
        const char* clip;
        const char* expected;
    };
    // Each recipe carries one mistake, so misspellings such as "Coni" and "postion" must stay. In
    // the last case the only pose is at 0 and no length is written, so the clip lasts 0 s and an
    // event at 2 s falls outside "between 0 and 0 s".
    const Case cases[] = {
        {"unknown part", "model: Models/Coin.yaml\nposes:\n  - time: 0\n    Coni: {position: [0, 0, 0]}\n",
         "Clips/Bad.yaml:4: no part \"Coni\" in Models/Coin.yaml"},
        {"unknown property", "model: Models/Coin.yaml\nposes:\n  - time: 0\n    Coin: {postion: [0, 0, 0]}\n",
         "Clips/Bad.yaml:4: unknown key \"postion\" in the pose of Coin"},
        {"poses out of order",
         "model: Models/Coin.yaml\nposes:\n  - {time: 1, Coin: {scale: 1}}\n  - {time: 0.5, Coin: {scale: 2}}\n",
         "Clips/Bad.yaml:4: poses come in order of time"},
        {"no such model", "model: Models/Coins.yaml\nposes: []\n",
         "Clips/Bad.yaml:1: no model recipe \"Models/Coins.yaml\""},
        {"unknown wrap mode", "model: Models/Coin.yaml\nwrap: Loops\nposes:\n  - {time: 0, Coin: {scale: 1}}\n",
         "Clips/Bad.yaml:2: no wrap mode \"Loops\""},
        {"rotation of two angles", "model: Models/Coin.yaml\nposes:\n  - {time: 0, Coin: {rotation: [0, 90]}}\n",
         "Clips/Bad.yaml:3: rotation must be three numbers"},
        {"event past the end",
         "model: Models/Coin.yaml\nposes:\n  - {time: 0, Coin: {scale: 1}}\nevents:\n  - {time: 2, function: Go}\n",
         "Clips/Bad.yaml:5: an event happens between 0 and 0 s"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps one case's faults out of the next one's count.
        BakeTree tree;
        WriteModels(tree);
        tree.Write("Clips/Bad.yaml", c.clip);
        const bake::BakeReport report = tree.Bake();
        ASSERT_EQ(report.faults.size(), 1u) << c.name << "\n" << BakeTree::Faults(report);
        EXPECT_NE(report.faults[0].find(c.expected), std::string::npos) << c.name << "\n" << report.faults[0];
        // A clip with a fault must leave no JSON behind.
        EXPECT_FALSE(tree.Baked("Clips/Bad.json")) << c.name;
    }
}

}  // namespace
