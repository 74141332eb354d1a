/*
 * Checks the exception that validation code throws and the scene walks that throw it. The
 * exception carries a message, a weak reference to the object at fault and an optional inner
 * exception. The walks go through a model's children and gather the names of the offenders before
 * throwing a single exception for all of them. Scene objects need a live world, so every test
 * makes one first.
 */
#include "core/validation/ValidationException.h"

#include "core/validation/ValidationUtility.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using game::ValidationException;

TEST(ValidationExceptionTest, KeepsMessageSourceAndInner) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    auto inner = std::make_shared<const ValidationException>("inner");
    // The inner exception is shared, not copied into text, so a chain can be followed link by link
    // until innerValidationException gives null.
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
    // CalculateMissingBehaviours reports through the list it is handed, while
    // CheckMissingBehaviours turns a finding into an exception; a complete tree must satisfy both.
    game::ValidationUtility::CalculateMissingBehaviours(*root, missing);
    EXPECT_TRUE(missing.empty());
    EXPECT_NO_THROW(game::ValidationUtility::CheckMissingBehaviours(*root));
}

TEST(ValidationExceptionTest, MissingMeshesAreCountedAndNamed) {
    test::TestWorld world;
    engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    auto full = std::make_shared<engine::Mesh>();
    // One vertex is enough for a mesh to count as present. The skinned renderer below has a mesh
    // without vertices and is counted as missing.
    full->SetVertices({{0, 0, 0}});
    engine::SceneObject::Create("Whole", model)->AddComponent<engine::MeshFilter>()->SetSharedMesh(full);
    engine::SceneObject::Create("NoMesh", model)->AddComponent<engine::MeshFilter>();
    engine::Ref<engine::SceneObject> hidden = engine::SceneObject::Create("Hidden", model);
    hidden->AddComponent<engine::MeshFilter>();
    // Inactive objects are searched too, so hiding a part does not hide its missing mesh.
    hidden->SetActive(false);
    engine::SceneObject::Create("Skin", model)
        ->AddComponent<engine::SkinnedMeshRenderer>()
        ->SetSharedMesh(std::make_shared<engine::Mesh>());
    try {
        game::ValidationUtility::CheckMissingMeshes(*model);
        FAIL() << "missing meshes passed";
    } catch (const ValidationException& error) {
        // The names follow the order in which the children were created, each with a trailing
        // comma and space; "Whole" is absent, which leaves 3.
        EXPECT_EQ(std::string(error.what()),
                  "[Art] Missing meshes: 3 on model: Model. This can occur when an FBX is re-exported and the layers "
                  "in Lightwave have changed or been renamed. Missing Meshes:\nNoMesh, Hidden, Skin, ");
        EXPECT_EQ(error.sourceObject().Get(), model.Get());
    }
    engine::SceneObject::DestroyImmediate(hidden);
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(model->FindChild("NoMesh")));
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(model->FindChild("Skin")));
    // With the three offenders destroyed only "Whole" remains, so the same check on the same model
    // now passes.
    EXPECT_NO_THROW(game::ValidationUtility::CheckMissingMeshes(*model));
}

}  // namespace
