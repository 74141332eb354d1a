/*
 * Checks that the first component of a type becomes its shared instance, and that later ones only
 * warn until it is destroyed. Registration happens in the base class's OnCreated, separately for
 * each type, and belongs to the current world, so a new world starts with none.
 */
#include "core/singleton/SingletonComponent.h"

#include "core/CoreTest.h"

namespace {

class Lamp : public game::SingletonComponent<Lamp> {
    DESCRIBED(Lamp);

public:
    // An override must call the base version, since that is what registers the instance; the flag
    // shows that the derived part runs as well.
    void OnCreated() override {
        SingletonComponent::OnCreated();
        m_OwnWorkRan = true;
    }
    bool m_OwnWorkRan = false;
};
DESCRIBE(Lamp, engine::Component) {}

class Bell : public game::SingletonComponent<Bell> {
    DESCRIBED(Bell);
};
DESCRIBE(Bell, engine::Component) {}

using SingletonComponentTest = test::CoreTest;

TEST_F(SingletonComponentTest, FirstCreatedIsRegisteredAndDuplicatesWarn) {
    EXPECT_FALSE(Lamp::Instance());
    EXPECT_FALSE(Lamp::GetInstanceOrTemplate("any/path"));

    Lamp& first = world.Make<Lamp>("First");
    Lamp& second = world.Make<Lamp>("Second");

    EXPECT_EQ(Lamp::Instance().Get(), &first);
    EXPECT_EQ(Lamp::GetInstanceOrTemplate("any/path").Get(), &first);
    EXPECT_TRUE(second.m_OwnWorkRan) << "a duplicate still runs its own creation work";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Singleton] Lamp"));
    EXPECT_TRUE(first.GetSceneObject().SurvivesSceneLoad());
    EXPECT_FALSE(second.GetSceneObject().SurvivesSceneLoad());
    EXPECT_FALSE(Bell::Instance()) << "each type has its own registration";
}

TEST_F(SingletonComponentTest, DestroyedInstanceCountsAsAbsentAndIsReplaced) {
    Lamp& first = world.Make<Lamp>("First");
    // Destroys within the call, so the absence shows without a step. The next Lamp then takes the
    // place with no duplicate warning.
    engine::SceneObject::DestroyImmediate(&first.GetSceneObject());
    EXPECT_FALSE(Lamp::Instance());

    Lamp& next = world.Make<Lamp>("Next");
    EXPECT_EQ(Lamp::Instance().Get(), &next);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(SingletonComponentStatics, TemplatePathIsStoredAndForgottenWithTheWorld) {
    {
        // The inner scope ends this world before the second one starts; the path is read through a
        // static call but does not outlive its world.
        test::TestWorld first;
        Lamp::SetTemplatePath("Managers/Lamp");
        EXPECT_EQ(Lamp::TemplatePath(), "Managers/Lamp");
    }
    test::TestWorld second;
    EXPECT_EQ(Lamp::TemplatePath(), "");
}

}  // namespace
