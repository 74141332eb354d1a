/*
 * Builds store records for tests, from costs and rewards up to items and whole fronts. Each
 * function allocates a new record, fills it and returns it as a shared pointer, with costs and
 * rewards under their base type, so that calls can be nested: packages go into Item, and items
 * into Front. The records are shared, not copied, so a test that keeps a pointer can still change
 * what a front holds.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/store/StoreMessages.h"

namespace test {

/// Builds catalogue records in a line each: `Item(7, "Magnet", Coins(500), {Upgrade<MagnetUpgrade>(2)})`.
namespace catalogue {

using namespace game::TamNetClient::Store::Core;
using namespace game::TamNetClient::Rumblerun2::StoreItems;

using Cost = std::shared_ptr<StoreCostPackage>;
using Reward = std::shared_ptr<StoreRewardPackage>;
using ItemPtr = std::shared_ptr<StoreItem>;
using FrontPtr = std::shared_ptr<StoreFront>;

inline Cost Coins(int32_t coins) {
    auto cost = std::make_shared<CoinPackage>();
    cost->Coins = coins;
    return cost;
}
inline Cost Gems(int32_t gems) {
    auto cost = std::make_shared<GemPackage>();
    cost->Gems = gems;
    return cost;
}
inline Cost Tokens(int32_t tokens) {
    auto cost = std::make_shared<TokenPackage>();
    cost->Tokens = tokens;
    return cost;
}
inline Reward CoinReward(int32_t coins) {
    auto reward = std::make_shared<CoinRewardPackage>();
    reward->Coins = coins;
    return reward;
}
inline Reward GemReward(int32_t gems) {
    auto reward = std::make_shared<GemRewardPackage>();
    reward->Gems = gems;
    return reward;
}
// T has to derive from StoreRewardPackage and have a Count field; anything else fails to compile.
template <class T>
Reward Count(int32_t count) {
    auto reward = std::make_shared<T>();
    reward->Count = count;
    return reward;
}
// Works like Count, for reward types that carry a Level.
template <class T>
Reward Upgrade(int32_t level) {
    auto reward = std::make_shared<T>();
    reward->Level = level;
    return reward;
}
inline Reward Tag(std::string tag) {
    auto reward = std::make_shared<ObjectTagRewardPackage>();
    reward->Tag = std::move(tag);
    return reward;
}
// Stores the two names as given; nothing here checks that such a front or item exists.
inline Reward Reference(std::string front, std::string item) {
    auto reward = std::make_shared<ItemReferenceReward>();
    reward->StoreRef = std::move(front);
    reward->ItemRef = std::move(item);
    return reward;
}

inline ItemPtr Item(int32_t id, std::string name, Cost cost, std::vector<Reward> rewards, bool consumable = false,
                    std::string metaTag = {}) {
    auto item = std::make_shared<StoreItem>();
    item->ItemId = id;
    item->Name = std::move(name);
    item->ItemEnabled = true;
    item->Consumable = consumable;
    // Costs is created even when there is no cost, so an item made with a null cost has an empty
    // list of costs, not a missing one. It also has to exist before the push below.
    item->Costs.emplace();
    if (cost) item->Costs->push_back(std::move(cost));
    item->Rewards = std::move(rewards);
    item->MetaTag = std::move(metaTag);
    return item;
}

inline FrontPtr Front(std::string name, std::vector<ItemPtr> items) {
    auto front = std::make_shared<StoreFront>();
    front->Name = std::move(name);
    front->Items = std::move(items);
    return front;
}

}  // namespace catalogue
}  // namespace test
