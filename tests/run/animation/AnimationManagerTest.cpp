/*
 * Checks how `AnimationManager` chooses among the clips of a group and in which order it plays
 * them on the `Animation` beside it. Groups are formed from clip names, whose suffix marks a
 * lead-in, a lead-out or a variation. A test adds its items, steps the world once, calls
 * `PreLoadAnimation` and only then plays; the outcome is read from the `Animation` component or
 * the manager's queries.
 */
#include "run/animation/AnimationManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using game::AnimationManager;

class AnimationManagerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so `world` already exists when the object is
    // created, although it is declared further down.
    AnimationManagerTest() {
        engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
        animation = model->AddComponent<engine::Animation>().Get();
        manager = model->AddComponent<AnimationManager>().Get();
    }

    // Items go straight into the manager's list, so every call belongs before `PreLoadAnimation`.
    // `linked` names the group that should later repeat this group's variation.
    void Add(const std::string& name, float seconds = 1, float weight = 1, std::string linked = {},
             engine::WrapMode loop = engine::WrapMode::Loop) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->SetLength(seconds);
        AnimationManager::AnimationItem item;
        item.m_Name = name;
        item.m_Clip = clip;
        item.m_Loop = loop;
        item.m_variantWeighting = weight;
        item.linkedAnimName = std::move(linked);
        manager->m_AnimationList.push_back(item);
    }

    /// The one main or variation state of `base` that plays, or "".
    std::string Playing(const std::string& base, int variations) const {
        // The main clip is tried first, then "_Variant1" upwards. Lead-ins and lead-outs are not
        // looked for, so "" can also mean that one of those is playing.
        if (animation->IsPlaying(base)) return base;
        for (int i = 1; i <= variations; ++i) {
            const std::string name = base + "_Variant" + std::to_string(i);
            if (animation->IsPlaying(name)) return name;
        }
        return "";
    }

    test::TestWorld world{{.withSystems = true}};
    engine::Animation* animation = nullptr;
    AnimationManager* manager = nullptr;
};

TEST(AnimationManagerNames, SplitAtTheLastUnderscoreByTheSuffix) {
    using Kind = AnimationManager::ItemKind;
    struct Case {
        const char* name;
        const char* base;
        Kind kind;
    };
    // An ending that is no known suffix stays in the base, as in "Board_Cycle". Letter case is
    // ignored ("_OUT"), a variation may carry a number, and a name without an underscore is a main
    // clip.
    for (const Case& row :
         {Case{"Board_Cycle", "Board_Cycle", Kind::Main}, Case{"Board_Jump_In", "Board_Jump", Kind::In},
          Case{"Board_Jump_OUT", "Board_Jump", Kind::Out}, Case{"Board_Twitch_Variant2", "Board_Twitch", Kind::Variant},
          Case{"Idle", "Idle", Kind::Main}}) {
        const auto [base, kind] = AnimationManager::SplitName(row.name);
        EXPECT_EQ(base, row.base) << row.name;
        EXPECT_EQ(kind, row.kind) << row.name;
    }
}

// Ten plays are shared out by weight: three equal weights give 10 / 3, rounded down to 3 each, and
// the slot left over goes to the main clip, making 4 + 3 + 3.
TEST_F(AnimationManagerTest, EqualWeightsGiveTheMainClipTheLeftoverSlot) {
    Add("OnFoot_Twitch");
    Add("OnFoot_Twitch_Variant1");
    Add("OnFoot_Twitch_Variant2");
    world.Step();
    manager->PreLoadAnimation();
    std::map<std::string, int> counts;
    for (int i = 0; i < 10; ++i) {
        manager->PlayAnimationInstant("OnFoot_Twitch");
        ++counts[Playing("OnFoot_Twitch", 2)];
    }
    EXPECT_EQ(counts["OnFoot_Twitch"], 4);
    EXPECT_EQ(counts["OnFoot_Twitch_Variant1"], 3);
    EXPECT_EQ(counts["OnFoot_Twitch_Variant2"], 3);
}

TEST_F(AnimationManagerTest, TheOldGroupsLeadOutPlaysBeforeTheNewGroupsLeadInAndMain) {
    Add("Board_Duck");
    Add("Board_Duck_Out", 0.5f, 1, {}, engine::WrapMode::Once);
    Add("Board_Jump");
    Add("Board_Jump_In", 0.5f, 1, {}, engine::WrapMode::Once);
    world.Step();
    manager->PreLoadAnimation();
    manager->PlayAnimationInstant("Board_Duck");
    EXPECT_TRUE(manager->IsPlayingTypeOf("Board_Duck"));

    // The new group is current at once, while the lead-out runs from 0 to 0.5 s and the lead-in
    // from about 0.5 to 1 s. The checks at 0.7 s and 1.3 s fall well inside the lead-in and the
    // main clip.
    manager->PlayAnimation("Board_Jump", false);
    EXPECT_EQ(manager->CurrentAnimation(), "Board_Jump");
    EXPECT_TRUE(animation->IsPlaying("Board_Duck_Out"));
    world.StepSeconds(0.7f);
    EXPECT_TRUE(animation->IsPlaying("Board_Jump_In"));
    world.StepSeconds(0.6f);
    EXPECT_TRUE(animation->IsPlaying("Board_Jump"));
    EXPECT_FLOAT_EQ(manager->GetAnimationLength("Board_Jump_In"), 0.5f);
    // An unknown name gives a length of zero.
    EXPECT_FLOAT_EQ(manager->GetAnimationLength("Nowhere"), 0);
}

TEST_F(AnimationManagerTest, ALinkedGroupPlaysTheSameVariationUnlessAnotherGroupCameBetween) {
    // The link is set on the main clip alone but holds for the whole group. Weights of 1 and three
    // times 3 add up to 10, so ten rounds have room for every variation.
    Add("Grind_Start", 1, 1, "Grind_End");
    for (int i = 1; i <= 3; ++i) Add("Grind_Start_Variant" + std::to_string(i), 1, 3);
    Add("Grind_End");
    for (int i = 1; i <= 3; ++i) Add("Grind_End_Variant" + std::to_string(i), 1, 3);
    Add("Board_Cycle");
    world.Step();
    manager->PreLoadAnimation();

    for (int i = 0; i < 10; ++i) {
        manager->PlayAnimationInstant("Grind_Start");
        const std::string start = Playing("Grind_Start", 3);
        manager->PlayAnimationInstant("Grind_End");
        const std::string end = Playing("Grind_End", 3);
        // Only what follows the group's name is compared: "_Variant2" for a variation, nothing for
        // the main clip.
        EXPECT_EQ(start.substr(std::string("Grind_Start").size()), end.substr(std::string("Grind_End").size()));
    }

    // Pending from "Grind_Start", dropped when another group is current in between.
    manager->PlayAnimationInstant("Grind_Start");
    manager->PlayAnimationInstant("Board_Cycle");
    AnimationManager::AnimationGrouping* end = manager->FindAnimation("Grind_End");
    ASSERT_NE(end, nullptr);
    // Playing another group does not clear the pending variation by itself. It is dropped, back to
    // -1, when the linked group is next played.
    EXPECT_GE(end->nextAnimVariation, 0);
    manager->PlayAnimationInstant("Grind_End");
    EXPECT_EQ(end->nextAnimVariation, -1);
}

}  // namespace
