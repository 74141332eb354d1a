/*
 * Checks the life of pooled copies of a reference object: building them one step at a time, taking
 * and returning them, shrinking the pool, and reporting copies that were destroyed outside it. A
 * token stands for each copy and is what callers hold and return. The fixture's reference carries
 * message counters on its root and on an inactive child, which shows how many components are told
 * about a take or a return. Pool sizes change only through update steps, so the tests fill a pool
 * before taking from it.
 */
#include "spline/pool/AssetPool.h"

#include <stdexcept>

#include "core/CoreTest.h"
#include "spline/pool/IAssetTokenMessages.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::AssetPool;
using game::AssetToken;

/// Counts the messages of its pooled object.
class ResetCounter : public engine::Component, public game::IAssetTokenMessages {
    DESCRIBED(ResetCounter);

public:
    void OnTakenFromPool() override { ++m_Taken; }
    void OnReturnToPool() override { ++m_Returned; }
    int m_Taken = 0;
    int m_Returned = 0;
};
DESCRIBE(ResetCounter, engine::Component) {}

class AssetPoolTest : public test::CoreTest {
protected:
    AssetPoolTest() {
        m_Reference = SceneObject::Create("Coin");
        m_Reference->AddComponent<ResetCounter>();
        // The child is inactive on purpose: its counter becomes a message target only if the
        // lookup includes inactive objects, which gives two targets per copy.
        SceneObject::Create("Glint", m_Reference)->SetActive(false);
        m_Reference->Find("Glint")->AddComponent<ResetCounter>();
        m_Holder = SceneObject::Create("Holder");
    }

    // The pool is constructed directly in the caller's variable, so it is neither copied nor moved
    // on the way out.
    AssetPool MakePool(int target) {
        return AssetPool(*m_Reference, target, Ref<engine::Transform>(&m_Holder->GetTransform()));
    }
    static void Fill(AssetPool& pool) {
        // A step's result says whether more steps are left, not whether it did something. The step
        // that builds the last instance therefore ends the loop.
        while (pool.UpdateInstanceCountNextStep()) {
        }
    }

    Ref<SceneObject> m_Reference;
    Ref<SceneObject> m_Holder;
};

TEST_F(AssetPoolTest, GrowsOneParkedInstancePerStepNumberedInOrder) {
    AssetPool pool = MakePool(3);
    EXPECT_EQ(pool.actualInstances(), 0) << "a new pool owns nothing";
    EXPECT_TRUE(pool.UpdateInstanceCountNextStep());
    EXPECT_TRUE(pool.UpdateInstanceCountNextStep());
    // This third call still builds an instance, yet answers false because the target of 3 is now
    // reached.
    EXPECT_FALSE(pool.UpdateInstanceCountNextStep());
    EXPECT_FALSE(pool.UpdateInstanceCountNextStep()) << "at the target a step does nothing";

    ASSERT_EQ(pool.actualInstances(), 3);
    EXPECT_EQ(pool.freeInstances(), 3);
    EXPECT_EQ(pool.poolName(), "Coin");
    const char* names[] = {"Coin 0000", "Coin 0001", "Coin 0002"};
    for (int i = 0; i < 3; ++i) {
        const AssetToken& token = *pool.allAssets()[i];
        EXPECT_EQ(token.instance(), i);
        EXPECT_EQ(token.assetSceneObject()->GetName(), names[i]);
        EXPECT_EQ(token.name(), names[i]);
        EXPECT_FALSE(token.assetSceneObject()->IsActiveSelf());
        EXPECT_EQ(token.assetSceneObject()->GetParent(), m_Holder.Get());
        EXPECT_EQ(token.messageTargets().size(), 2u) << "inactive children's components count";
    }
}

