/*
 * Runs one shop tile: a setup call fixes its type and fills one of two layouts, and the type then
 * steers the buy button, the refresh and the frame work. Store items are bought through
 * StoreManager, whose PurchaseComplete event comes back here and refreshes the tiles under the
 * same parent. Earn offers pay into the User directly, at the tap or after a completed advert. A
 * timed offer keeps its next ready time in the user's settings, and setup, countdown and payout
 * all work from that stamp.
 */
#include "store/shop/StoreItemTile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "backend/clock/TamNetTime.h"
#include "backend/store/StoreMessages.h"
#include "core/records/TimespanExtension.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "meta/mysterybox/MysteryBoxManager.h"
#include "meta/mysterybox/MysteryBoxPrizePopup.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/adverts/VrokAdverts.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/prompts/FacebookUpsellPopup.h"
#include "store/shop/ShopTiles.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"
#include "ui/store/ExpandableLayout.h"
#include "ui/store/NonExpandableLayout.h"

namespace game {

using namespace TamNetClient::Rumblerun2::StoreItems;
using TamNetClient::Store::Core::Currency;

DESCRIBE_ENUM(StoreItemTile::TileType, IAP, Boost, Upgrade, Earn, Facebook, SponsoredVideo);

DESCRIBE(StoreItemTile, engine::Component) {
    FIELD(m_ExpandableGroup);
    FIELD(m_NonExpandableGroup);
    FIELD(m_DisableIfClosed);
    FIELD(m_OnToggle);
    FIELD(m_SkateboardColour);
    FIELD(m_GemColour);
    FIELD(m_CoinColour);
    FIELD(m_ScoreBoostColour);
    FIELD(m_VrokColour);
    FIELD(m_FerrazColour);
    FIELD(m_MonkeyColour);
    METHOD(BuyButtonPressed);
    METHOD(ExtraButtonPressed);
    METHOD(Toggle);
    METHOD(RefreshDisplay);
}

namespace {

// Shared between tiles, so that opening one can find and close the other.
engine::WorldStatic<engine::Ref<StoreItemTile>> m_OpenTile;
// Frame of the last accepted tap on an earn offer. The start value lies far enough back for a tap
// at frame 0 to pass the six-frame test: 0 - (-1000) = 1000.
engine::WorldStatic<int64_t> m_HackyClickStopper{-1000};

constexpr std::string_view kMysteryBoxSprite = "Icon_Graphic_MysteryBox";

const LocalisationManager* Texts() {
    return LocalisationManager::Instance().Get();
}

// A missing item or an unset name gives an empty string, so callers can build keys without testing
// for null.
std::string ItemName(const StoreItemPtr& item) {
    return item && item->Name ? *item->Name : std::string();
}

/// Whether the first reward grants coins or gems: such packs never show an explicit text.
bool FirstRewardIsCurrency(const StoreItemPtr& item) {
    return item && item->FirstGrant().has_value();
}

// The first tag reward decides: if it holds another tag, later rewards are not looked at.
bool HasTutorialTag(const StoreItemPtr& item) {
    if (!item || !item->Rewards) return false;
    for (const auto& reward : *item->Rewards) {
        if (const auto* tag = dynamic_cast<const ObjectTagRewardPackage*>(reward.get())) return tag->Tag == "Tutorial";
    }
    return false;
}

/// The device clock's now as epoch milliseconds, the way the recharge stamps are written.
int64_t NowMillis() {
    return TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false);
}

// A case-sensitive prefix test, so an address without a scheme or with a capitalised one is turned
// down.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

StoreItemTile::StoreItemTile() {
    // Turns the description key built from an item's name into the key its text is stored under.
    // Skateboard_5, for example, ends at LongStoreDescription_Board5; a key with no entry here is
    // used as built.
    m_LongDescriptionMapping = {
        {"LongStoreDescription_Skateboard_1", "LongStoreDescription_Board1"},
        {"LongStoreDescription_Skateboard_5", "LongStoreDescription_Board5"},
        {"LongStoreDescription_Skateboard_20", "LongStoreDescription_Board20"},
        {"LongStoreDescription_ScoreBoost_1", "LongStoreDescription_ScoreBoost"},
        {"LongStoreDescription_BoostStart_1", "LongStoreDescription_StartBoost"},
    };
}

// Null while no tile is open.
StoreItemTile* StoreItemTile::OpenTile() {
    return m_OpenTile->Get();
}

// Both values outlive a single tile. If the frame counter starts again while the old stamp stays,
// taps are dropped: frame 10 against a stamp of 5000 gives -4990, which is below 6.
void StoreItemTile::ResetStatics() {
    m_OpenTile->Reset();
    *m_HackyClickStopper = -1000;
}

// Setups.

void StoreItemTile::UseLayout(bool expandable) {
    // Exactly one layout is meant to show, so switching one on switches the other off; a layout
    // that is not assigned is passed over.
    if (ExpandableLayout* layout = m_ExpandableGroup.Get()) layout->GetSceneObject().SetActive(expandable);
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) layout->GetSceneObject().SetActive(!expandable);
}

