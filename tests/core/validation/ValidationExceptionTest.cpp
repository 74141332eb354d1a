#include "core/validation/ValidationException.h"

#include "core/validation/ValidationUtility.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using game::ValidationException;

TEST(ValidationExceptionTest, KeepsMessageSourceAndInner) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    auto inner = std::make_shared<const ValidationException>("inner");
    const ValidationException outer("outer", model.Get(), inner);
    EXPECT_STREQ(outer.what(), "outer");
    EXPECT_EQ(outer.sourceObject().Get(), model.Get());
    EXPECT_STREQ(outer.innerValidationException()->what(), "inner");
    EXPECT_EQ(inner->innerValidationException(), nullptr);

    engine::SceneObject::DestroyImmediate(model);
    EXPECT_FALSE(outer.sourceObject()) << "the source is held weakly";
}

TEST(ValidationExceptionTest, ACompleteTreeHasNoMissingBehaviours) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    engine::SceneObject::Create("Child", root);
    std::vector<std::string> missing;
    game::ValidationUtility::CalculateMissingBehaviours(*root, missing);
    EXPECT_TRUE(missing.empty());
    EXPECT_NO_THROW(game::ValidationUtility::CheckMissingBehaviours(*root));
}

}  // namespace
