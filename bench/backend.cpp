// Reading the store catalogue, which the game does at start-up from the stored or shipped copy (budget: 10 ms
// for 300 items).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/store/StoreMessages.h"
#include "backend/wire/TamNetClientTools.h"
#include "engine/json/Json.h"

using namespace game::TamNetClient;

namespace {

// Six fronts of 50 items make the 300 items for which the budget is given. A change to either
// number also changes what the millisecond figures mean.
constexpr int kFronts = 6;
constexpr int kItemsPerFront = 50;

// The text comes from the message classes' own Serialise, so it follows a change to their fields
// without a stored sample to keep in step.
std::string CatalogueText() {
    Store::Core::GetStoreFrontsResponse catalogue;
    // The list is optional and starts out unset. It has to be emplaced before the push_back below,
    // as does each front's Items.
    catalogue.StoreFronts.emplace();
    for (int f = 0; f < kFronts; ++f) {
        auto front = std::make_shared<Store::Core::StoreFront>();
        front->StoreFrontId = f;
        front->Name = "Front" + std::to_string(f);
        front->Items.emplace();
        for (int i = 0; i < kItemsPerFront; ++i) {
            auto item = std::make_shared<Store::Core::StoreItem>();
            // Ids run on across the fronts: front 2, item 7 gets 2 * 50 + 7 = 107. Ids and names
            // therefore stay unique over the whole catalogue, from 0 to 299.
            item->ItemId = f * kItemsPerFront + i;
            item->Name = "Item_" + std::to_string(item->ItemId);
            item->ItemEnabled = true;
            auto coins = std::make_shared<Rumblerun2::StoreItems::CoinPackage>();
            coins->Coins = 1000 + i;
            auto gems = std::make_shared<Rumblerun2::StoreItems::GemPackage>();
            gems->Gems = 5;
            // Costs and rewards each hold two different concrete types behind a base reference, so
            // every item exercises polymorphic lists.
            item->Costs = std::vector<WireRef<Store::Core::StoreCostPackage>>{coins, gems};
            auto upgrade = std::make_shared<Rumblerun2::StoreItems::MagnetUpgrade>();
            upgrade->Level = i % 6;
            auto reference = std::make_shared<Rumblerun2::StoreItems::ItemReferenceReward>();
            reference->ItemRef = "Item_0";
            reference->StoreRef = "Gear";
            item->Rewards = std::vector<WireRef<Store::Core::StoreRewardPackage>>{upgrade, reference};
            item->MetaTag = "Bundle";
            front->Items->push_back(std::move(item));
        }
        catalogue.StoreFronts->push_back(std::move(front));
    }
    return catalogue.Serialise();
}

void ReadCatalogue(benchmark::State& state) {
    // Built once outside the loop. A pass covers parsing, converting and also freeing both
    // results, which go out of scope at its end.
    const std::string text = CatalogueText();
    for (auto _ : state) {
        std::optional<engine::Json> parsed = engine::Json::Parse(text);
        WireRef<TamNetObject> catalogue = TamNetClientTools::ConvertObject(*parsed);
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["items"] = kFronts * kItemsPerFront;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadCatalogue)->Unit(benchmark::kMillisecond);

void WriteCatalogue(benchmark::State& state) {
    const std::string text = CatalogueText();
    // The message is read back from text, so the loop writes the object graph that ConvertObject
    // makes.
    WireRef<TamNetObject> catalogue = TamNetClientTools::ConvertObject(*engine::Json::Parse(text));
    for (auto _ : state) benchmark::DoNotOptimize(catalogue->Serialise());
}
BENCHMARK(WriteCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