// The tutorial tag is tested before the store front, so a tutorial item gets the compact row even
// in Boosts or Upgrades. Clearing both data flags drops an offer the tile held before, since the
// buy button and the frame work read them. A null item or an unlisted store front fills no layout
// and leaves m_Type as it was.
void StoreItemTile::Init(const StoreItemPtr& item, std::string_view storeFront) {
    m_IsOpen = false;
    m_StoreItem = item;
    m_StoreFront = std::string(storeFront);
    m_HasEarnData = false;
    m_HasWaterfallData = false;
    if (!item) return;
    // Currency packs and bundles take the compact row too, so the shop, the bundles and the need-more offer
    // show their name and price.
    if (HasTutorialTag(item) || storeFront == "Currency" || storeFront == "BoostIAP") {
        SetupCompactItem();
    } else if (storeFront == "Boosts") {
        SetupBoost();
    } else if (storeFront == "Upgrades") {
        // Cleared first, so that without a user the tile shows level 0 and not the level of the
        // item it held before.
        m_UpgradeLevel = 0;
        if (const User* user = User::Instance().Get()) {
            user->GetSetting(fmt::format("Upgrade_{0}", ItemName(item)), m_UpgradeLevel);
        }
        SetupUpgrade();
    }
}

void StoreItemTile::SetupCompactItem() {
    m_Type = TileType::IAP;
    UseLayout(false);
    NonExpandableLayout* layout = m_NonExpandableGroup.Get();
    if (!layout) return;
    const std::string name = ItemName(m_StoreItem);
    const std::string title = LocalisationManager::Text("Store_" + name);
    // Coin and gem packs refuse the explicit text, so their description is built from the rewards
    // and states the amounts granted.
    const std::string description = GetRegularDescritpion(m_StoreItem, name, !FirstRewardIsCurrency(m_StoreItem));
    layout->SetupIAP(title, description, StoreItemExtensions::GetSpriteName(*m_StoreItem), m_StoreItem, m_StoreFront);
    layout->SetIconCount(_GetAmount());
    ListenForPurchases();
    // Comes after the layout is filled, so that a non-consumable the user already owns ends up
    // with its buy button hidden.
    RefreshDisplay();
}

// Recognised by sprite, not by name or reward: an item with this sprite gets the prizes button and
// does not show an owned count.
bool StoreItemTile::IsMysteryBox() const {
    return m_StoreItem && StoreItemExtensions::GetSpriteName(*m_StoreItem) == kMysteryBoxSprite;
}

// The short text tells how many the player owns, while the icon count tells how many the pack
// grants. A mystery box has neither: it shows its description, a blank count and a second button
// for its prizes.
void StoreItemTile::SetupBoost() {
    m_Type = TileType::Boost;
    UseLayout(true);
    ExpandableLayout* layout = m_ExpandableGroup.Get();
    if (!layout) return;
    const std::string name = ItemName(m_StoreItem);
    const bool mysteryBox = IsMysteryBox();
    std::string longKey = "LongStoreDescription_" + name;
    if (const auto mapped = m_LongDescriptionMapping.find(longKey); mapped != m_LongDescriptionMapping.end()) {
        longKey = mapped->second;
    }
    const std::string longDescription = LocalisationManager::Text(longKey);
    std::string shortDescription;
    if (mysteryBox) {
        shortDescription = GetRegularDescritpion(m_StoreItem, name, true);
    } else if (const LocalisationManager* texts = Texts()) {
        shortDescription = texts->FormatLocalisation("YouHave_X", _GetAmount());
    }
    layout->Setup(LocalisationManager::Text("Store_" + name), shortDescription, longDescription,
                  StoreItemExtensions::GetSpriteName(*m_StoreItem), m_StoreItem);
    layout->SetIconCount(mysteryBox ? std::string() : std::to_string(_GetRewardCount()));
    if (mysteryBox) layout->SetSecondButton(true, LocalisationManager::Text("Prizes"));
    layout->SetPrimaryButton(true, "");
    ListenForPurchases();
}

