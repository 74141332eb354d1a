/*
 * Checks the helpers that search, reshape and copy trees of scene objects. Each test builds a
 * small tree through the fixture's Make, runs helpers on it and compares the structure left
 * behind, often by address, so that finding the wrong object of the same name fails. Removal
 * happens in two stages that the tests keep apart: a child leaves its container within the call,
 * while references to a destroyed object turn empty after a world step.
 */
#include <gtest/gtest.h>

#include "core/scene/BKTransformExtensions.h"
#include "core/scene/Generic.h"
#include "core/scene/SceneObjectExt.h"
#include "core/scene/SceneObject_GetInterfacesInChildren.h"
#include "core/scene/Transform_FindInChildren.h"
#include "core/scene/Transform_FindOrCreateChildTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Stands apart from engine::Component, so the interface lookups have to get from a component to an
// unrelated base class.
class ITrackData {
public:
    virtual ~ITrackData() = default;
};

// The component the searches look for. It counts its OnDisabled calls so that a test can tell
// when, and how often, it was switched off.
class Pickup : public engine::Component, public ITrackData {
    DESCRIBED(Pickup);

public:
    void OnDisabled() override { ++m_Disabled; }
    int m_Disabled = 0;
};
DESCRIBE(Pickup, engine::Component) {}

class SceneHelpersTest : public ::testing::Test {
protected:
    // Without a parent the object becomes the root of a tree.
    Ref<SceneObject> Make(std::string_view name, Ref<SceneObject> parent = {}) {
        return SceneObject::Create(name, parent);
    }
    test::TestWorld world;
};

TEST_F(SceneHelpersTest, DestroyChildrenEmptiesTheContainerAtOnce) {
    Ref<SceneObject> list = Make("List");
    for (const char* name : {"A", "B", "C"}) Make(name, list)->AddComponent<Pickup>();
    // Keeps hold of the last child's component, which can then be read after the child has left
    // the list and seen to turn empty after the step.
    Ref<Pickup> last = list->GetChild(2).GetComponent<Pickup>();
    game::Generic::DestroyChildren(*list);
    EXPECT_EQ(list->GetChildCount(), 0u);
    // OnDisabled ran once within the call itself, and the component can still be read until the
    // world steps.
    EXPECT_EQ(last->m_Disabled, 1);
    world.Step();
    EXPECT_FALSE(last);
    // A null container is accepted, so callers need not check for one.
    game::Generic::DestroyChildren(nullptr);
}

TEST_F(SceneHelpersTest, HideChildrenAndForceLayer) {
    Ref<SceneObject> root = Make("Root");
    Ref<SceneObject> a = Make("A", root);
    Ref<SceneObject> b = Make("B", a);
    game::Generic::HideChildren(&root->GetTransform(), false);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_TRUE(b->IsActiveSelf()) << "only direct children";
    // The layer goes down the whole tree, while hiding stopped at the first level: B lies two
    // levels below Root and still gets 9.
    game::Generic::ForceLayer(*root, 9);
    EXPECT_EQ(b->GetLayer(), 9);
}

TEST_F(SceneHelpersTest, PathsLeaveOutTheTopmostAncestor) {
    Ref<SceneObject> root = Make("Root");
    Ref<SceneObject> a = Make("A", root);
    Ref<SceneObject> b = Make("B", a);
    // A lone root is its own path. Below it the root's name is dropped, so B under A under Root
    // gives A/B.
    EXPECT_EQ(game::Generic::SceneObjectPath(*root), "Root");
    EXPECT_EQ(game::Generic::SceneObjectPath(*a), "A");
    EXPECT_EQ(game::Generic::SceneObjectPath(*b), "A/B");
}

TEST_F(SceneHelpersTest, FindInChildrenTriesEachLevelFirst) {
    Ref<SceneObject> root = Make("Root");
    Ref<SceneObject> first = Make("First", root);
    Ref<SceneObject> second = Make("Second", root);
    Ref<SceneObject> deepUnderFirst = Make("X", Make("Inner", first));
    Ref<SceneObject> underSecond = Make("X", second);
    Ref<SceneObject> underFirst = Make("X", first);
    using game::Transform_FindInChildren::FindInChildren;
    // Root has no direct child X, so the search enters First and looks at all its direct children
    // before going into Inner. It therefore finds the X right under First, where a plain
    // depth-first walk would return the one under Inner.
    EXPECT_EQ(FindInChildren(root->GetTransform(), "X"), &underFirst->GetTransform());
    EXPECT_EQ(FindInChildren(root->GetTransform(), "Second"), &second->GetTransform());
    EXPECT_EQ(FindInChildren(root->GetTransform(), "None"), nullptr);

    // The full list follows tree order instead. Inner stands before X among First's children, so
    // the X inside Inner comes first, and the one that FindInChildren returns is not the first
    // entry here.
    const auto many = game::Transform_FindInChildren::FindManyInChildren(root->GetTransform(), "X");
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[0], &deepUnderFirst->GetTransform());
    EXPECT_EQ(many[2], &underSecond->GetTransform());
}

