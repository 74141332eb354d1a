/*
 * Checks the helper's string rules for asset paths and its lookup from a collider to a cutscene
 * type. The path functions read or replace a variation number, derive a collision path from a
 * model path and swap left and right in a file name. Most cases pair a path with its expected
 * result, and the output variables are often given a stale value first, so a function that forgets
 * to write them is caught.
 */
#include "track/system/TrackSystemHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "trackobjects/base/TrackObjectCollision.h"

namespace {

using game::TrackSystemHelper;

TEST(TrackSystemHelper, VariationDigitsAreFoundAndReplaced) {
    struct Case {
        const char* path;
        int variation;
    };
    // Where 1 and 2 both appear the later number wins. A path without a number gives -1, and so
    // does ".1.", although its digit stands between dots.
    for (const Case& c : {Case{"Obstacles/Barrier.7.model.template", 7}, Case{"Obstacles/Barrier.model.template", -1},
                          Case{"a.b.1.2.model.template", 2}, Case{".1.", -1}, Case{"", -1}, Case{"x.5.y", 5}}) {
        EXPECT_EQ(TrackSystemHelper::GetAssetPathVariation(c.path), c.variation) << c.path;
    }
    std::string out;
    EXPECT_TRUE(TrackSystemHelper::SetAssetPathVariation("Obstacles/Barrier.0.model.template", 4, out));
    EXPECT_EQ(out, "Obstacles/Barrier.4.model.template");
    // Without a number to replace the result is false, yet out still receives the unchanged path.
    EXPECT_FALSE(TrackSystemHelper::SetAssetPathVariation("Obstacles/Barrier.model.template", 4, out));
    EXPECT_EQ(out, "Obstacles/Barrier.model.template");
}

TEST(TrackSystemHelper, CollisionPathDropsModelEndingAndVariation) {
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath(std::nullopt), std::nullopt);
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath("Props/Crate.3.model.template"),
              "Props/Crate.collision.template");
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath("Props/Crate.model.template"),
              "Props/Crate.collision.template");
    // Only the full ".model.template" ending is removed; a bare ".template" stays and the
    // collision ending is added after it.
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath("Props/Crate.template"),
              "Props/Crate.template.collision.template");
    // An empty path is still a path and gets the ending, while nullopt above passes through as
    // nullopt.
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath(""), ".collision.template");
}

TEST(TrackSystemHelper, MirroringSwapsWholeTokensOfTheFileNameOnly) {
    struct Case {
        const char* from;
        const char* to;
    };
    // Underscores and dots bound a token, so L2 becomes R2 but LeftWall stays whole. The folder
    // "Left" is ignored, and the letter case of each word is kept.
    for (const Case& c :
         {Case{"Walls/Ramp_Left.model.template", "Walls/Ramp_Right.model.template"},
          Case{"Walls/Arch_L2.model.template", "Walls/Arch_R2.model.template"},
          Case{"Walls/LeftWall.model.template", "Walls/LeftWall.model.template"},
          Case{"Left/Ramp.model.template", "Left/Ramp.model.template"}, Case{"R_RIGHT_right.x", "L_LEFT_left.x"},
          Case{"Crate.model.template", "Crate.model.template"}}) {
        std::string out;
        // Success does not mean that something was swapped: the Crate path returns true and comes
        // back unchanged.
        EXPECT_TRUE(TrackSystemHelper::TryMirrorAssetPath(c.from, out)) << c.from;
        EXPECT_EQ(out, c.to);
    }
    std::string out = "old";
    EXPECT_FALSE(TrackSystemHelper::TryMirrorAssetPath("", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(TrackSystemHelper::IsMirrorMapOrdered());
}

TEST(TrackSystemHelper, CutsceneTypeComesFromTheCollisionAboveTheCollider) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Wall");
    // The collision sits on the parent and the collider on the child, so the lookup has to climb.
    root->AddComponent<game::TrackObjectCollision>()->cutsceneInfo.type = game::eCollisionCutsceneType::Wall;
    engine::Ref<engine::SceneObject> child = engine::SceneObject::Create("Box", root);
    engine::BoxCollider& box = *child->AddComponent<engine::BoxCollider>();
    engine::BoxCollider& loose = *engine::SceneObject::Create("Loose")->AddComponent<engine::BoxCollider>();

    game::eCollisionCutsceneType type = game::eCollisionCutsceneType::Car;
    EXPECT_TRUE(TrackSystemHelper::TryGetCutsceneType(&box, type));
    EXPECT_EQ(type, game::eCollisionCutsceneType::Wall);
    EXPECT_FALSE(TrackSystemHelper::TryGetCutsceneType(&loose, type));
    // The type still held Wall from the lookup before, so a failed one must overwrite it with
    // None.
    EXPECT_EQ(type, game::eCollisionCutsceneType::None);
}

}  // namespace