// The store front decides whether the upgrade is finished. At level 3 the tile looks for an item
// of level 4; if there is none, it shows the fully upgraded text and turns its primary button off.
// A missing StoreManager also leads to that look, because no next item can be found.
void StoreItemTile::SetupUpgrade() {
    m_Type = TileType::Upgrade;
    UseLayout(true);
    ExpandableLayout* layout = m_ExpandableGroup.Get();
    if (!layout) return;
    const std::string name = ItemName(m_StoreItem);
    StoreManager* store = StoreManager::Instance().Get();
    const auto front = store ? store->FindStoreFront(m_StoreFront) : nullptr;
    const StoreItemPtr next = store ? store->FindItemUpgrade(front.get(), name, m_UpgradeLevel + 1) : nullptr;
    const bool maxed = !next;
    const std::string description =
        maxed ? LocalisationManager::Text("FullyUpgraded") : GetRegularDescritpion(m_StoreItem, name, true);
    layout->Setup(LocalisationManager::Text("Store_" + name), m_UpgradeLevel, description,
                  StoreItemExtensions::GetSpriteName(*m_StoreItem), m_StoreItem, maxed);
    layout->SetPrimaryButton(!maxed, LocalisationManager::Text("Upgrade"));
    layout->SetSecondButton(false, "");
    layout->SetIconCount("");
    ListenForPurchases();
}

// An earn offer has no store item, so the old one is dropped and the data flags tell the buy
// button what to pay. The offer is copied into the tile, so setting its colour leaves the caller's
// data alone.
void StoreItemTile::Init(const ShopBase::EarnCoinsData& offer) {
    m_IsOpen = false;
    m_StoreItem.reset();
    m_EarnData = offer;
    m_HasEarnData = true;
    m_HasWaterfallData = false;
    m_Type = TileType::Earn;
    UseLayout(false);
    m_EarnData.colour = m_CoinColour;
    const bool gems = offer.rewardType == ShopBase::EarnCoinsData::ERewardType::Gems;
    // Gem offers share one description; for the others the key is the offer's own id with Desc
    // added.
    const std::string descriptionKey = gems ? std::string("EarnCoins_VideoDesc") : offer.localisationID + "Desc";
    const std::string_view buttonSprite = gems ? "Icon_Graphic_Gem" : "Icon_Graphic_Coin";
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) {
        layout->SetupSingleButton(LocalisationManager::Text(offer.localisationID),
                                  LocalisationManager::Text(descriptionKey), "Icon_Graphic_Earn", nullptr, buttonSprite,
                                  offer.reward, m_EarnData.colour);
        layout->SetIconCount("");
    }
}

// Keeps its own copy of the offer because SetupWaterfall runs again from it, both when the wait is
// over and after an advert has paid out.
void StoreItemTile::Init(const ShopBase::EarnCoinsWaterfall& offer) {
    m_IsOpen = false;
    m_StoreItem.reset();
    m_WaterfallData = offer;
    m_HasWaterfallData = true;
    // BuyButtonPressed tests this flag before the waterfall one, so leaving it set would pay out
    // the tile's earlier offer instead.
    m_HasEarnData = false;
    SetupWaterfall();
}

