/*
 * Supplies the shared setting for daily event tests: a world with a fixed wall clock, a user, a
 * stocked catalogue and a character manager. Make builds bulletins of a given type whose times are
 * relative to the fixed moment, and Set builds the item lists they refer to. Tests pass the
 * results to the code under test or serialise them into the user's settings.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/bulletins/GameBulletins.h"
#include "core/save/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/FixedWallClock.h"
#include "run/characters/CharacterManager.h"
#include "store/StoreCatalogue.h"
#include "store/core/StoreManager.h"
#include "support/TestWorld.h"

namespace test {

/// A save store, a character manager and a catalogue with the three characters and some outfits, the bonus
/// character owned, at noon on Tuesday 5 January 2027 UTC.
struct DailyEventFixture {
    using Bulletins = game::TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin;

    // Must name the same moment as the date the constructor gives the wall clock, because Make
    // counts its timestamps from here.
    static constexpr int64_t kNowMillis = 1'799'150'400'000;  // 2027-01-05 12:00 UTC
    static constexpr int64_t kHour = 3'600'000;

    DailyEventFixture() {
        world->SetWallClock(
            std::make_unique<engine::FixedWallClock>(engine::DateTime(2027, 1, 5, 12).Ticks(), world.Clock()));
        user = &world.Make<game::User>("Store");
        store = &world.Make<game::StoreManager>("Catalogue");
        characters = &world.Make<game::CharacterManager>("Characters");
        using namespace catalogue;
        // The gear differs in ways that matter to offers: prices in coins, gems and tokens, one
        // outfit without a price, one tagged Hidden, and one item with no character tag.
        store->InitStore(std::vector<FrontPtr>{
            Front("Character", {Item(490, "Character00", Gems(10), {Tag("Vrok")}),
                                Item(491, "Character01", Gems(10), {Tag("Ferraz")}),
                                Item(492, "Character02", Gems(10), {Tag("Monkey")})}),
            Front(
                "Gear",
                {Item(10, "Vrok_Varsity", Coins(1000), {Tag("Vrok")}),
                 Item(11, "Ferraz_Aviator", Gems(40), {Tag("Ferraz")}),
                 Item(12, "Monkey_Armour", Coins(800), {Tag("Monkey")}), Item(13, "Vrok_Free", nullptr, {Tag("Vrok")}),
                 Item(14, "Vrok_Secret", Coins(500), {Tag("Vrok"), Tag("Hidden")}),
                 Item(15, "Plain", Coins(100), {CoinReward(1)}), Item(16, "Vrok_Tokens", Tokens(5), {Tag("Vrok")})}),
        });
        // Comes after InitStore, which brings in item 490, the character tagged Vrok.
        user->Purchase(490);
        world.Step();
    }

    // The event begins an hour before the fixed noon. The default of 4 runs from 11:00 to 16:00; a
    // negative hoursLeft gives one that is already over, so -1 ends at 11:00 and -2 at 10:00.
    template <class T>
    std::shared_ptr<T> Make(std::string identifier, int64_t hoursLeft = 4) {
        auto bulletin = std::make_shared<T>();
        bulletin->Identifier = std::move(identifier);
        bulletin->StartTimestamp = kNowMillis - kHour;
        bulletin->EndTimestamp = kNowMillis + hoursLeft * kHour;
        bulletin->EventDay = 2;
        return bulletin;
    }

    static std::shared_ptr<game::TamNetClient::Rumblerun2::DailyEventBulletins::ItemSet> Set(std::vector<int32_t> ids) {
        auto set = std::make_shared<game::TamNetClient::Rumblerun2::DailyEventBulletins::ItemSet>();
        set->itemIds = std::move(ids);
        return set;
    }

    TestWorld world;
    game::User* user = nullptr;
    game::StoreManager* store = nullptr;
    game::CharacterManager* characters = nullptr;
};

}  // namespace test
