/*
 * Checks asset pools grouped by theme, where a context lists themes from weakest to strongest and
 * a take uses the strongest one that has the path. The context is pushed before a take and popped
 * afterwards, or passed in directly. Other tests cover variant paths that share a pool, updates
 * that add or destroy instances with pauses and progress, and a factory that hands out variants in
 * random passes. Many cases pin exact messages, as those tell a missing pool from an exhausted
 * one.
 */
#include "spline/pool/ThemePoolGroup.h"

#include <stdexcept>

#include "core/CoreTest.h"
#include "engine/time/YieldTimer.h"
#include "spline/pool/TrackAssetFactory.h"
#include "spline/resources/ResourceManContext.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::YieldTimer;
using game::AssetToken;
using game::ThemePoolGroup;
using game::TrackAssetPoolGroup;
using game::ResourceMan::Context;
using UpdateType = game::TrackAssetPoolGroup::UpdateType;

Context MakeContext(std::vector<std::string> themes) {
    Context context;
    context.themeOrder = std::move(themes);
    // Names are joined without a separator, so Core and Night appear as "CoreNight" in the
    // messages tested below. The loop reads the context's own list because the parameter has been
    // moved from.
    for (const std::string& theme : context.themeOrder) context.toString += theme;
    // Comes last, when the theme order is complete.
    context.CreateHashes();
    return context;
}

// Drives a task to its end without waiting between its pauses, for tests that care only about the
// final state.
void RunToEnd(engine::Task task) {
    while (task.MoveNext()) {
    }
}

class ThemePoolGroupTest : public test::CoreTest {
protected:
    ThemePoolGroupTest() : m_Group(world.Make<ThemePoolGroup>("Layer Asset Pools")) {
        m_Coin = SceneObject::Create("Coin");
        m_Rock = SceneObject::Create("Rock");
    }

    /// A pool of `count` built instances of `reference` under `path` in the theme's group.
    game::AssetPool& Pool(TrackAssetPoolGroup& theme, const Ref<SceneObject>& reference, std::string_view path,
                          int count) {
        // Adding a pool only sets its target; the loop below builds the instances. With a count of
        // 0 the first step answers false and the pool stays empty.
        game::AssetPool& pool = theme.AddAssetPool(*reference, path, count);
        while (pool.UpdateInstanceCountNextStep()) {
        }
        return pool;
    }

    ThemePoolGroup& m_Group;
    Ref<SceneObject> m_Coin;
    Ref<SceneObject> m_Rock;
};

TEST_F(ThemePoolGroupTest, TakesFromTheStrongestThemeThatHasThePath) {
    TrackAssetPoolGroup& core = m_Group.CreatePoolGroup("Core");
    TrackAssetPoolGroup& night = m_Group.CreatePoolGroup("Night");
    // The rock exists in both themes and the coin only in the weaker one, so one shows the
    // override and the other the fallback.
    Pool(core, m_Coin, "Models/Coin.template", 1);
    Pool(core, m_Rock, "Models/Rock.template", 1);
    Pool(night, m_Rock, "Models/Rock.template", 1);
    EXPECT_EQ(core.GetSceneObject().GetName(), "PoolGroup:Core");
    EXPECT_EQ(core.GetSceneObject().GetParent(), &m_Group.GetSceneObject());
    EXPECT_EQ(core.GetAssetPool("Models/Coin.template").parentTransform()->GetSceneObject().GetName(), "Coin");
    EXPECT_THROW(m_Group.CreatePoolGroup("Night"), std::invalid_argument);

    // Later themes are stronger, so Night is asked before Core.
    const Context context = MakeContext({"Core", "Night"});
    m_Group.PushThemeContext(context);
    AssetToken* rock = nullptr;
    EXPECT_TRUE(m_Group.TryTake("Models/Rock.template", rock));
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->sourcePool(), &night.GetAssetPool("Models/Rock.template"));
    AssetToken* coin = nullptr;
    EXPECT_TRUE(m_Group.TryTake("Models/Coin.template", coin)) << "inherited from the base theme";
    EXPECT_EQ(coin->sourcePool(), &core.GetAssetPool("Models/Coin.template"));
    AssetToken* none = nullptr;
    // A path that no theme has gives false and leaves the token null. Take, called next, reports
    // the same miss by logging an error with the path and the context.
    EXPECT_FALSE(m_Group.TryTake("Models/Cone.template", none));
    EXPECT_EQ(none, nullptr);
    m_Group.Take("Models/Cone.template", none);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TrackBuilder] ThemePoolGroup: Expected: Models/Cone.template to be built. Current "
                             "context:CoreNight"));
    m_Group.Take("", none);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Expected non-null AssetPath to Take"));
    m_Group.PopThemeContext();
    // Pushes and pops must balance: a pop without a push throws, and so does a take that relies on
    // the pushed context.
    EXPECT_THROW(m_Group.PopThemeContext(), std::logic_error);
    EXPECT_THROW(m_Group.TryTake("Models/Rock.template", rock), std::logic_error) << "no context pushed";
}