// Reads the stored ready time and draws one of two looks. A ready offer shows its reward and buy
// button; a waiting one shows the remaining time as its name and hides the button. The stamp stays
// in the member, so OnFrame can count down without reading the settings again.
void StoreItemTile::SetupWaterfall() {
    m_Type = TileType::Earn;
    UseLayout(false);
    // Zero lies before any present time, so with no user the offer counts as ready.
    m_WaterfallStamp = 0;
    if (const User* user = User::Instance().Get()) {
        user->GetSetting(fmt::format("Waterfall_{0}", m_WaterfallData.uniqueID), m_WaterfallStamp);
    }
    const int64_t now = NowMillis();
    // At the exact millisecond of the stamp the offer still waits. OnFrame then calls this method
    // again on later frames until the clock has passed it.
    m_WaterfallActive = m_WaterfallStamp < now;
    const CharacterManager* characters = CharacterManager::Instance().Get();
    std::string name;
    std::string description;
    std::string sprite;
    if (m_WaterfallActive) {
        description = LocalisationManager::Text("EarnCoins_VideoDesc");
        // The reward type completes the sprite name, so Gem gives Icon_Graphic_Gem. Tokens take
        // their picture from CharacterManager and have none without it.
        sprite = m_WaterfallData.rewardType == "Token" ? (characters ? characters->TokenGraphicName() : std::string())
                                                       : "Icon_Graphic_" + m_WaterfallData.rewardType;
    } else {
        name = TimespanExtension::ToReadableStringWithDays(
            engine::TimeSpan::FromMilliseconds(static_cast<double>(m_WaterfallStamp - now)));
        description = LocalisationManager::Text("EarnCoins_NoRewards");
    }
    const std::string& type = m_WaterfallData.rewardType;
    if (type == "Gem") {
        m_WaterfallData.colour = m_GemColour;
    } else if (type == "Coin") {
        m_WaterfallData.colour = m_CoinColour;
    } else if (type == "Skateboard") {
        m_WaterfallData.colour = m_SkateboardColour;
    } else if (type == "ScoreBoost") {
        m_WaterfallData.colour = m_ScoreBoostColour;
    } else if (type == "Token") {
        using eAvatar = CharacterManager::eAvatar;
        // The colour of a token offer follows the current character. Without a CharacterManager,
        // or for an index other than Ferraz or MonkeyKing, it is the Vrok colour.
        const int32_t index = characters ? characters->CharacterIndex() : CharacterManager::Index(eAvatar::Vrok);
        m_WaterfallData.colour = index == CharacterManager::Index(eAvatar::Ferraz)       ? m_FerrazColour
                                 : index == CharacterManager::Index(eAvatar::MonkeyKing) ? m_MonkeyColour
                                                                                         : m_VrokColour;
    }
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) {
        layout->SetupSingleButton(name, description, sprite, nullptr, sprite, m_WaterfallData.reward,
                                  m_WaterfallData.colour);
        layout->SetIconCount("");
        layout->SetBuyButtonVisible(m_WaterfallActive);
    }
}

// This tile has no store item, which is why ExtraButtonPressed excuses the type from its item
// check.
void StoreItemTile::InitAsFacebook() {
    m_IsOpen = false;
    m_StoreItem.reset();
    m_Type = TileType::Facebook;
    UseLayout(false);
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) {
        layout->SetupDoubleButton(LocalisationManager::Text("EarnCoins_Facebook"),
                                  LocalisationManager::Text("EarnCoins_FacebookDesc"), "Icon_Facebook",
                                  LocalisationManager::Text("Prizes"), LocalisationManager::Text("Collect"));
        layout->SetIconCount("");
    }
}

void StoreItemTile::InitAsSponsoredVideo() {
    m_IsOpen = false;
    m_StoreItem.reset();
    m_Type = TileType::SponsoredVideo;
    UseLayout(false);
    const engine::DateTime today(engine::World::Get().GetWallClock().UtcTicks(), engine::DateTimeKind::Utc);
    const int32_t dayCode = today.Year() + today.Month() * 10000 + today.Day() * 1000000;
    int32_t lastGemVideo = 0;
    if (const User* user = User::Instance().Get()) user->GetSetting("LastGemVideo", lastGemVideo);
    const bool gems = lastGemVideo < dayCode;
    const GameController* controller = GameController::Instance().Get();
    // Without a GameController the gem amount reads 0; when no gems are due, the tile offers one
    // mystery box.
    const int32_t value = gems ? (controller ? controller->dailyVideoGemRewards : 0) : 1;
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) {
        layout->SetupSingleButton(LocalisationManager::Text("EarnCoins_Video"),
                                  LocalisationManager::Text("EarnCoins_VideoDesc"), "ButtonIcon_Watch", nullptr,
                                  gems ? "Icon_Graphic_Gem" : "Icon_Graphic_MysteryBox_green", value);
        layout->SetIconCount("");
    }
}

// Descriptions and amounts.