TEST_F(SceneHelpersTest, FindOrCreateMakesAPathOnce) {
    Ref<SceneObject> piece = Make("Piece");
    using game::Transform_FindOrCreateChildTransform::FindOrCreateChildTransform;
    // Creates A under Piece and B under A, and returns the last. The repeated call finds both, and
    // a leading slash is ignored, so Piece ends up with a single child.
    engine::Transform& first = FindOrCreateChildTransform(piece->GetTransform(), "A/B");
    engine::Transform& second = FindOrCreateChildTransform(piece->GetTransform(), "A/B");
    engine::Transform& slashed = FindOrCreateChildTransform(piece->GetTransform(), "/A/B");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &slashed);
    EXPECT_EQ(piece->GetChildCount(), 1u);
    EXPECT_EQ(first.GetSceneObject().GetName(), "B");
    // An empty path names no child to return, so it throws and does not hand back the parent.
    EXPECT_THROW(FindOrCreateChildTransform(piece->GetTransform(), ""), std::invalid_argument);
}

TEST_F(SceneHelpersTest, InterfacesAreFoundInChildrenAndUpward) {
    Ref<SceneObject> root = Make("Root");
    Ref<SceneObject> child = Make("Child", root);
    child->SetActive(false);
    child->AddComponent<Pickup>();
    root->AddComponent<Pickup>();
    namespace I = game::SceneObject_GetInterfacesInChildren;
    // The search includes the starting object itself and inactive children, so both Pickups count
    // although Child is switched off.
    EXPECT_EQ(I::GetInterfacesInChildren<ITrackData>(*root).size(), 2u);
    EXPECT_EQ(I::GetInterface<ITrackData>(*child), child->FindComponent<Pickup>());
    Ref<SceneObject> leaf = Make("Leaf", child);
    // The walk upward stops at the nearest match: Child's Pickup, not the one on Root.
    EXPECT_EQ(I::GetInterfaceInParent<ITrackData>(*leaf), child->FindComponent<Pickup>());
}

TEST_F(SceneHelpersTest, DescendantsAndComponents) {
    Ref<SceneObject> root = Make("Root");
    Ref<SceneObject> child = Make("Child", root);
    using game::BKTransformExtensions::IsDescendantOf;
    EXPECT_TRUE(IsDescendantOf(child->GetTransform(), &root->GetTransform()));
    // An object is not its own descendant, but a null ancestor counts as being above it.
    EXPECT_FALSE(IsDescendantOf(child->GetTransform(), &child->GetTransform()));
    EXPECT_TRUE(IsDescendantOf(child->GetTransform(), nullptr));

    Ref<Pickup> pickup;
    EXPECT_FALSE(game::SceneObjectExt::TryGetComponent(*child, pickup));
    Ref<Pickup> added = game::SceneObjectExt::GetOrAddComponent<Pickup>(*child);
    // A second call must return the component already there and not add another.
    EXPECT_EQ(game::SceneObjectExt::GetOrAddComponent<Pickup>(*child), added);
    EXPECT_TRUE(game::SceneObjectExt::TryGetComponent(*child, pickup));
}

TEST_F(SceneHelpersTest, DuplicateCopiesEachTreeOnce) {
    Ref<SceneObject> holder = Make("Holder");
    Ref<SceneObject> object = Make("Object", holder);
    Ref<SceneObject> child = Make("Child", object);
    // Child lies under Object and is copied along with it, so it gets no copy of its own. The
    // repeated Object and the null are dropped too, and four entries give one copy.
    const std::vector<Ref<SceneObject>> picked{object, child, object, nullptr};
    const auto copies = game::SceneObjectExt::Duplicate(picked);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetName(), "Object");
    EXPECT_EQ(copies[0]->GetParent(), holder.Get());
    EXPECT_EQ(copies[0]->GetChildCount(), 1u);
    EXPECT_EQ(object->GetParent(), holder.Get());
    // The copy is placed beside the original, under the same parent.
    EXPECT_EQ(holder->GetChildCount(), 2u);
}

TEST_F(SceneHelpersTest, ReplaceSceneObjectMovesNameAndChildren) {
    Ref<SceneObject> start = Make("Start");
    start->GetTransform().SetLocalPosition({1, 2, 3});
    Make("A", start);
    Make("B", start);
    Ref<SceneObject> replacement = Make("New");
    game::Generic::ReplaceSceneObject(*start, *replacement);
    EXPECT_EQ(replacement->GetName(), "Start");
    EXPECT_EQ(replacement->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(replacement->GetChildCount(), 2u);
    // Children are moved from the last to the first, each going to the end of the new parent's
    // list, so A, B becomes B, A. Code that depends on child order must allow for this.
    EXPECT_EQ(replacement->GetChild(0).GetName(), "B") << "moved last first";
    world.Step();
    EXPECT_FALSE(start);
}

}  // namespace
