/*
 * Draws mystery box prizes by weight, grants them, and rebuilds the Mini table from stored or
 * shipped settings. A draw picks a category, then a prize within it, and returns the table's own
 * record with the awarded quantity written in; granting reads that same record. One table of prize
 * kinds links an id to its stored count and its model, and settings, grants and models all go
 * through it. Weights are scaled once at start, in place.
 */
#include "meta/mysterybox/MysteryBoxManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/session/NetworkInitialiser.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/metrics/MetricsManager.h"
#include "core/save/SaveStore.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/World.h"
#include "meta/mysterybox/MysteryBoxRewardsPage.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE_ENUM(MysteryBoxManager::EMysteryBoxType, Standard, Mini, Super, Gift);

DESCRIBE(MysteryBoxManager, engine::Component) {
    FIELD(mysteryBoxPrizes);
    FIELD(mysteryBoxLite);
    FIELD(superMysteryBox);
    FIELD(giftMysteryBox);
    METHOD(RewardDailyVideoAd);
    METHOD(UpdateRewardBox);
}

namespace {

// The views point at string literals and a static constant, so an entry owns no text.
struct PrizeKind {
    std::string_view id;
    std::string_view key;  ///< the stored count it adds to; empty for tokens
    std::string_view model;
};

// An id missing here is refused in box settings, grants nothing and has no model. Coins and the
// jackpot add to the same count and differ in their model.
constexpr std::array<PrizeKind, 7> kPrizeKinds = {{
    {"MysteryBox_Coin", "Currency_Coins", "MysteryBox/LootBag"},
    {"MysteryBox_Jackpot", "Currency_Coins", "MysteryBox/JackPot"},
    {"MysteryBox_Gem", "Currency_Gems", "MysteryBox/Gems"},
    {"MysteryBox_Board", "Boost_Skateboard", "MysteryBox/skateboard"},
    {"MysteryBox_StartBoost", "Boost_BoostStart", "MysteryBox/Boost"},
    {"MysteryBox_ScoreBoost", "Boost_ScoreBoost", "MysteryBox/Multiplier"},
    {MysteryBoxManager::kTokenPrize, "", "MysteryBox/CharacterToken"},
}};
constexpr std::string_view kTemplateExtension = ".json";
constexpr std::string_view kShippedSettings = "/PreCached_LuckyDice";
constexpr std::string_view kShippedTimestamp = "/PreCached_LuckyDiceTimestamp";
constexpr std::string_view kGemsKey = "Currency_Gems";

// The result points into the constant table, so it stays valid for good; null means an unknown id.
const PrizeKind* FindKind(std::string_view id) {
    for (const PrizeKind& kind : kPrizeKinds) {
        if (kind.id == id) return &kind;
    }
    return nullptr;
}

using BoxSettings = TamNetClient::Rumblerun2::MysteryBox::MysteryBoxResponse;
using BoxPrize = TamNetClient::Rumblerun2::MysteryBox::MysteryBoxPrize;

/// Whether the box can give `prize` as the server sent it: a kind the game knows, a quantity range that holds no
/// debt, and a share of the draws above none (a prize of no share is never drawn). A server that lies must not take
/// coins from the player through the box, nor leave it with nothing to open.
bool CanBeGiven(const BoxPrize* prize) {
    if (!prize) return false;
    const std::string name = prize->prizeName.value_or("");
    const bool known = FindKind(name) != nullptr;
    // A range of 0 to 0 passes; a negative minimum or a maximum below the minimum does not.
    const bool quantities = prize->quantityMin >= 0 && prize->quantityMax >= prize->quantityMin;
    // Infinity is above zero too, so it needs its own check: dividing by a sum that holds it would
    // ruin the other shares.
    const bool share = std::isfinite(prize->probability) && prize->probability > 0;
    if (!known || !quantities || !share) {
        engine::Log::Warning("[MysteryBox] Leaving out the prize {} ({} to {}, share {}): it cannot be given", name,
                             prize->quantityMin, prize->quantityMax, prize->probability);
    }
    return known && quantities && share;
}

std::shared_ptr<engine::TextAsset> LoadShipped(std::string_view name) {
    // The names begin with a slash, so the build type becomes the folder.
    const std::string path = std::string(Network::NetworkInitialiser::ClientBuildType()) + std::string(name);
    return engine::World::Get().GetResources().Load<engine::TextAsset>(path);
}

int64_t ParseTimestamp(const std::shared_ptr<engine::TextAsset>& asset) {
    if (!asset) return 0;
    std::string_view text = asset->Text();
    // from_chars does not skip leading blanks or a quote, so they are taken off first. It stops at
    // the first character that is no digit, so "1700" in quotes gives 1700. Text without a number
    // leaves 0, the same as a missing asset, and 0 is not newer than a stored stamp of 0 or more.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '"')) {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void MysteryBoxManager::OnStarted() {
    for (MysteryBoxPrizeDistribution* table : {&mysteryBoxPrizes, &mysteryBoxLite, &superMysteryBox, &giftMysteryBox}) {
        NormaliseProbabilities(*table);
    }
}

MysteryBoxPrizeDistribution* MysteryBoxManager::GetPrizesFromEnum(EMysteryBoxType type) {
    switch (type) {
        case EMysteryBoxType::Standard:
            return &mysteryBoxPrizes;
        case EMysteryBoxType::Mini:
            return &mysteryBoxLite;
        case EMysteryBoxType::Super:
            return &superMysteryBox;
        case EMysteryBoxType::Gift:
            return &giftMysteryBox;
    }
    // Reached when the value is none of the four listed types, for example one cast from a number.
    return nullptr;
}

// Weights 2 and 6 add up to 8 and become 0.25 and 0.75. Prizes are scaled within their own
// category, so their shares say nothing about other categories. The records are changed in place,
// and null entries are passed over.
void MysteryBoxManager::NormaliseProbabilities(MysteryBoxPrizeDistribution& table) {
    float categorySum = 0;
    for (const auto& category : table.m_rarities) {
        if (!category) continue;
        categorySum += category->probability;
        float prizeSum = 0;
        for (const auto& prize : category->prizes) {
            if (prize) prizeSum += prize->probability;
        }
        // A sum of 0 is skipped to avoid dividing by zero; a sum of 1 needs no scaling.
        if (prizeSum == 1.0f || prizeSum == 0) continue;
        for (const auto& prize : category->prizes) {
            if (prize) prize->probability /= prizeSum;
        }
    }
    if (categorySum == 1.0f || categorySum == 0) return;
    for (const auto& category : table.m_rarities) {
        if (category) category->probability /= categorySum;
    }
}

int32_t MysteryBoxManager::SelectCategory(const MysteryBoxPrizeDistribution& table) {
    std::vector<float> weights;
    weights.reserve(table.m_rarities.size());
    float sum = 0;
    for (const auto& category : table.m_rarities) {
        // An ignored or null category still takes a place with weight 0, so positions in `weights`
        // match those in the table.
        const float weight = category && !category->ShouldBeIgnored() ? category->probability : 0;
        weights.push_back(weight);
        sum += weight;
    }
    // The draw runs up to the sum of the usable weights, not to 1, because ignored categories
    // leave a gap. With weights 0, 0.3 and 0.2 the sum is 0.5; a draw of 0.4 passes 0.3 and lands
    // on index 2.
    const float drawn = engine::Random::Global().Range(0.0f, sum);
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Without this, a draw of exactly 0 would pick a category of weight 0.
        if (weights[i] == 0) continue;
        running += weights[i];
        if (running >= drawn) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t MysteryBoxManager::CurrentTokens() {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    // With no character manager both the count and the limit are 0, which the callers read as
    // full: tokens are drawn again and none are granted.
    return characters ? characters->GetCharacterTokens() : 0;
}

int32_t MysteryBoxManager::CurrentMaxTokens() {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    return characters ? characters->MaxTokens() : 0;
}

// Sets `categoryId` as soon as a category is chosen, even if no prize follows. The returned record
// is shared with the table, so a later draw of the same prize overwrites its `quantityAwarded`;
// use the quantity before drawing again.
MysteryBoxManager::PrizePtr MysteryBoxManager::DrawFrom(MysteryBoxPrizeDistribution& table, std::string& categoryId) {
    const int32_t index = SelectCategory(table);
    if (index < 0) return nullptr;
    const auto& category = table.m_rarities[static_cast<size_t>(index)];
    categoryId = category->m_Id;
    const float drawn = engine::Random::Global().Value();
    float running = 0;
    for (const PrizePtr& prize : category->prizes) {
        if (!prize) continue;
        // With shares 0.25 and 0.75, a draw of 0.6 passes the first and takes the second, where
        // the running total reaches 1. A draw above the total of the shares falls through to null.
        if (drawn <= running + prize->probability) {
            prize->quantityAwarded = engine::Random::Global().Range(prize->quantityMin, prize->quantityMax);
            return prize;
        }
        running += prize->probability;
    }
    return nullptr;
}

MysteryBoxManager::PrizePtr MysteryBoxManager::GenerateRandomPrize(EMysteryBoxType type) {
    MysteryBoxPrizeDistribution* table = GetPrizesFromEnum(type);
    if (!table) return nullptr;
    std::string categoryId;
    PrizePtr prize = DrawFrom(*table, categoryId);
    // Tokens past the character's limit would be lost: draw again from the Standard table until something else
    // comes up. The authored Standard table always holds prizes other than tokens.
    while (prize && prize->m_Id == kTokenPrize && CurrentTokens() >= CurrentMaxTokens()) {
        // The redraw also replaces `categoryId`, so the metrics below name the category of the
        // prize really given. An empty draw ends the loop as well.
        prize = DrawFrom(mysteryBoxPrizes, categoryId);
    }
    if (!prize) return nullptr;
    const MetricsParams params{
        {"Category", categoryId}, {"Prize", prize->m_Id}, {"Quantity", std::to_string(prize->quantityAwarded)}};
    MetricsManager::LogEvent("GamePlay", "MysteryBoxPrize", &params);
    return prize;
}

void MysteryBoxManager::RewardPlayerForPrize(const PrizePtr& prize) {
    if (prize) {
        if (prize->m_Id == kTokenPrize) {
            const int32_t room = CurrentMaxTokens() - CurrentTokens();
            // With a limit of 50 and 48 held, an award of 5 adds 2. When no room is left the
            // amount is 0 or less and the check below grants nothing.
            const int32_t amount = std::min(prize->quantityAwarded, room);
            if (VrokController* player = VrokController::Instance().Get(); player && amount > 0) {
                player->AddTokens(amount, true);
            }
        } else if (const PrizeKind* kind = FindKind(prize->m_Id)) {
            if (User* user = User::Instance().Get()) user->AddToBalance(kind->key, prize->quantityAwarded);
        }
    }
    // The counters on screen are refreshed even when there was no prize.
    if (UI* ui = UI::Instance().Get()) ui->UpdateValues();
}

void MysteryBoxManager::RewardDailyVideoAd() {
    VrokAdverts* adverts = VrokAdverts::Instance().Get();
    // Without the advert service the count is 0, which leads to a Mini box.
    const int32_t videosToday = adverts ? adverts->GetVideosViewedToday() : 0;
    // Counts of 0 to 3 open a Mini box; from 4 on the gems below are paid.
    if (videosToday < kMiniBoxVideosPerDay) {
        if (MysteryBoxRewardsPage* page = MysteryBoxRewardsPage::Instance().Get()) {
            // The type has to be in place before the menu is shown.
            MysteryBoxRewardsPage::requestedType() = EMysteryBoxType::Mini;
            page->ShowMenu();
        }
        return;
    }
    const GameController* controller = GameController::Instance().Get();
    const int32_t gems = controller ? controller->dailyVideoGemRewards : 2;
    User* user = User::Instance().Get();
    if (!user) return;
    user->SetSetting(kRewardBoxViewsKey, 0);
    user->AddToBalance(kGemsKey, gems);
    Message* message = Message::Instance().Get();
    LocalisationManager* localisation = LocalisationManager::Instance().Get();
    // The gems are already in the balance here, so a missing message box costs the player just the
    // notice.
    if (!message || !localisation) return;
    message->DisplaySimpleMessage(localisation->GetLocalisation("Congratulations"),
                                  localisation->FormatLocalisation("VideoRewardComplete", gems), {});
}

void MysteryBoxManager::UpdateRewardBox() {
    int64_t storedStamp = 0;
    const bool hasStamp = SaveStore::Get(kSettingsTimestampKey, storedStamp);
    const int64_t shippedStamp = ParseTimestamp(LoadShipped(kShippedTimestamp));

    std::string settings;
    // A shipped stamp of 200 beats a stored 150; equal stamps keep the stored settings.
    if (!hasStamp || shippedStamp > storedStamp) {
        if (const std::shared_ptr<engine::TextAsset> shipped = LoadShipped(kShippedSettings)) {
            settings = shipped->Text();
            if (User* user = User::Instance().Get()) {
                // Settings and stamp are saved together, so the next call finds this stamp and
                // reads the stored copy until a newer one ships. Without a user the shipped text
                // still serves this call.
                user->SetSetting(kSettingsKey, settings);
                user->SetSetting(kSettingsTimestampKey, shippedStamp);
            }
        } else {
            engine::Log::Error("Unable to load precache for lucky dice.");
        }
    } else {
        SaveStore::Get(kSettingsKey, settings);
    }
    if (settings.empty()) return;

    std::shared_ptr<BoxSettings> reply;
    if (const std::optional<engine::Json> parsed = engine::Json::Parse(settings)) {
        try {
            // The cast gives null for a reply of another type, which then counts as unreadable,
            // like text that does not parse.
            reply = std::dynamic_pointer_cast<BoxSettings>(TamNetClient::TamNetClientTools::ConvertObject(*parsed));
        } catch (const std::exception& error) {
            engine::Log::Warning("[MysteryBox] The stored box settings do not read: {}", error.what());
        }
    }
    // Settings that do not read count as none: the Mini table stays as it was.
    if (!reply) return;
    // The new table has a single category, so its weight of 1 is already the whole.
    auto category = std::make_shared<MysteryBoxPrizeDistribution::Rarities>();
    category->probability = 1;
    if (reply->IsEnabled && reply->PrizeList) {
        for (const auto& entry : *reply->PrizeList) {
            if (!CanBeGiven(entry.get())) continue;
            auto prize = std::make_shared<Prize>();
            prize->m_Id = entry->prizeName.value_or("");
            prize->probability = static_cast<float>(entry->probability);
            prize->quantityMin = entry->quantityMin;
            prize->quantityMax = entry->quantityMax;
            prize->m_rewardModel = ModelFromID(prize->m_Id);
            category->prizes.push_back(std::move(prize));
        }
    }
    // A box that is on but holds nothing to give is as unreadable as no settings.
    if (reply->IsEnabled && category->prizes.empty()) {
        engine::Log::Warning(
            "[MysteryBox] The box settings hold no prize that can be given: the prizes stay as they were");
        return;
    }
    // Nothing in the manager changes before this point, so each early return above leaves the
    // flag, the maximum and the Mini table as they were.
    RewardBoxEnabled = reply->IsEnabled;
    m_RewardBoxMax = reply->MaxAdViews;
    // Prizes already handed out survive the clearing, since their holders share ownership.
    mysteryBoxLite.m_rarities.clear();
    mysteryBoxLite.m_rarities.push_back(std::move(category));
}

engine::Ref<engine::SceneObject> MysteryBoxManager::ModelFromID(std::string_view id) {
    const PrizeKind* kind = FindKind(id);
    if (!kind) {
        engine::Log::Error("Could not find mesh for id {0}", id);
        return {};
    }
    // For the gem prize this loads "MysteryBox/Gems.json".
    return engine::World::Get().GetResources().LoadTemplate(fmt::format("{}{}", kind->model, kTemplateExtension));
}

}  // namespace game