std::string StoreItemTile::GetRegularDescritpion(const StoreItemPtr& item, std::string_view itemName,
                                                 bool allowExplicit) {
    // An explicit text wins if it is allowed and exists. Otherwise the text is put together from
    // the rewards, one piece for each grant, board pack or start boost. Other rewards add no
    // piece, so an item with only those, like an item with no rewards, gives an empty string.
    const LocalisationManager* texts = Texts();
    const std::string explicitKey = fmt::format("Store_{0}_Description", itemName);
    if (allowExplicit && texts && texts->HasLocalisation(explicitKey)) return texts->GetLocalisation(explicitKey);
    if (!item || !item->Rewards) return {};
    std::vector<std::string> pieces;
    // "3,000 coins" in English, "3.000 Münzen" in German.
    for (const auto& reward : *item->Rewards) {
        const auto* base = reward.get();
        if (!base) continue;
        // The static casts below rest on this name: a package that carries the skateboard or start
        // boost name has to be a GenericRewardPackage.
        const std::string_view kind = base->WireName();
        const auto format = [&](std::string_view key, int32_t amount) {
            return texts ? texts->FormatLocalisation(key, LocalisationManager::Number(amount))
                         : fmt::format("{} {}", key, LocalisationManager::Number(amount));
        };
        // Sets a count beside its noun in the plural form that fits the amount. Without texts the
        // noun's key is printed after the number.
        const auto prize = [&](std::string_view noun, int32_t amount) {
            const std::string plural = texts ? texts->GetLocalisationPlural(noun, amount) : std::string(noun);
            return texts ? texts->FormatLocalisation("MysteryBox_Prize", LocalisationManager::Number(amount), plural)
                         : fmt::format("{} {}", LocalisationManager::Number(amount), plural);
        };
        if (const auto grant = base->Grant()) {
            pieces.push_back(
                format(grant->currency == Currency::Coins ? "IAP_Reward_Coins" : "IAP_Reward_Gems", grant->amount));
        } else if (kind == SkateboardRewardPackage::StaticType().Name()) {
            pieces.push_back(prize("MysteryBox_Board", static_cast<const GenericRewardPackage*>(base)->Count));
        } else if (kind == BoostStartRewardPackage::StaticType().Name()) {
            pieces.push_back(prize("MysteryBox_StartBoost", static_cast<const GenericRewardPackage*>(base)->Count));
        }
    }
    std::string joined;
    // Builds the list from left to right. Pieces A, B and C become "A", then "A, B", then "A, B
    // and C" in the fallback wording; with two pieces the join word is used at once, and a single
    // piece stays as it is.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == 0) {
            joined = pieces[i];
        } else if (i + 1 == pieces.size()) {
            joined = texts ? texts->FormatLocalisation("Store_JoinWord", joined, pieces[i])
                           : fmt::format("{} and {}", joined, pieces[i]);
        } else {
            joined = fmt::format("{0}, {1}", joined, pieces[i]);
        }
    }
    return joined;
}

// The number the player owns, not the size of the pack, which _GetRewardCount gives. Names outside
// the three boosts return an empty string, and so leave the icon count blank.
std::string StoreItemTile::_GetAmount() const {
    if (!m_StoreItem) return {};
    const std::string name = ItemName(m_StoreItem);
    // Cuts at the first underscore, so Skateboard_1 and Skateboard_5 both read the skateboard
    // count. Without an underscore find returns npos and the whole name is kept.
    const std::string base = name.substr(0, name.find('_'));
    UI* ui = UI::Instance().Get();
    if (!ui) return {};
    // Has to come before the counters are read, because this method also runs right after a
    // purchase, through RefreshDisplay.
    ui->UpdateValues();
    if (base == "Skateboard") return std::to_string(ui->m_Skateboards);
    if (base == "BoostStart") return std::to_string(ui->m_BoostStarts);
    if (base == "ScoreBoost") return std::to_string(ui->m_ScoreBoosts);
    return {};
}

// Takes the count of the first generic reward and does not add up later ones; an item without such
// a reward gives 0.
int32_t StoreItemTile::_GetRewardCount() const {
    if (!m_StoreItem || !m_StoreItem->Rewards) return 0;
    for (const auto& reward : *m_StoreItem->Rewards) {
        if (const auto* generic = dynamic_cast<const GenericRewardPackage*>(reward.get())) return generic->Count;
    }
    return 0;
}

// Buying.

void StoreItemTile::ListenForPurchases() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        // Removing before adding keeps one subscription per tile, although each setup and each tap
        // on a store item comes through here. Otherwise one purchase would run the handler several
        // times.
        store->PurchaseComplete.Remove(this, &StoreItemTile::_OnPurchaseSuccess);
        store->PurchaseComplete.Add(this, &StoreItemTile::_OnPurchaseSuccess);
    }
}