TEST_F(ThemePoolGroupTest, AnUnbuiltThemeOfTheContextThrowsEvenWhenAnotherHasTheAsset) {
    TrackAssetPoolGroup& core = m_Group.CreatePoolGroup("Core");
    m_Group.CreatePoolGroup("Day");
    Pool(core, m_Coin, "Models/Coin.template", 1);
    // Day has a group without pools, which is allowed, while Bridge has no group at all. That
    // alone makes the take throw, although Core could supply the coin.
    const Context context = MakeContext({"Core", "Day", "Bridge"});
    AssetToken* token = nullptr;
    try {
        m_Group.TryTakeWithContext("Models/Coin.template", context, token);
        FAIL() << "the bridge has no group";
    } catch (const std::runtime_error& error) {
        // Each built group is followed by a comma and a space, so the text ends with them too.
        EXPECT_STREQ(error.what(),
                     "Fatal error; Asset:Models/Coin.template requested of theme:CoreDayBridge but this theme context "
                     "doesn't exist in the built ThemePoolGroups:Core, Day, ");
    }
}

TEST_F(ThemePoolGroupTest, AnExhaustedStrongPoolHidesTheWeakerThemes) {
    Pool(m_Group.CreatePoolGroup("Core"), m_Rock, "Models/Rock.template", 2);
    // The stronger theme has a pool for the path but no instance in it, while Core has two to
    // spare.
    Pool(m_Group.CreatePoolGroup("Night"), m_Rock, "Models/Rock.template", 0);
    const Context context = MakeContext({"Core", "Night"});
    m_Group.PushThemeContext(context);
    AssetToken* token = nullptr;
    // True means that a pool was found for the path, not that an instance was obtained. Callers
    // must check the token as well, because the search stops at the strongest pool even when it is
    // empty.
    EXPECT_TRUE(m_Group.TryTake("Models/Rock.template", token));
    EXPECT_EQ(token, nullptr);
    m_Group.Take("Models/Rock.template", token);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TrackBuilder] ThemePoolGroup: Asset Pool exhausted for Asset:Models/Rock.template in "
                             "theme: CoreNight You need to increase pool sizes, or check assets are being returned"));
    m_Group.PopThemeContext();
}

TEST_F(ThemePoolGroupTest, VariantLinksShareTheBasePool) {
    TrackAssetPoolGroup& core = m_Group.CreatePoolGroup("Core");
    Pool(core, m_Rock, "Models/Rock.template", 1);
    // The existing path comes first and the new link second. Both paths then lead to one pool,
    // which is counted once.
    core.AddAssetPoolMap("Models/Rock.template", "Models/Rock.1.template");
    EXPECT_TRUE(core.HasAssetPool("Models/Rock.1.template"));
    EXPECT_EQ(core.GetUniquePoolsCount(), 1);
    EXPECT_EQ(&core.GetAssetPool("Models/Rock.1.template"), &core.GetAssetPool("Models/Rock.template"));

    const Context context = MakeContext({"Core"});
    m_Group.PushThemeContext(context);
    AssetToken* token = nullptr;
    m_Group.Take("Models/Rock.1.template", token);
    ASSERT_NE(token, nullptr);
    // A take through the link draws on the base path's pool, so the two paths also share its
    // limit.
    EXPECT_EQ(token->sourcePool(), &core.GetAssetPool("Models/Rock.template"));
    m_Group.PopThemeContext();

    try {
        // A link cannot be added twice, and the next case shows that it cannot point to a path
        // without a pool.
        core.AddAssetPoolMap("Models/Rock.template", "Models/Rock.1.template");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Asset pool already contains a pool for the link Models/Rock.1.template");
    }
    try {
        core.AddAssetPoolMap("Models/Cone.template", "Models/Cone.1.template");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Asset Pool Group did not contain a pool for Models/Cone.template when trying to link to: "
                     "Models/Cone.1.template");
    }
    // A path that already has a pool is refused, whatever reference comes with it.
    EXPECT_THROW(core.AddAssetPool(*m_Coin, "Models/Rock.template", 1), std::invalid_argument);
    EXPECT_THROW(core.GetAssetPool("Models/Cone.template"), std::out_of_range);
}

// The sign of the number picks the kind of work: 3 means instances to build, -2 means instances to
// destroy, and 0 means that no kind of update has anything to do.
TEST(TrackAssetPoolGroupShouldUpdate, FollowsTheTable) {
    struct Row {
        int instancesToBuild;
        bool add, destroy, all;
    };
    for (const Row& row : {Row{0, false, false, false}, Row{3, true, false, true}, Row{-2, false, true, true}}) {
        // Adds the row's number to a failure message, since all rows share the same three checks.
        SCOPED_TRACE(row.instancesToBuild);
        EXPECT_EQ(TrackAssetPoolGroup::ShouldUpdate(UpdateType::Add, row.instancesToBuild), row.add);
        EXPECT_EQ(TrackAssetPoolGroup::ShouldUpdate(UpdateType::Destroy, row.instancesToBuild), row.destroy);
        EXPECT_EQ(TrackAssetPoolGroup::ShouldUpdate(UpdateType::All, row.instancesToBuild), row.all);
    }
}

