/*
 * Exercises pickup rationing at three points: the manager that decides whether a candidate kind
 * may stand at a slot, the track view that asks for that decision and holds the resulting model,
 * and the slot data that announces its pool needs. Manager tests build a Rationing and call
 * SelectAndPlaceInTrack with a distance ahead, candidate model paths and a flag to ignore the
 * global interval; the answer is an index into those paths or kUseFallbackPickup. A successful
 * call also books the placement, so the order of calls within a test matters. View tests go
 * through BoundSlot, which binds a view to a built piece with a fake pool.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/save/SaveStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "run/pickups/ePickups.h"
#include "spline/pool/AssetToken.h"
#include "support/TestWorld.h"
#include "track/piece/StaticTrack.h"
#include "track/piece/TrackPieceFixture.h"
#include "trackobjects/base/FakeThemedPool.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"
#include "trackobjects/placeholder/PlaceholderPickupTrackView.h"

namespace {

using game::ePickups;
using game::PlaceholderPickupMgr;

// The model path has to match the candidate string passed to SelectAndPlaceInTrack, because that
// is how a slot's candidates are tied to a kind.
PlaceholderPickupMgr::PickupData Box(int32_t maxInterval = 100) {
    PlaceholderPickupMgr::PickupData box;
    box.identifier = "Box";
    box.type = ePickups::MysteryBox;
    box.modelPath = "Box.template";
    box.maxInterval = maxInterval;
    return box;
}

// The rationing with the player at run distance 0.
struct Rationing {
    test::TestWorld world;
    PlaceholderPickupMgr* manager = nullptr;

    explicit Rationing(const std::vector<PlaceholderPickupMgr::PickupData>& records, float globalMinimum = 0) {
        manager = &world.Make<PlaceholderPickupMgr>("PlaceholderPickupMgr");
        PlaceholderPickupMgr::Data settings;
        settings.globalMinimumPickupInterval = globalMinimum;
        manager->Initialise(settings, records);
    }
    // Hands out the live entry rather than a copy, so a test can set counters that the next
    // selection will see.
    PlaceholderPickupMgr::Pickup& Kind(size_t i = 0) { return *manager->pickupList().at(i); }
};

TEST(PlaceholderPickupMgr, AFreshKindStartsHalfWayIntoItsInterval) {
    Rationing rationing({Box(100)});
    // Half of the 100 m interval counts as already run.
    EXPECT_EQ(rationing.Kind().intervalDistance, 50);
    // 40 m ahead plus the 50 m already run fall short of 100 m; 60 m ahead reach it.
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(40, {"Box.template"}, false),
              PlaceholderPickupMgr::kUseFallbackPickup);
    // No record has the path "Other.template", so it is passed over. The result is the position in
    // the candidate list, here 1, and not the position of the record, which is 0.
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(60, {"Other.template", "Box.template"}, false), 1);
    // The placement is booked: the kind's interval and the global interval restart at the slot.
    EXPECT_EQ(rationing.Kind().intervalDistance, -60);
    EXPECT_EQ(rationing.manager->globalPickupInterval(), -60);
    // The new count gives -60 + 100 = 40 m, short of the 100 m interval. The next slot that could
    // take a Box lies 160 m ahead.
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(100, {"Box.template"}, false),
              PlaceholderPickupMgr::kUseFallbackPickup);
}

// Each case bends a kind that is otherwise eligible, as the plain case shows, so a refusal points
// to the rule named in the case.
TEST(PlaceholderPickupMgr, EligibilityRules) {
    struct Case {
        const char* name;
        // Called twice: with a null kind before the manager exists, to shape the record, and again
        // with the live kind, to set its counters. A lambda must therefore check the second
        // argument before using it.
        void (*setUp)(PlaceholderPickupMgr::PickupData&, PlaceholderPickupMgr::Pickup*);
        bool ignoreGlobal;
        bool eligible;
    };
    const Case cases[] = {
        {"plain", [](auto&, auto*) {}, false, true},
        {"before its minimum distance", [](auto& d, auto*) { d.minDistance = 1000; }, false, false},
        {"run cap reached",
         [](auto& d, auto* k) {
             // A count equal to the cap already bars the kind: 1 of 1 here, and 2 of 2 in the day
             // case.
             d.maxPickupsPerRun = 1;
             if (k) k->pickupsThisRun = 1;
         },
         false, false},
        {"day cap reached",
         [](auto& d, auto* k) {
             d.maxPickupsPerDay = 2;
             if (k) k->pickupsToday = 2;
         },
         false, false},
        {"no appearances left",
         [](auto&, auto* k) {
             if (k) k->appearancesRemaining = 0;
         },
         false, false},
        {"global interval not yet run", [](auto& d, auto*) { d.maxInterval = 0; }, false, false},
        {"global interval ignored", [](auto& d, auto*) { d.maxInterval = 0; }, true, true},
        {"letters need the daily word", [](auto& d, auto*) { d.type = ePickups::LetterPickup; }, false, false},
        {"gift dice need a social login", [](auto& d, auto*) { d.type = ePickups::GiftDice; }, false, false},
    };
    for (const Case& c : cases) {
        // An interval of 0 is met at any distance, which keeps the kind's own spacing from
        // refusing a case meant for another rule.
        PlaceholderPickupMgr::PickupData record = Box(0);
        c.setUp(record, nullptr);
        // The global minimum applies only to the case that asks for it.
        const bool globalCase = std::string(c.name).find("global") != std::string::npos;
        // The word "global" in a case's name switches on the 50 m minimum, so renaming a case can
        // change what it tests. The refusal expected at 500 m shows that the distance to the slot
        // alone does not satisfy this minimum, unlike a kind's own interval.
        Rationing rationing({record}, globalCase ? 50.0f : 0.0f);
        c.setUp(record, &rationing.Kind());
        // With a single candidate, index 0 is the only success. The 500 m also lies below the 1000
        // m of the minimum distance case, which is why that one is refused.
        EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(500, {"Box.template"}, c.ignoreGlobal) == 0, c.eligible)
            << c.name;
    }
}

TEST(PlaceholderPickupMgr, AppearancesPerRunAreDrawnFromMinToMaxExclusive) {
    PlaceholderPickupMgr::PickupData record = Box(0);
    record.appearancesPerRunMin = 1;
    record.appearancesPerRunMax = 3;
    Rationing rationing({record});
    std::set<int32_t> drawn;
    // If both values are equally likely, 64 draws miss one of them with a chance of 2 in 2^64, so
    // the exact set can be compared.
    for (int i = 0; i < 64; ++i) {
        rationing.manager->ResetRun();
        drawn.insert(rationing.Kind().appearancesRemaining);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 2}));

    // Each placement uses one up.
    rationing.Kind().appearancesRemaining = 1;
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(500, {"Box.template"}, true), 0);
    // The first placement left the interval at -500, and -500 + 900 = 400 meets the interval of 0.
    // With the global interval ignored, the used-up appearance is what refuses this slot.
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(900, {"Box.template"}, true),
              PlaceholderPickupMgr::kUseFallbackPickup);
}

TEST(PlaceholderPickupMgr, CollectionsCountAndPauseTheInterval) {
    PlaceholderPickupMgr::PickupData record = Box(0);
    record.isIntervalPausedWhenPickupActive = true;
    Rationing rationing({record});
    PlaceholderPickupMgr::Pickup& box = rationing.Kind();
    // Turning the state on is what counts a collection, for the run and for the day. Placing a
    // pickup does not stand in for it.
    box.OnStateChange(true);
    EXPECT_EQ(box.pickupsThisRun, 1);
    EXPECT_EQ(box.pickupsToday, 1);
    EXPECT_TRUE(box.IsPaused());
    // The interval of 0 and the ignored global interval would let this through, so the refusal
    // comes from the pause.
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(500, {"Box.template"}, true),
              PlaceholderPickupMgr::kUseFallbackPickup);
    box.OnStateChange(false);
    EXPECT_FALSE(box.IsPaused());
    EXPECT_EQ(rationing.manager->SelectAndPlaceInTrack(500, {"Box.template"}, true), 0);
}

// The store keeps the day under one key and each kind's counters under a second key that ends in
// its identifier. The day decides on loading whether the stored daily count still holds.
TEST(PlaceholderPickupMgr, CountersSurviveASaveAndANewDayClearsThem) {
    int32_t today = 0;
    {
        Rationing rationing({Box(100)});
        today = rationing.manager->GetDayNow();
        // The save drops the fraction instead of rounding, so 72.9 is written as 72 and not 73.
        rationing.Kind().intervalDistance = 72.9f;
        rationing.Kind().pickupsToday = 3;
        rationing.manager->Save();
        std::string day;
        std::string box;
        ASSERT_TRUE(game::SaveStore::Get("PickupData", day));
        ASSERT_TRUE(game::SaveStore::Get("PickupData:Box", box));
        EXPECT_EQ(day, "{\"pickupDay\":\"" + std::to_string(today) + "\"}");
        EXPECT_EQ(box, "{\"interval\":72,\"pickupsToday\":3}");

        struct Case {
            // Raw JSON text, with its own quotes where the day is a string, because it is pasted
            // into the object unchanged.
            std::string stored;
            int32_t pickupsToday;
        };
        // Today, quoted or not, keeps the count; an earlier day clears it; an unreadable day counts as missing.
        for (const Case& c : {Case{"\"" + std::to_string(today) + "\"", 3}, Case{std::to_string(today), 3},
                              Case{"\"" + std::to_string(today - 1) + "\"", 0}, Case{"\"soon\"", 3}}) {
            // Only the day is replaced. The Box entry written by Save still holds interval 72 and
            // count 3, which is what Load reads in each case.
            game::SaveStore::Set("PickupData", "{\"pickupDay\":" + c.stored + "}");
            rationing.manager->Load();
            EXPECT_EQ(rationing.Kind().intervalDistance, 72) << c.stored;
            EXPECT_EQ(rationing.Kind().pickupsToday, c.pickupsToday) << c.stored;
            // The earlier-day case leaves 0 behind, so the count is put back to give the next case
            // the same start.
            rationing.Kind().pickupsToday = 3;
        }
    }
}

// A placeholder slot on a straight 40 m piece at 20 m.
struct BoundSlot {
    test::TestWorld world;
    test::FakeThemedPool pool;
    PlaceholderPickupMgr* manager = nullptr;
    game::PlaceholderPickupData* data = nullptr;
    game::PlaceholderPickupTrackView* view = nullptr;

    // The view is never handed the manager and finds it by itself, so the manager has to be made
    // and given its record before the view chooses. Both models are registered in the pool first,
    // since either may be asked for.
    explicit BoundSlot(int32_t maxInterval) {
        game::StaticTrack& piece = test::MakeBuiltPiece(test::MakeStraightRef());
        for (const char* path : {"Box.template", "Fallback.template"}) {
            pool.Register(path, *engine::SceneObject::Create(path));
        }
        manager = &world.Make<PlaceholderPickupMgr>("PlaceholderPickupMgr");
        manager->Initialise({}, {Box(maxInterval)});
        data = &world.Make<game::PlaceholderPickupData>("Slot");
        data->splineName("Align");
        data->layerSplineDist(20);
        data->validPickupModels = {"Box.template"};
        data->fallbackPickupModel = "Fallback.template";
        view = &world.Make<game::PlaceholderPickupTrackView>("View");
        view->OnAppliedToTrackV2(piece, pool, nullptr, *data, 0, std::numeric_limits<float>::max(), 1);
    }
    // An empty name stands for no model held, so a search for a path in it fails the test instead
    // of following a null token.
    std::string Shown() const {
        game::AssetToken* token = view->modelToken();
        return token != nullptr ? token->assetSceneObject()->GetName() : "";
    }
};

TEST(PlaceholderPickupTrackView, ChoosesOnceInRangeAndShowsTheChoice) {
    using EState = game::PlaceholderPickupTrackView::EState;
    BoundSlot eligible(0);
    // The slot at 20 m is 150 m from a player at -130 m. The 150 m window reaches it, but the
    // shorter selection range does not, so nothing is chosen or taken yet.
    eligible.view->UpdateAssetsInRangeV2(-130, 150, 20);  // beyond the 120 m selection range
    EXPECT_EQ(eligible.view->state(), EState::Unselected);
    EXPECT_EQ(eligible.pool.taken, 0);
    // Now the gap is 20 + 100 = 120 m, exactly the selection range, and the limit itself counts as
    // in range.
    eligible.view->UpdateAssetsInRangeV2(-100, 150, 20);
    EXPECT_EQ(eligible.view->state(), EState::PickupChosen);
    EXPECT_EQ(eligible.view->chosenPickupIdx(), 0);
    EXPECT_NE(eligible.Shown().find("Box.template"), std::string::npos);
    EXPECT_EQ(eligible.view->modelToken()->assetSceneObject()->GetTransform().GetLocalPosition(), engine::Vector3(0));

    // The kind starts at 50000 m of 100000 m, and the 120 m to the slot cannot make up the rest,
    // so the fallback is shown.
    BoundSlot tooSoon(100000);
    tooSoon.view->UpdateAssetsInRangeV2(-100, 150, 20);
    EXPECT_EQ(tooSoon.view->state(), EState::FallbackChosen);
    EXPECT_NE(tooSoon.Shown().find("Fallback.template"), std::string::npos);
    // Behind the window the model goes back; the choice stays for the binding.
    tooSoon.view->UpdateAssetsInRangeV2(30, 150, 20);
    EXPECT_EQ(tooSoon.view->modelToken(), nullptr);
    // Removal clears the choice. The model has already gone back by then, and the equal counts
    // below show that it is not returned a second time.
    tooSoon.view->OnRemovalFromTrackV2();
    EXPECT_EQ(tooSoon.view->chosenPickupIdx(), -1);
    EXPECT_EQ(tooSoon.pool.taken, tooSoon.pool.returned);
}

TEST(PlaceholderPickupData, PoolRequirementsCountEveryCandidateEntry) {
    test::TestWorld world;
    game::PlaceholderPickupData& data = world.Make<game::PlaceholderPickupData>("Slot");
    // The repeated path is deliberate: it must count twice, since each entry adds one requirement.
    // The fallback adds its own, although a slot shows a single model.
    data.validPickupModels = {"A.template", "A.template", "B.template"};
    data.fallbackPickupModel = "F.template";
    engine::OrderedMap<std::string, int32_t> counts;
    data.AddAssetPoolRequirements(counts, 150);
    EXPECT_EQ(*counts.Find("A.template"), 2);
    EXPECT_EQ(*counts.Find("B.template"), 1);
    EXPECT_EQ(*counts.Find("F.template"), 1);
    // Neither flag is set in this test, so these are the defaults of fresh slot data.
    EXPECT_FALSE(data.visibleDuringBoost());
    EXPECT_FALSE(data.destroyOnBoostEnd());
}

}  // namespace