// The type left by the last setup decides what a tap does. Store items go to StoreManager together
// with their store front, an earn offer pays at once, and a timed offer has to play its advert
// first.
void StoreItemTile::BuyButtonPressed() {
    switch (m_Type) {
        case TileType::IAP:
        case TileType::Boost:
        case TileType::Upgrade:
            if (StoreManager* store = StoreManager::Instance().Get()) {
                ListenForPurchases();
                store->ShopBuyCallback(m_StoreItem, m_StoreFront);
            }
            return;
        case TileType::Earn:
            if (m_HasEarnData) {
                // Tested before the tap is recorded or anything is paid, so an offline player gets
                // a message and keeps the offer.
                if (engine::World::Get().GetPlatform().device.internet == engine::Reachability::NotReachable) {
                    if (Message* box = Message::Instance().Get()) {
                        box->DisplaySimpleMessage(LocalisationManager::Text("OfflineMsgTitle"),
                                                  LocalisationManager::Text("OfflineMsgBody"), {});
                    }
                    return;
                }
                const int64_t frame = engine::Time::FrameCount();
                // The stamp is shared, so a quick second tap is dropped even on another tile.
                // After a tap at frame 100, frames 101 to 105 are ignored and 106 is accepted.
                if (frame - *m_HackyClickStopper < 6) return;
                *m_HackyClickStopper = frame;
                // Only web pages are opened, never anything a shell would run.
                if (IsWebAddress(m_EarnData.url)) {
                    if (auto& opener = engine::World::Get().GetPlatform().urlOpener) opener->Open(m_EarnData.url);
                }
                User* user = User::Instance().Get();
                if (user) {
                    const bool gems = m_EarnData.rewardType == ShopBase::EarnCoinsData::ERewardType::Gems;
                    user->AddToBalance(gems ? StoreManager::kGemsKey : StoreManager::kCoinsKey, m_EarnData.reward);
                    // Records under the offer's own id that it has been paid.
                    user->SetSetting(m_EarnData.localisationID, true);
                }
                // The paid offer leaves the list. This stays the last step, as the reward and the
                // id above are read from the tile itself.
                engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(&GetSceneObject()));
            } else if (m_HasWaterfallData) {
                VrokAdverts* adverts = VrokAdverts::Instance().Get();
                if (!adverts || !adverts->IsAdSectorAvailable(VrokAdverts::AdSector::WATERFALL)) {
                    if (Message* box = Message::Instance().Get()) {
                        box->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                                  LocalisationManager::Text("NoAd"), {});
                    }
                    return;
                }
                // The offer's own video: its result grants the reward and starts the recharge.
                const engine::Ref<StoreItemTile> self(this);
                // The advert reports back later, when the tile may already be gone. The lambda
                // therefore holds a reference and looks the tile up again, where a captured raw
                // pointer could dangle.
                adverts->DisplayAdvert(VrokAdverts::AdSector::WATERFALL, [self](AdvertDisplayResult result) {
                    if (StoreItemTile* tile = self.Get()) tile->WaterfallDisplayCallback(result);
                });
            }
            return;
        case TileType::Facebook:
            return;
        case TileType::SponsoredVideo:
            if (VrokAdverts* adverts = VrokAdverts::Instance().Get()) {
                adverts->IsAdSectorAvailable(VrokAdverts::AdSector::MENU_OFFERS);
            }
            return;
    }
}

// A mystery box opens its prize list. The Facebook tile, and any other item whose second button is
// pressed, leads to the Facebook prompt.
void StoreItemTile::ExtraButtonPressed() {
    engine::Log::Info("ExtraButtonPressed");
    if (!m_StoreItem && m_Type != TileType::Facebook) return;
    if (IsMysteryBox()) {
        if (MysteryBoxPrizePopup* prizes = MysteryBoxPrizePopup::Instance().Get()) prizes->ShowMenu();
        return;
    }
    if (FacebookUpsellPopup* upsell = FacebookUpsellPopup::Instance().Get()) upsell->ShowMenu();
}

