#include "backend/wire/TamNetObjectCreator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "backend/account/AccountMessages.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/challenges/ChallengeMessages.h"
#include "backend/configuration/ConfigurationMessages.h"
#include "backend/friends/FriendMessages.h"
#include "backend/leaderboards/LeaderboardMessages.h"
#include "backend/mysterybox/MysteryBoxMessages.h"
#include "backend/session/SessionMessages.h"
#include "backend/store/FlashSaleMessages.h"

namespace game::TamNetClient {

namespace {

using Factory = WireRef<TamNetObject> (*)();

struct Entry {
    std::string_view name;
    Factory make;
};

template <class T>
constexpr Entry Register() {
    return {T::kWireName, [] { return WireRef<TamNetObject>(std::make_shared<T>()); }};
}

// One explicit table: classes that registered themselves would be dropped by a static link.
constexpr auto kTable = std::to_array<Entry>({
    Register<TamNetSession>(),
    Register<TamNetError>(),
    Register<SessionAuthenticationError>(),
    Register<DownForMaintenanceError>(),
    Register<VoidResponse>(),

    Register<Session::Simple::SimpleSignInResponse>(),
    Register<Vantor::LoadBalancing::GetServerListResponse>(),

    Register<GenericConfiguration::Core::GetGenericConfigurationResponse>(),

    Register<Store::Core::GetStoreFrontsResponse>(),
    Register<Store::Core::StoreFront>(),
    Register<Store::Core::StoreItem>(),
    Register<Store::Core::StoreCostPackage>(),
    Register<Store::Core::StoreRewardPackage>(),
    Register<Store::Core::InAppPurchaseCost>(),
    Register<Store::Core::PurchaseFailed>(),
    Register<Store::Cache::GetStoreDataVersionResponse>(),
    Register<Rumblerun2::StoreItems::CoinPackage>(),
    Register<Rumblerun2::StoreItems::GemPackage>(),
    Register<Rumblerun2::StoreItems::TokenPackage>(),
    Register<Rumblerun2::StoreItems::FacebookPackage>(),
    Register<Rumblerun2::StoreItems::CoinRewardPackage>(),
    Register<Rumblerun2::StoreItems::GemRewardPackage>(),
    Register<Rumblerun2::StoreItems::GenericRewardPackage>(),
    Register<Rumblerun2::StoreItems::ObjectTagRewardPackage>(),
    Register<Rumblerun2::StoreItems::ItemReferenceReward>(),
    Register<Rumblerun2::StoreItems::BoostStartRewardPackage>(),
    Register<Rumblerun2::StoreItems::SkateboardRewardPackage>(),
    Register<Rumblerun2::StoreItems::GenericUpgrade>(),
    Register<Rumblerun2::StoreItems::BoostStartUpgrade>(),
    Register<Rumblerun2::StoreItems::CoinBagUpgrade>(),
    Register<Rumblerun2::StoreItems::CoinJumpUpgrade>(),
    Register<Rumblerun2::StoreItems::CoinMultiplerUpgrade>(),
    Register<Rumblerun2::StoreItems::DoubleJumpUpgrade>(),
    Register<Rumblerun2::StoreItems::VrokUpgrade>(),
    Register<Rumblerun2::StoreItems::InvincibilityUpgrade>(),
    Register<Rumblerun2::StoreItems::MagnetUpgrade>(),
    Register<Rumblerun2::StoreItems::RocketUpgrade>(),
    Register<Rumblerun2::StoreItems::ScoreMultiplierBooster>(),
    Register<Rumblerun2::StoreItems::ScoreMultiplierUpgrade>(),
    Register<Rumblerun2::StoreItems::SkateboardUpgrade>(),

    Register<Leaderboards::Standard::GetLeaderboardResponse>(),
    Register<Leaderboards::Standard::LeaderboardEntry>(),
    Register<Leaderboards::Ranked::GetRankedLeaderboardResponse>(),
    Register<Leaderboards::Ranked::GetRanksListResponse>(),
    Register<Leaderboards::Ranked::LeaderboardRank>(),
    Register<Leaderboards::Ranked::RankedLeaderboardNotReady>(),
    Register<Rumblerun2::LeaderboardOverride::DecoratedLeaderboardEntry>(),
    Register<Rumblerun2::LeaderboardOverride::FriendRunCounter>(),
    Register<Rumblerun2::LeaderboardOverride::GetFriendRaceCountsResponse>(),
    Register<Rumblerun2::LeaderboardOverride::GetLastWeeksLeaderboardRankResponse>(),
    Register<Rumblerun2::LeaderboardOverride::WeeklyRankedLeaderboardResponse>(),

    Register<Rumblerun2::Challenge::ChallengeResponse>(),
    Register<Rumblerun2::Challenge::TamnetChallengeBasic>(),
    Register<Rumblerun2::Challenge::TamnetChallengeDaily>(),
    Register<Rumblerun2::Challenge::TamnetChallengeReward>(),
    Register<Rumblerun2::Challenge::TamnetEventChallenge>(),
    Register<Rumblerun2::DailyChallenge::DailyChallengeResponse>(),
    Register<Rumblerun2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse>(),

    Register<Rumblerun2::FriendChallenge::FriendChallenge>(),
    Register<Rumblerun2::FriendChallenge::GetFriendChallengesResponse>(),
    Register<Rumblerun2::FriendChase::FriendChaseScore>(),
    Register<Rumblerun2::FriendChase::GetFriendChaseStreamResponse>(),
    Register<Rumblerun2::GhostHack::RetrieveGhostHackResponse>(),

    Register<Bulletin::Core::Bulletin>(),
    Register<Bulletin::Core::GlobalBulletin>(),
    Register<Bulletin::Core::UserBulletin>(),
    Register<Bulletin::Core::ReceiptBulletin>(),
    Register<Bulletin::Core::GetActiveBulletinsResponse>(),

    Register<Rumblerun2::GameBulletins::SalesBulletin>(),
    Register<Rumblerun2::GameBulletins::PushSalesBulletin>(),
    Register<Rumblerun2::GameBulletins::OutfitSaleBulletin>(),
    Register<Rumblerun2::Gifting::GiftBulletin>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventBulletin>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventCharacterBonus>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventFootballBonus>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventItemDiscount>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventItemTrial>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventMysteryBoxBonus>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventOutfitDiscount>(),
    Register<Rumblerun2::DailyEventBulletins::DailyEventTemporaryItem>(),
    Register<Rumblerun2::DailyEventBulletins::ItemSet>(),

    Register<Store::FlashSales::GetFlashSalesResponse>(),
    Register<Store::FlashSales::FlashSaleGroup>(),
    Register<Store::FlashSales::FlashSale>(),
    Register<Store::FlashSales::FlashSalesRestriction>(),
    Register<Store::FlashSales::BannerInformation>(),
    Register<Store::FlashSales::NotificationInformation>(),
    Register<Store::RewardCode::RedeemRewardCodeResponse>(),
    Register<Store::RewardCode::NoSuchRewardCode>(),

    Register<Rumblerun2::MysteryBox::MysteryBoxResponse>(),
    Register<Rumblerun2::MysteryBox::MysteryBoxPrize>(),
    Register<AdPriority::AdPriority::GetAdPriorityResponse>(),
    Register<AdPriority::AdPriority::AdSector>(),
    Register<AdPriority::AdPriority::AdSectorMetaData>(),
    Register<AdPriority::AdPriority::ProviderTier>(),
    Register<CallToAction::CallToAction::SalesDataResponse>(),
    Register<CallToAction::CallToAction::SalesData>(),

    Register<Localisation::Core::GetLocalisedStringsResponse>(),
    Register<GeoIP::GeoLocation::GetRegionInformationResponse>(),
    Register<Facebook::Friends::GetFacebookFriendsResponse>(),
    Register<Facebook::SignIn::ConnectFacebookResponse>(),
    Register<Facebook::SignIn::FacebookRequiresLogin>(),
    Register<NonSocialNetwork::SignIn::ConnectNonSocialResponse>(),
    Register<NonSocialNetwork::SignIn::UserNameAlreadyExists>(),
    Register<UserAccount::Common::BasicSocialUserInformation>(),
});

constexpr size_t kRegisteredClasses = 105;
static_assert(kTable.size() == kRegisteredClasses);

// The table sorted by name, for lookups.
const std::array<Entry, kTable.size()>& ByName() {
    static const auto sorted = [] {
        std::array<Entry, kTable.size()> entries = kTable;
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return entries;
    }();
    return sorted;
}

constexpr auto kNames = [] {
    std::array<std::string_view, kTable.size()> names{};
    for (size_t i = 0; i < kTable.size(); ++i) names[i] = kTable[i].name;
    return names;
}();

}  // namespace

WireRef<TamNetObject> TamNetObjectCreator::CreateObject(std::optional<std::string_view> name) {
    if (!name) return nullptr;
    const auto& entries = ByName();
    auto it = std::lower_bound(entries.begin(), entries.end(), *name,
                               [](const Entry& entry, std::string_view wanted) { return entry.name < wanted; });
    if (it == entries.end() || it->name != *name) return nullptr;
    return it->make();
}

std::span<const std::string_view> TamNetObjectCreator::RegisteredNames() {
    return kNames;
}

}  // namespace game::TamNetClient