TEST_F(AssetPoolTest, TakesTheLastReturnedAndTracksPeakUse) {
    AssetPool pool = MakePool(3);
    Fill(pool);
    // Instances are put on the free stack as 0000, 0001, 0002, so the first take gets 0002 and the
    // second 0001.
    AssetToken& first = pool.Take();
    AssetToken& second = pool.Take();
    EXPECT_EQ(first.assetSceneObject()->GetName(), "Coin 0002") << "the free list is a stack";
    EXPECT_FALSE(first.assetSceneObject()->IsActiveSelf()) << "a take neither shows nor moves the instance";
    EXPECT_EQ(pool.usedInstances(), 2);
    EXPECT_EQ(pool.highWatermark(), 2);
    EXPECT_EQ(first.debugTakenStackTrace(), AssetToken::kNoTakeRecord);

    // Changes the instance as a user of it would, so that the return has both an active state and
    // a parent to put back.
    first.assetSceneObject()->SetActive(true);
    first.assetSceneObject()->SetParent({});
    first.Return();
    EXPECT_FALSE(first.assetSceneObject()->IsActiveSelf());
    EXPECT_EQ(first.assetSceneObject()->GetParent(), m_Holder.Get());
    EXPECT_EQ(&pool.Take(), &first);

    pool.ResetHighWatermark();
    // Two instances are in use at the reset, since first was taken again, and this take makes
    // three.
    pool.Take();
    EXPECT_EQ(pool.highWatermark(), 3);
    // One return leaves two in use, and the single take after the reset brings the mark back to 3.
    // The mark therefore measures instances in use, not takes since the reset.
    second.Return();
    pool.ResetHighWatermark();
    pool.Take();
    EXPECT_EQ(pool.highWatermark(), 3) << "three in use again";

    const auto* counter = first.assetSceneObject()->FindComponent<ResetCounter>();
    // This instance was taken at the start and again after its return. The later takes got other
    // instances, so the counts stay at 2 and 1.
    EXPECT_EQ(counter->m_Taken, 2);
    EXPECT_EQ(counter->m_Returned, 1);
}

TEST_F(AssetPoolTest, ShrinksNewestFirstAndNeverDestroysATakenInstance) {
    AssetPool pool = MakePool(3);
    Fill(pool);
    // References are kept to the objects themselves, so that the test can tell when each is
    // destroyed after the pool has dropped it.
    Ref<SceneObject> id1(pool.allAssets()[1]->assetSceneObject());
    Ref<SceneObject> id2(pool.allAssets()[2]->assetSceneObject());
    pool.targetInstanceCount(1);
    EXPECT_EQ(pool.UpdateInstanceStepsRemaining(), 2);
    EXPECT_TRUE(pool.UpdateInstanceCountNextStep());
    world.Step();
    EXPECT_FALSE(id2) << "id 2 goes first";
    EXPECT_TRUE(id1);
    EXPECT_FALSE(pool.UpdateInstanceCountNextStep());
    world.Step();
    EXPECT_FALSE(id1);
    EXPECT_EQ(pool.actualInstances(), 1);
    EXPECT_EQ(pool.freeInstances(), 1);

    AssetToken& held = pool.Take();
    pool.targetInstanceCount(0);
    // False here means that the step is blocked, not that the target is reached: the pool still
    // has one instance against a target of 0. A loop such as Fill therefore stops instead of
    // spinning until the instance comes back.
    EXPECT_FALSE(pool.UpdateInstanceCountNextStep()) << "the newest instance is in use";
    world.Step();
    EXPECT_TRUE(held.asset());
    EXPECT_EQ(pool.actualInstances(), 1);
    held.Return();
    // Once the instance is back, this call removes it and answers false because nothing is left to
    // do.
    EXPECT_FALSE(pool.UpdateInstanceCountNextStep());
    EXPECT_EQ(pool.actualInstances(), 0);
}