// Both arguments are ignored, because one purchase can change several tiles: buying one skateboard
// pack alters the owned count on the others as well.
void StoreItemTile::_OnPurchaseSuccess(StoreManager* /*sender*/, StoreItemPtr /*item*/) {
    engine::Transform* parent = GetTransform().GetParent();
    if (!parent) return;
    std::vector<StoreItemTile*> tiles;
    parent->GetSceneObject().GetComponentsInChildren(tiles, false);
    // The pointers are wrapped before the first refresh and looked up one by one, so a tile that
    // an earlier refresh destroyed is skipped.
    std::vector<engine::Ref<StoreItemTile>> alive;
    alive.reserve(tiles.size());
    for (StoreItemTile* tile : tiles) alive.emplace_back(tile);
    for (const engine::Ref<StoreItemTile>& tile : alive) {
        if (StoreItemTile* live = tile.Get()) live->RefreshDisplay();
    }
}

// Brings the tile in line with the saved user data. An upgrade is set up again from the start, a
// boost only gets a new owned count, and a compact item may lose its buy button. The remaining
// types are left alone.
void StoreItemTile::RefreshDisplay() {
    switch (m_Type) {
        case TileType::Upgrade: {
            m_UpgradeLevel = 0;
            if (const User* user = User::Instance().Get()) {
                user->GetSetting(fmt::format("Upgrade_{0}", ItemName(m_StoreItem)), m_UpgradeLevel);
            }
            if (ExpandableLayout* layout = m_ExpandableGroup.Get()) layout->SetUpgradeLevel(true, m_UpgradeLevel);
            StoreManager* store = StoreManager::Instance().Get();
            const auto front = store ? store->FindStoreFront(m_StoreFront) : nullptr;
            if (store) {
                // Moves the tile on to the item for the next level: once level 2 is saved, it
                // holds the item for level 3. At the top nothing is found and the present item
                // stays for the maxed look. The levels must share one item name, since both the
                // setting and this search are keyed by it.
                if (StoreItemPtr next =
                        store->FindItemUpgrade(front.get(), ItemName(m_StoreItem), m_UpgradeLevel + 1)) {
                    m_StoreItem = next;
                }
            }
            // Init clears the open flag, so it is carried across the call. Without that, an open
            // tile would count as closed while m_OpenTile still points to it, and the next toggle
            // would open it a second time.
            const bool wasOpen = m_IsOpen;
            Init(m_StoreItem, m_StoreFront);
            m_IsOpen = wasOpen;
            return;
        }
        case TileType::Boost:
            if (!IsMysteryBox()) {
                if (ExpandableLayout* layout = m_ExpandableGroup.Get(); layout && Texts()) {
                    layout->SetShortDescription(Texts()->FormatLocalisation("YouHave_X", _GetAmount()));
                }
            }
            return;
        case TileType::IAP:
            // Consumables can be bought again, so only a recorded non-consumable loses its button.
            if (m_StoreItem && !m_StoreItem->Consumable) {
                User* user = User::Instance().Get();
                if (user && user->CheckPurchase(m_StoreItem->ItemId)) SetBuyButtonVisible(false);
            }
            return;
        default:
            return;
    }
}

// Adds the advert's reward to the balance that belongs to its type. Without a user nothing is
// granted, whatever the type; the token branch also needs the character manager and the player.
void StoreItemTile::GrantWaterfall() {
    User* user = User::Instance().Get();
    const std::string& type = m_WaterfallData.rewardType;
    const int32_t reward = m_WaterfallData.reward;
    if (user && type == "Coin") {
        user->AddToBalance(StoreManager::kCoinsKey, reward);
    } else if (user && type == "Gem") {
        user->AddToBalance(StoreManager::kGemsKey, reward);
    } else if (user && type == "Skateboard") {
        user->AddToBalance("Boost_Skateboard", reward);
    } else if (user && type == "BoostStart") {
        user->AddToBalance("Boost_BoostStart", reward);
    } else if (user && type == "ScoreBoost") {
        user->AddToBalance("Boost_ScoreBoost", reward);
    } else if (type == "Token") {
        const CharacterManager* characters = CharacterManager::Instance().Get();
        VrokController* player = VrokController::Instance().Get();
        if (characters && player && user) {
            // Held to 0 through 2 before it indexes the name table, so an index of -1 reads the
            // first name and 7 the third.
            const int32_t index = std::clamp(characters->CharacterIndex(), 0, 2);
            int32_t tokens = 0;
            user->GetSetting(fmt::format("Tokens_{0}", CharacterManager::m_CharacterNames[static_cast<size_t>(index)]),
                             tokens);
            // Never a negative grant when the stored tokens already pass the most a character holds.
            const int32_t room = std::max(0, characters->MaxTokens() - tokens);
            // The grant stops at the character's limit. With a limit of 10 and 8 tokens stored, a
            // reward of 5 adds 2; with 12 stored the room is 0, and so is the grant.
            player->AddTokens(std::min(reward, room), true);
        }
    } else {
        engine::Log::Error("Unhandled reward type {}", type);
    }
}