TEST_F(ThemePoolGroupTest, DestroyUpdatesRemoveEmptyTargetsAndAllUpdatesNever) {
    TrackAssetPoolGroup& core = m_Group.CreatePoolGroup("Core");
    game::AssetPool& rock = Pool(core, m_Rock, "Models/Rock.template", 2);
    Pool(core, m_Coin, "Models/Coin.template", 1);
    core.AddAssetPoolMap("Models/Rock.template", "Models/Rock.1.template");
    // Taken while the pool exists, because the rock reference must not be used once the pool has
    // been removed.
    Ref<SceneObject> holder(&rock.parentTransform()->GetSceneObject());

    rock.targetInstanceCount(0);
    RunToEnd(core.UpdateInstanceCounts(UpdateType::All, engine::YieldTimer::NeverYield(), {}));
    EXPECT_TRUE(core.HasAssetPool("Models/Rock.template")) << "All never removes";
    EXPECT_EQ(rock.actualInstances(), 0);

    // The rock pool is already empty, so there is no instance left to destroy. It is removed
    // because its target is 0, while the coin pool with a target of 1 stays.
    RunToEnd(core.UpdateInstanceCounts(UpdateType::Destroy, engine::YieldTimer::NeverYield(), {}));
    EXPECT_FALSE(core.HasAssetPool("Models/Rock.template"));
    EXPECT_FALSE(core.HasAssetPool("Models/Rock.1.template")) << "links go with their pool";
    EXPECT_TRUE(core.HasAssetPool("Models/Coin.template"));
    EXPECT_EQ(core.GetUniquePoolsCount(), 1);
    world.Step();
    EXPECT_TRUE(holder) << "the holder stays, empty";
}

TEST_F(ThemePoolGroupTest, UpdatesPauseOnTheBudgetAndReportProgressAcrossThemes) {
    TrackAssetPoolGroup& core = m_Group.CreatePoolGroup("Core");
    TrackAssetPoolGroup& night = m_Group.CreatePoolGroup("Night");
    // These pools are added without the fixture's helper, so they start empty and leave 3 and 2
    // instances for the update to build.
    core.AddAssetPool(*m_Coin, "Models/Coin.template", 3);
    night.AddAssetPool(*m_Rock, "Models/Rock.template", 2);

    std::vector<float> reported;
    engine::Task task = m_Group.UpdatePoolInstanceCounts(UpdateType::Add, engine::YieldTimer::AlwaysYield(),
                                                         [&reported](float p) { reported.push_back(p); });
    int pauses = 0;
    while (task.MoveNext()) ++pauses;
    EXPECT_EQ(core.GetAssetPool("Models/Coin.template").actualInstances(), 3);
    EXPECT_EQ(night.GetAssetPool("Models/Rock.template").actualInstances(), 2);
    // A pause after each counted step (the last step of a pool answers false) and after each pool: 2 + 1, 1 + 1.
    EXPECT_EQ(pauses, 5);
    // Progress is the number of finished themes plus the finished share of the current one,
    // divided by the number of themes. Core gives 1/6 and 1/3, and Night gives (1 + 1/2) / 2 =
    // 0.75. A pool's last step reports nothing, so there are three values for five instances.
    const std::vector<float> expected = {(0 + 1.0f / 3) / 2, (0 + 2.0f / 3) / 2, (1 + 1.0f / 2) / 2};
    ASSERT_EQ(reported.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(reported[i], expected[i]);
}

TEST(TrackAssetFactoryTest, EachPassUsesEveryVariantAndNeverRepeatsAcrossPasses) {
    // The order of variants is random, so the rules are tried with many seeds, each in a world of
    // its own.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        test::TestWorld world(test::TestWorld::Options{.seed = seed});
        std::vector<Ref<engine::Referent>> variants = {SceneObject::Create("A"), SceneObject::Create("B"),
                                                       SceneObject::Create("C")};
        game::TrackAssetFactory factory(variants);
        std::vector<std::string> made;
        // Six creations make two full passes over three variants, and the first letter of the name
        // tells which variant was copied.
        for (int i = 0; i < 6; ++i)
            made.push_back(factory.Create(nullptr, i)->assetSceneObject()->GetName().substr(0, 1));
        for (const char* name : {"A", "B", "C"}) EXPECT_EQ(std::ranges::count(made, name), 2) << "seed " << seed;
        // Index 2 ends the first pass and index 3 starts the second, the one place where a fresh
        // shuffle could give the same variant twice in a row.
        EXPECT_NE(made[2], made[3]) << "seed " << seed;
    }
    test::TestWorld world;
    // With one variant a repeat across passes cannot be avoided, so the factory must keep handing
    // it out instead of searching for another.
    game::TrackAssetFactory single({SceneObject::Create("Only")});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(single.Create(nullptr, i)->assetSceneObject()->GetName(), fmt::format("Only {:04}", i));
    // A factory without variants has nothing to copy and throws.
    EXPECT_THROW(game::TrackAssetFactory({}).Create(nullptr, 0), std::logic_error);
}

}  // namespace