TEST_F(AssetPoolTest, ExhaustionNamesTheCountsAndLostInstances) {
    AssetPool pool = MakePool(5);
    Fill(pool);
    for (int i = 0; i < 5; ++i) pool.Take();
    try {
        pool.Take();
        FAIL() << "an empty pool throws";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Asset Pool: Coin exhausted all 5 instances. Build larger pools or return some earlier.");
    }
    // Running out is reported by the exception alone; errors are logged only when instances are
    // found to be lost.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Destroying a taken instance behind the pool's back changes the next failure: the exception
    // counts the lost instance, and the log names its number.
    SceneObject::DestroyImmediate(pool.allAssets()[3]->assetSceneObject());
    try {
        pool.Take();
        FAIL() << "an empty pool throws";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Asset Pool: Coin exhausted all 5 instances. 1 Assets are being destroyed instead of being "
                     "returned to the pool which is very bad!");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TrackBuilder] AssetPool:Coin has 1 missing asset instance(s). Assets from pools should "
                             "NEVER be destroyed manually"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Instance 3 Taken At: "));
    EXPECT_EQ(pool.actualInstances(), 5) << "a lost instance is reported, never replaced";
}

TEST_F(AssetPoolTest, DebugSwitchRecordsWhereAnInstanceWasTaken) {
    AssetPool pool = MakePool(1);
    Fill(pool);
    // The switch must be on before the take, because the place is recorded at that moment and
    // cannot be found out later.
    pool.debugLostAssets = true;
    AssetToken& token = pool.Take();
    // Only the file name and the opening bracket are matched, so edits that shift the code do not
    // break the test.
    EXPECT_NE(token.debugTakenStackTrace().find("AssetPoolTest.cpp("), std::string::npos);
    SceneObject::DestroyImmediate(token.assetSceneObject());
    EXPECT_EQ(pool.CheckForLostAssets(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetPoolTest.cpp("));
}

TEST_F(AssetPoolTest, AComponentReferenceGivesTheCopysComponent) {
    auto& reference = *m_Reference->GetComponent<ResetCounter>();
    // The reference is a component here, not an object, and the pool has no parent transform. The
    // token must hand out the component on the copy, never the one on the reference.
    AssetPool pool(reference, 1, {});
    Fill(pool);
    const AssetToken& token = *pool.allAssets()[0];
    auto* asset = token.GetAsset<ResetCounter>();
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset, &reference);
    EXPECT_EQ(&asset->GetSceneObject(), token.assetSceneObject());
    EXPECT_EQ(token.assetSceneObject()->GetName(), "Coin 0000");
    EXPECT_EQ(token.GetCachedComponent<ResetCounter>(), asset);
    // Asking for a type other than the referenced one throws instead of returning null, even
    // though the object has a transform.
    EXPECT_THROW(token.GetAsset<engine::Transform>(), std::bad_cast);
}

TEST(AssetTokenCounter, InstancesOutsideAPoolShareOneCounterPerWorld) {
    {
        test::TestWorld world;
        Ref<SceneObject> reference = SceneObject::Create("Coin");
        // Without a pool and with an id of -1, the number in the name comes from a shared counter.
        // The token itself keeps -1 as its instance.
        auto first = AssetToken::InstantiateFromReference(nullptr, *reference, -1);
        auto second = AssetToken::InstantiateFromReference(nullptr, *reference, -1);
        EXPECT_EQ(first->assetSceneObject()->GetName(), "Coin 0000");
        EXPECT_EQ(second->assetSceneObject()->GetName(), "Coin 0001");
        EXPECT_EQ(second->instance(), -1);
        EXPECT_EQ(AssetToken::globalInstances(), 2);
    }
    // The first world ended with the block above, and a new world starts counting from 0 again.
    test::TestWorld next;
    EXPECT_EQ(AssetToken::globalInstances(), 0);
}

TEST_F(AssetPoolTest, DestroyEmptiesThePoolAndKeepsTheHolder) {
    AssetPool pool = MakePool(2);
    Fill(pool);
    Ref<SceneObject> instance(pool.allAssets()[0]->assetSceneObject());
    // The pool's instances go, but the holder was passed in by the caller and stays.
    pool.Destroy();
    world.Step();
    EXPECT_EQ(pool.actualInstances(), 0);
    EXPECT_EQ(pool.freeInstances(), 0);
    EXPECT_FALSE(instance);
    EXPECT_TRUE(m_Holder);
}

}  // namespace