// Only a completed advert pays and starts the wait. After any other result the stamp is unchanged,
// so the offer stays ready for another try.
void StoreItemTile::WaterfallDisplayCallback(AdvertDisplayResult result) {
    static constexpr std::array<std::string_view, 5> kNames = {"Complete", "Skipped", "Failed", "NotReady", "Unknown"};
    const auto index = static_cast<size_t>(result);
    // The names are picked by enum value and must keep the enum's order. A value past the fifth
    // name is logged as Unknown and does not index the array.
    engine::Log::Warning("Waterfall ad compelte with result: {}", index < kNames.size() ? kNames[index] : "Unknown");
    if (result != AdvertDisplayResult::Complete) return;
    GrantWaterfall();
    const engine::DateTime now = TamNetTime::UtcNow();
    // The wait ends at the next UTC midnight, not a full day later: an advert watched at 23:00 UTC
    // brings the offer back after one hour. AddDays carries the date over the end of a month or
    // year.
    const engine::DateTime midnight = engine::DateTime(now.Year(), now.Month(), now.Day()).AddDays(1);
    if (User* user = User::Instance().Get()) {
        user->SetSetting(fmt::format("Waterfall_{0}", m_WaterfallData.uniqueID),
                         TamNetTime::DateTimeToEpoch(midnight, false));
    }
    // Must follow the saving of the stamp, because SetupWaterfall reads it back from the settings
    // and would otherwise draw the offer as ready.
    SetupWaterfall();
}

void StoreItemTile::AdDisplayCallback(AdvertDisplayResult result) {
    if (result != AdvertDisplayResult::Complete) {
        if (Message* box = Message::Instance().Get()) {
            box->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"), LocalisationManager::Text("NoAd"), {});
        }
    } else {
        if (MysteryBoxManager* boxes = MysteryBoxManager::Instance().Get()) boxes->RewardDailyVideoAd();
    }
    // Runs after either outcome, and after the reward, since the choice between gems and a mystery
    // box is read anew from the settings.
    InitAsSponsoredVideo();
}

// Opening and closing.

void StoreItemTile::Toggle() {
    // Another open tile is closed through its own Toggle first, so its flag, buttons and actions
    // follow and the shared reference is empty before this tile takes it.
    ToggleTile(*this, *m_OpenTile, m_IsOpen, m_DisableIfClosed, m_OnToggle);
}

// Applied to both layouts, so callers need not know which one the tile uses.
void StoreItemTile::SetBuyButtonVisible(bool visible) {
    if (ExpandableLayout* layout = m_ExpandableGroup.Get()) layout->SetBuyButtonVisible(visible);
    if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) layout->SetBuyButtonVisible(visible);
}

void StoreItemTile::SetDragControl(engine::ScrollView* scrollView) {
    SetTileDragControl(GetSceneObject(), scrollView);
}

// Frames and teardown.

void StoreItemTile::OnFrame() {
    // Only a timed offer that is still waiting has work here. It renews the countdown in its name,
    // and once the stamp is reached it sets itself up again without a tap.
    if (m_Type != TileType::Earn || !m_HasWaterfallData || m_WaterfallActive) return;
    const int64_t now = NowMillis();
    if (now < m_WaterfallStamp) {
        if (NonExpandableLayout* layout = m_NonExpandableGroup.Get()) {
            layout->SetName(TimespanExtension::ToReadableStringWithDays(
                engine::TimeSpan::FromMilliseconds(static_cast<double>(m_WaterfallStamp - now))));
        }
    } else {
        SetupWaterfall();
    }
}

// Ends the subscription made by ListenForPurchases, so that a later purchase does not call into a
// destroyed tile. The manager is looked up anew, as it may be gone before the tile.
void StoreItemTile::OnDestroyed() {
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &StoreItemTile::_OnPurchaseSuccess);
    }
}

}  // namespace game
