/*
 * Picks one outfit offer from a list of bulletins, shows it with a character model and a
 * countdown, and grants the pack once it is paid. SetBulletins filters the list through
 * ProcessBulletins and keeps the winner in m_Data, which is null when nothing qualifies and which
 * the other steps read. The first ShowMenu stores a stamp in the user's settings, and an offer
 * with a TimeWindow then ends relative to that stamp. Setting keys end in the pack's ItemId, so
 * offers do not share stamps. Stored times are UTC milliseconds; start and end are compared as
 * local DateTime values.
 */
#include "store/sales/OutfitPromoPopup.h"

#include <fmt/format.h>

#include "backend/bulletins/GameBulletins.h"  // IWYU pragma: keep: the offer read here is declared ahead in the header
#include "backend/store/StoreMessages.h"
#include "core/records/TimespanExtension.h"
#include "core/save/User.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextureWidget.h"
#include "run/flow/GameController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/labels/PriceRewardLabel.h"
#include "ui/components/BKWindow.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/messages/Message.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

using TamNetClient::Rumblerun2::StoreItems::ItemReferenceReward;
using eOutfitPower = OutfitPowerManager::eOutfitPower;
using eSkateboardPower = OutfitPowerManager::eSkateboardPower;

DESCRIBE(OutfitPromoPopup::CharacterInfo, void) {
    FIELD(_debugName);
    FIELD(displayData);
}

DESCRIBE(OutfitPromoPopup, UIScreen) {
    FIELD(m_TimerLabel);
    FIELD(m_PriceLabel);
    FIELD(m_OfferLabel);
    FIELD(m_BuyButton);
    FIELD(m_TitleLabel);
    FIELD(m_ItemThumbnail);
    FIELD(m_ItemWhiteFadeThumbnail);
    FIELD(m_CharacterInfo);
    FIELD(m_TestCharacterPosition);
    FIELD(debugOutfitSaleBulletinJSON);
    METHOD(PurchasePressed);
    METHOD(HideMenu);
    METHOD(SetupCharacterForPopup);
}

namespace {

// The order is a ranking: the first front for which the pack has a piece supplies chosenItem, so a
// pack with both Gear and a Skateboard is presented by its Gear. The names also serve as keys of
// clothingIds and as the endings looked for in StoreRef, so their spelling and case matter.
constexpr std::string_view kFronts[] = {"Gear", "Skateboard", "Headgear"};
// Upgrade levels 0, 1 and 2 are searched for a power worth showing.
constexpr int32_t kBoardLevels = 3;
constexpr float kCharacterDelay = 0.5f;  // seconds, so that the popup's window is in place first
constexpr int64_t kDebugStartHoursAgo = 12;
constexpr int64_t kMillisecondsPerHour = 3'600'000;

// Milliseconds since the Unix epoch, the unit of the bulletin's timestamps, its TimeWindow and the
// first-show stamp, so they can be added and subtracted directly.
int64_t DeviceUtcMillis() {
    return (engine::World::Get().GetWallClock().UtcTicks() - engine::kUnixEpochTicks) /
           engine::TimeSpan::kTicksPerMillisecond;
}

// Local time, to match what UnixTimeStampToDateTime returns. Comparing either with a UTC value
// would be off by the zone's offset.
engine::DateTime LocalNow() {
    return engine::DateTime(engine::World::Get().GetWallClock().LocalTicks(), engine::DateTimeKind::Local);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* target = label.Get()) target->SetText(text);
}

// Powers without a text give no value, and ShowPowerText then leaves its label hidden. A new power
// needs a case here before it can be shown.
std::optional<std::string_view> BoardPowerTextKey(eSkateboardPower power) {
    switch (power) {
        case eSkateboardPower::Magnet:
            return "Update_Ability_ShortMagnet";
        case eSkateboardPower::Invincibility:
            return "Update_Ability_Invulverability";
        case eSkateboardPower::ComboMultiplier:
            return "Update_Ability_Combo";
        case eSkateboardPower::GrindRecharging:
            return "Update_Ability_GrindRecharge";
        case eSkateboardPower::JumpHeight:
            return "Update_Ability_JumpHeight";
        case eSkateboardPower::SpeedBoost:
            return "Update_Ability_Speed";
        case eSkateboardPower::CoinMultiplier:
            return "Update_Ability_CoinMultiplier";
        case eSkateboardPower::Teleport:
            return "Update_Ability_Teleport";
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string_view> OutfitPromoPopup::OutfitPowerTextKey(eOutfitPower power) {
    switch (power) {
        case eOutfitPower::MagnetTimer:
            return "Update_Ability_Magnet_Short";
        case eOutfitPower::DoubleJumpTimer:
            return "Update_Ability_SpringBoots_Short";
        case eOutfitPower::ScoreMultiplierTimer:
            return "Update_Ability_ScoreMultiplier_Short";
        case eOutfitPower::WingSuitTimer:
            return "Update_Ability_Wingsuit_Short";
        case eOutfitPower::SkateboardTimer:
            return "Update_Ability_Skateboard_Short";
        case eOutfitPower::PointsDistance:
            return "UpdateAbility_DistancePoints_Short";
        case eOutfitPower::PointsDuckJump:
            return "Update_Ability_JumpPoints_Short";
        case eOutfitPower::SkateboardCooldownTimer:
            return "Update_Ability_Grind_Short";
        default:
            return std::nullopt;
    }
}

void OutfitPromoPopup::OnCreated() {
    UISingletonScreen::OnCreated();
    std::vector<BKWindow*> windows;
    GetSceneObject().GetComponentsInChildren(windows, true);
    if (!windows.empty()) m_Window = engine::Ref<BKWindow>(windows.front());
    // Neither the window nor the camera is required. A miss leaves its Ref empty, and only the
    // missing camera is logged, so code that uses m_Window or m_UICamera has to check them.
    engine::SceneObject* camera = engine::World::Get().FindObject("_UICamera Fore");
    engine::Camera* found = camera ? camera->FindComponent<engine::Camera>() : nullptr;
    if (found) {
        m_UICamera = engine::Ref<engine::Camera>(found);
    } else {
        engine::Log::Info("[OutfitPromoPopup] Expected to find a UICamera!");
    }
}

void OutfitPromoPopup::DebugLog(std::string_view message) {
    engine::Log::Info("[OutfitPromo]{}", message);
}

void OutfitPromoPopup::CreateMessage() {
    if (MessageManager* messages = MessageManager::Instance().Get()) messages->CreateMessage(kMessageType);
}

void OutfitPromoPopup::SetBulletins(const std::vector<std::shared_ptr<OutfitSaleBulletin>>& list) {
    m_Data = ProcessBulletins(list);
    if (!m_Data) return;
    const MainMenuScreen* menu = MainMenuScreen::Instance().Get();
    // An open menu gets its tile refreshed at once.
    if (menu && menu->IsScreenActive()) InitialMainMenuTrigger();
    // A new offer waits in the popup queue for the main menu; the queue holds one message of the type.
    CreateMessage();
}

// No value means that no stamp is stored for this pack or that there is no user. The key is the
// prefix followed directly by the ItemId, so pack 42 has 42 at the end of its key; a bulletin
// without a pack uses 0.
std::optional<int64_t> OutfitPromoPopup::FirstShowTime(const OutfitSaleBulletin& bulletin) const {
    User* user = User::Instance().Get();
    const int32_t id = bulletin.RewardItem ? bulletin.RewardItem->ItemId : 0;
    int64_t stamp = 0;
    if (!user || !user->GetSetting(fmt::format("{}{}", FIRST_SHOW_TIME, id), stamp)) return std::nullopt;
    return stamp;
}

engine::DateTime OutfitPromoPopup::UnixTimeStampToDateTime(int64_t ms) {
    const int64_t utc = engine::kUnixEpochTicks + ms * engine::TimeSpan::kTicksPerMillisecond;
    // The offset is asked for the converted moment, not for the present, so a sale that ends after
    // a daylight saving change gets the offset valid on that day. With an offset of two hours, ms
    // = 0 gives 02:00 on 1 January 1970.
    const int64_t offset = engine::World::Get().GetWallClock().UtcOffsetTicks(utc);
    return engine::DateTime(utc + offset, engine::DateTimeKind::Local);
}

engine::DateTime OutfitPromoPopup::_CalculateEndTime(const OutfitSaleBulletin& bulletin) const {
    const std::optional<int64_t> firstShow = FirstShowTime(bulletin);
    // Once shown, an offer with a window ends at stamp plus window: a stamp of 1'000'000 and a
    // window of 3'600'000 give 4'600'000, whether EndTimestamp is earlier or later. A bulletin
    // without a window, or one not shown yet, uses EndTimestamp.
    if (bulletin.TimeWindow > 0 && firstShow && *firstShow > 0) {
        const engine::DateTime end = UnixTimeStampToDateTime(*firstShow + bulletin.TimeWindow);
        DebugLog("First show has occured, calculate based on that time: " + end.ToString());
        return end;
    }
    const engine::DateTime end = UnixTimeStampToDateTime(bulletin.EndTimestamp);
    DebugLog("Fallback to calculation with standard end time stamp: " + end.ToString());
    return end;
}

// The end depends on the first-show stamp, so this has to run again whenever that stamp is written
// for the held offer.
void OutfitPromoPopup::RecalcTimeForActive(BulletinData& data) {
    data.startTime = UnixTimeStampToDateTime(data.bulletin->StartTimestamp);
    data.endTime = _CalculateEndTime(*data.bulletin);
}

std::string OutfitPromoPopup::GetClothingID(const OutfitSaleBulletin& bulletin, std::string_view fromStore) {
    if (!bulletin.RewardItem || !bulletin.RewardItem->Rewards) return "";
    for (const auto& reward : *bulletin.RewardItem->Rewards) {
        const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
        // The first matching reference wins. The comparison is case-sensitive, and that keeps the
        // fronts apart: "Headgear" ends in "gear", not in "Gear", so a hat is not taken for an
        // outfit.
        if (reference && reference->StoreRef.value_or("").ends_with(fromStore)) return reference->ItemRef.value_or("");
    }
    return "";
}

std::shared_ptr<OutfitPromoPopup::BulletinData> OutfitPromoPopup::ProcessBulletins(
    const std::vector<std::shared_ptr<OutfitSaleBulletin>>& list) {
    if (list.empty()) return nullptr;
    const int64_t now = DeviceUtcMillis();
    const engine::DateTime localNow = LocalNow();
    StoreManager* store = StoreManager::Instance().Get();
    const CharacterManager* characters = CharacterManager::Instance().Get();
    User* user = User::Instance().Get();
    std::vector<std::shared_ptr<BulletinData>> collected;
    // Walked from the back, which decides ties between equal priorities at the end of this method.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const std::shared_ptr<OutfitSaleBulletin>& bulletin = *it;
        if (!bulletin || !bulletin->RewardItem) continue;
        const engine::DateTime start = UnixTimeStampToDateTime(bulletin->StartTimestamp);
        // Both limits are inclusive: an offer that starts or ends exactly now still passes.
        if (start > localNow || _CalculateEndTime(*bulletin) < localNow) continue;
        if (user && user->CheckPurchase(bulletin->RewardItem->ItemId)) continue;
        const std::optional<int64_t> firstShow = FirstShowTime(*bulletin);
        // A stamp of 0 counts as not shown, so the window has not begun to run.
        if (bulletin->TimeWindow > 0 && firstShow && *firstShow != 0 && now - *firstShow > bulletin->TimeWindow)
            continue;

        auto data = std::make_shared<BulletinData>();
        data->bulletin = bulletin;
        // All three keys are inserted, with an empty string where the pack has no such piece.
        // Later code dereferences find() without a check and depends on this.
        for (std::string_view front : kFronts) data->clothingIds[std::string(front)] = GetClothingID(*bulletin, front);
        std::string_view chosenFront;
        for (std::string_view front : kFronts) {
            if (!data->clothingIds.find(front)->second.empty()) {
                chosenFront = front;
                break;
            }
        }
        if (chosenFront.empty()) {
            engine::Log::Error(
                "[OutfitPromo] Invalid bulletin. Expected some Gear, Skateboard or HeadGear in OutfitPromoBulletin");
            continue;
        }
        // Without a store the item is null, and the check below drops the bulletin.
        data->chosenItem =
            store ? store->FindItemName(chosenFront, data->clothingIds.find(chosenFront)->second) : nullptr;
        // Owning the main piece by itself is enough to drop the whole pack.
        if (!data->chosenItem || (user && user->CheckPurchase(data->chosenItem->ItemId))) continue;

        std::optional<int32_t> model;
        for (const int32_t character : StoreItemExtensions::GetCharacters(*bulletin->RewardItem)) {
            if (!characters || !characters->IsCharacterEnabled(character) ||
                !CharacterManager::IsCharacterUnlocked(character)) {
                continue;
            }
            // Each character that is enabled and unlocked overwrites the one before, so the last
            // one listed is used, unless Ferraz is met: that ends the search with Ferraz as the
            // model.
            model = character;
            if (character == static_cast<int32_t>(CharacterManager::eAvatar::Ferraz)) break;
        }
        // With no enabled and unlocked character there is nobody to model the outfit, so the offer
        // is skipped.
        if (!model) continue;
        data->character = *model;
        RecalcTimeForActive(*data);
        collected.push_back(std::move(data));
    }
    if (collected.empty()) {
        DebugLog(" All bulletins dismissed");
        return nullptr;
    }
    std::shared_ptr<BulletinData> best = collected.front();
    for (const auto& data : collected) {
        // The lowest Priority wins. The strict comparison keeps the entry collected first on a
        // tie, and that is the later one in the list: priorities 2, 1, 1 select the third
        // bulletin.
        if (data->bulletin->Priority < best->bulletin->Priority) best = data;
    }
    return best;
}

bool OutfitPromoPopup::ReadyToDisplayMessage() {
    // Data that came through ProcessBulletins has its bulletin, RewardItem and chosenItem set, so
    // the code below uses them without null checks.
    if (!m_Data) return false;
    User* user = User::Instance().Get();
    // Ownership and time were checked when the offer was picked, but the message may wait in the
    // queue while the player buys the item elsewhere or the sale runs out.
    if (user && (user->CheckPurchase(m_Data->bulletin->RewardItem->ItemId) ||
                 user->CheckPurchase(m_Data->chosenItem->ItemId))) {
        return false;
    }
    const engine::DateTime now = LocalNow();
    if (now < m_Data->startTime || now > m_Data->endTime) {
        DebugLog("Invalid time");
        return false;
    }
    const std::optional<int64_t> firstShow = FirstShowTime(*m_Data->bulletin);
    return m_Data->bulletin->TimeWindow <= 0 || !firstShow || *firstShow == 0 ||
           DeviceUtcMillis() - *firstShow <= m_Data->bulletin->TimeWindow;
}

void OutfitPromoPopup::OnTestMessage(std::any& messageData) {
    messageData.reset();
    // With an offer held, the test only forgets its first-show stamp, so the next show writes a
    // new one. Without one, the authored bulletin is loaded and goes through the normal filter.
    if (m_Data) {
        if (User* user = User::Instance().Get()) {
            user->ClearSetting(fmt::format("{}{}", FIRST_SHOW_TIME, m_Data->bulletin->RewardItem->ItemId));
        }
        return;
    }
    const std::optional<engine::Json> parsed = engine::Json::Parse(debugOutfitSaleBulletinJSON);
    if (!parsed || !parsed->IsObject()) return;
    auto bulletin = std::make_shared<OutfitSaleBulletin>();
    try {
        bulletin->Deserialise(*parsed);
    } catch (const std::exception&) {
        return;
    }
    // The start is put 12 * 3'600'000 = 43'200'000 ms back, so the bulletin has begun whatever
    // start the JSON holds. The other filters still apply and can reject it.
    bulletin->StartTimestamp = DeviceUtcMillis() - kDebugStartHoursAgo * kMillisecondsPerHour;
    SetBulletins({bulletin});
}

bool OutfitPromoPopup::IsTimerValid() {
    if (!m_Data) return false;
    if (!CharacterManager::IsCharacterUnlocked(m_Data->character)) {
        const auto& names = CharacterManager::CharacterNames();
        const size_t at = static_cast<size_t>(m_Data->character);
        // The index is checked because the character number may lie outside the name table; the
        // log line then has an empty name.
        DebugLog(fmt::format("{} not unlocked", at < names.size() ? names[at] : std::string_view()));
        return false;
    }
    const engine::TimeSpan left = m_Data->endTime - LocalNow();
    if (left.Ticks() <= 0) {
        DebugLog("Timer invalid for sale.");
        return false;
    }
    if (m_Data->bulletin->TimeWindow <= 0) return true;
    // More time left than the whole window means that the window is not running. Before the first
    // show, a two-hour window with an EndTimestamp ten hours away leaves ten hours and gives
    // false; after it, the end is stamp plus two hours and this holds. A device clock set back to
    // before the stamp gives false as well.
    return left.TotalMilliseconds() <= m_Data->bulletin->TimeWindow;
}

bool OutfitPromoPopup::ItemsPurchased() {
    User* user = User::Instance().Get();
    return m_Data && user && user->CheckPurchase(m_Data->bulletin->RewardItem->ItemId);
}

std::optional<engine::TimeSpan> OutfitPromoPopup::GetTimeRemaining() const {
    if (!m_Data) return std::nullopt;
    // Negative once the end has passed. OnFrame hides the popup before it would write such a
    // value.
    return m_Data->endTime - LocalNow();
}

std::string OutfitPromoPopup::GetTimeRemainingAsString() const {
    return TimespanExtension::ToReadableStringWithDays(GetTimeRemaining().value_or(engine::TimeSpan::Zero()));
}

void OutfitPromoPopup::InitialMainMenuTrigger() {
    MainMenuScreen* menu = MainMenuScreen::Instance().Get();
    if (!m_Data) {
        if (menu) menu->SetOutfitPromoVisible(false);
        return;
    }
    // Stays false when the setting is missing, so the tile does not appear until the popup has
    // been opened once for this pack.
    bool firstShown = false;
    if (User* user = User::Instance().Get()) {
        user->GetSetting(fmt::format("{}{}", POPUP_SHOWN, m_Data->bulletin->RewardItem->ItemId), firstShown);
    }
    if (UI* ui = UiInstance()) {
        if (engine::TextureWidget* tile = ui->GetTexture("ManagedTexture OutfitTile")) {
            tile->GetSceneObject().SetActive(true);
            tile->SetImage(StoreItemExtensions::LoadTexture(
                StoreItemExtensions::GetClothingItemTexturePath(*m_Data->chosenItem, m_Data->character)));
        }
    }
    const bool timerValid = IsTimerValid();
    const bool purchased = ItemsPurchased();
    DebugLog(fmt::format("Outfit Promo Coins Tile Requset: FirstShown ({})  TimerValid({})  ItemPurchased({})",
                         firstShown, timerValid, purchased));
    if (menu) menu->SetOutfitPromoVisible(firstShown && timerValid && !purchased);
}

// Entries are found by character number, so the authored list has to follow that numbering. A
// number outside the list gives null, which callers must handle. The result points into
// m_CharacterInfo and should not be kept.
const OutfitPromoPopup::CharacterInfo* OutfitPromoPopup::CurrentCharacterInfo() const {
    if (!m_Data || m_Data->character < 0 || static_cast<size_t>(m_Data->character) >= m_CharacterInfo.size()) {
        return nullptr;
    }
    return &m_CharacterInfo[static_cast<size_t>(m_Data->character)];
}

// ShowMenu starts this by its name after a delay, so renaming it also means changing the strings
// given to Invoke and CancelInvoke.
void OutfitPromoPopup::SetupCharacterForPopup() {
    if (!m_Data) return;
    const CharacterInfo* info = CurrentCharacterInfo();
    const auto entry = [&](std::string_view front) { return m_Data->clothingIds.find(front)->second; };
    // The pieces go in as Gear, Headgear, Skateboard, which is not the order of kFronts. All three
    // come from the same map, so a swap would still compile.
    m_CharacterHandler.SetupCharacterForPopup(
        info ? std::optional<CharacterManager::WindowDisplayData>(info->displayData) : std::nullopt, m_Data->character,
        entry("Gear"), entry("Headgear"), entry("Skateboard"));
}

const OutfitPowerManager::SkateboardPower* OutfitPromoPopup::GetDisplayableSkateboardPower(std::string_view boardName) {
    const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get();
    if (!powers) return nullptr;
    for (int32_t level = 0; level < kBoardLevels; ++level) {
        // Levels are tried from the lowest up, and the first one with a real power is returned: if
        // the board's _Upgrade0 entry is a TrailEffect and _Upgrade1 a Magnet, the Magnet is
        // shown. Null means that no level has one.
        const auto* power = powers->GetSkateboardPower(fmt::format("{}_Upgrade{}", boardName, level));
        if (power && power->m_PowerType != eSkateboardPower::None &&
            power->m_PowerType != eSkateboardPower::TrailEffect) {
            return power;
        }
    }
    return nullptr;
}

void OutfitPromoPopup::ShowPowerText() {
    engine::Label* label = m_OfferLabel.Get();
    // Switched off first, so every early exit below leaves the label hidden instead of showing the
    // text of an earlier offer.
    if (label) label->GetSceneObject().SetActive(false);
    const std::string name = m_Data->chosenItem->Name.value_or("");
    std::optional<std::string_view> key;
    // Only an outfit's power fills this in; for a board the text is formatted with an empty value.
    std::string value;
    if (name.starts_with("Skateboard")) {
        if (const auto* power = GetDisplayableSkateboardPower(name)) key = BoardPowerTextKey(power->m_PowerType);
    } else if (const OutfitPowerManager* powers = OutfitPowerManager::Instance().Get()) {
        if (const auto* power = powers->GetPower(name)) {
            key = OutfitPowerTextKey(power->m_PowerType);
            value = fmt::format("{}", power->m_Value);
        }
    }
    if (!key) {
        engine::Log::Error("Outfit has invlaid powerup, unable to display powerup label");
        return;
    }
    if (!label) return;
    label->GetSceneObject().SetActive(true);
    label->SetText(engine::Format(LocalisationManager::Text(*key), LocalisationManager::Text("New_Outfit"), value, ""));
}

void OutfitPromoPopup::ShowMenu() {
    UIScreen::ShowMenu();
    if (!m_Data) {
        HideMenu();
        return;
    }
    const StoreItemPtr& pack = m_Data->bulletin->RewardItem;
    if (const auto price = pack->Price(); price && price->IsCoinsOrGems()) {
        if (engine::SceneObject* button = m_BuyButton.Get()) button->SetActive(true);
        if (PriceRewardLabel* label = m_PriceLabel.Get())
            label->Set(PriceRewardLabel::AmountText(price->amount), price->currency);
        // While this is false, PurchasePressed shows the error message instead of buying.
        m_IsValidPrice = true;
    }
    if (User* user = User::Instance().Get()) {
        // Written before InitialMainMenuTrigger below reads it back; otherwise the tile would stay
        // hidden during the first show.
        user->SetSetting(fmt::format("{}{}", POPUP_SHOWN, pack->ItemId), true);
        // Only the first show writes the stamp. Writing it each time would start the window again
        // with every opening.
        if (!FirstShowTime(*m_Data->bulletin)) {
            user->SetSetting(fmt::format("{}{}", FIRST_SHOW_TIME, pack->ItemId), DeviceUtcMillis());
            // Moves the end from the fixed timestamp to stamp plus window, so this very show
            // already counts down to the right moment.
            RecalcTimeForActive(*m_Data);
        }
    }
    const std::string path = StoreItemExtensions::GetClothingItemTexturePath(*m_Data->chosenItem, m_Data->character);
    for (const engine::Ref<engine::TextureWidget>& thumbnail : {m_ItemThumbnail, m_ItemWhiteFadeThumbnail}) {
        if (engine::TextureWidget* texture = thumbnail.Get()) texture->SetImage(StoreItemExtensions::LoadTexture(path));
    }
    // An outfit's thumbnail is the character wearing it, whom the window shows in 3D: the model is its picture. A
    // board's or a hat's thumbnail shows the piece beside the model.
    if (engine::TextureWidget* thumbnail = m_ItemThumbnail.Get()) {
        const bool outfit = !m_Data->clothingIds.find("Gear")->second.empty();
        // An outfit's thumbnail stays visible when the character has no display data.
        thumbnail->GetSceneObject().SetActive(!outfit || !CurrentCharacterInfo());
    }
    SetText(m_TitleLabel, LocalisationManager::Text(StoreItemExtensions::GetLocaleId(*m_Data->chosenItem)));
    ShowPowerText();
    InitialMainMenuTrigger();
    m_Prefix = LocalisationManager::Text("TimeLeft") + " ";
    if (StoreManager* store = StoreManager::Instance().Get())
        store->ActiveStoreLocation = StoreManager::StoreLocation::Popup;
    Invoke("SetupCharacterForPopup", kCharacterDelay);
}

void OutfitPromoPopup::HideMenu() {
    // Closing the popup within the half second of delay would otherwise still set up the character
    // after the screen is gone.
    CancelInvoke("SetupCharacterForPopup");
    UIScreen::HideMenu();
    if (StoreManager* store = StoreManager::Instance().Get()) {
        store->PurchaseComplete.Remove(this, &OutfitPromoPopup::OnPurchaseComplete);
        store->ActiveStoreLocation = StoreManager::StoreLocation::Unknown;
    }
    m_CharacterHandler.ResetCharacter();
}

void OutfitPromoPopup::OnFrame() {
    if (!m_ScreenActive) return;
    if (!m_Data) {
        engine::Log::Error("Was not expecting this");
        HideMenu();
        return;
    }
    if (m_TestCharacterPosition) m_CharacterHandler.UpdateCharacterPosition();
    // Checked before the label is written, so the countdown does not go below zero on screen.
    if (LocalNow() > m_Data->endTime) {
        HideMenu();
        return;
    }
    SetText(m_TimerLabel, m_Prefix + GetTimeRemainingAsString());
}

void OutfitPromoPopup::PurchasePressed() {
    const GameController* controller = GameController::Instance().Get();
    if (controller && controller->HasInternet() && m_IsValidPrice) {
        PurchaseProduct();
        return;
    }
    if (Message* message = Message::Instance().Get()) {
        message->DisplaySimpleMessage(LocalisationManager::Text("Error_Title"),
                                      LocalisationManager::Text("Error_Connectivity"), {});
    }
}

void OutfitPromoPopup::PurchaseProduct() {
    StoreManager* store = StoreManager::Instance().Get();
    if (!store || !m_Data) return;
    // Held by value, not as a reference into m_Data, so the payment and the completion use the
    // same pack even if a new bulletin list replaces m_Data in between.
    const StoreItemPtr pack = m_Data->bulletin->RewardItem;
    // A repeated press or the callback below passes here again; removing first keeps one
    // subscription.
    store->PurchaseComplete.Remove(this, &OutfitPromoPopup::OnPurchaseComplete);
    store->PurchaseComplete.Add(this, &OutfitPromoPopup::OnPurchaseComplete);
    const engine::Ref<OutfitPromoPopup> self(this);
    if (store->Purchase(pack, [self] {
            if (OutfitPromoPopup* popup = self.Get()) popup->PurchaseProduct();
        })) {
        OnPurchaseComplete(nullptr, pack);
    }
}

void OutfitPromoPopup::OnPurchaseComplete(StoreManager*, StoreItemPtr item) {
    // The store's event also reports other purchases. One with a different id, such as coins
    // bought on the way, returns here and leaves the subscription in place for the pack itself.
    if (!m_Data || !item || item->ItemId != m_Data->bulletin->RewardItem->ItemId) return;
    StoreManager* store = StoreManager::Instance().Get();
    if (!store) return;
    // Comes before the grant, so an event for the same pack raised while its rewards are processed
    // cannot grant them twice.
    store->PurchaseComplete.Remove(this, &OutfitPromoPopup::OnPurchaseComplete);
    // Paying grants nothing: the pack and what it references are granted and owned here.
    store->ProcessItemRewards(item);
    const std::vector<int32_t> characters = StoreItemExtensions::GetCharacters(*item);
    const auto& names = CharacterManager::CharacterNames();
    User* user = User::Instance().Get();
    // The pieces are put on the first character the pack lists. If that number is invalid, or
    // there is no user, the rewards remain granted and no outfit setting is written.
    if (!characters.empty() && characters.front() >= 0 && static_cast<size_t>(characters.front()) < names.size() &&
        user && item->Rewards) {
        const std::string_view character = names[static_cast<size_t>(characters.front())];
        for (const auto& reward : *item->Rewards) {
            const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
            // Rewards of other kinds name no piece to wear; ProcessItemRewards above has already
            // dealt with the whole pack.
            if (!reference) continue;
            const StoreManager::StoreFrontPtr front = store->FindStoreFront(reference->StoreRef.value_or(""));
            const StoreItemPtr referenced = store->FindItemFromReference(reference);
            if (!front || !referenced) continue;
            // There is one setting per character and store front, holding the name of the piece
            // worn. For a front named Headgear the key is Outfit_, the character's name and
            // _Headgear, so a new hat replaces the previous one and leaves the board alone.
            user->SetSetting(fmt::format("Outfit_{}_{}", character, front->Name.value_or("")),
                             referenced->Name.value_or(""));
        }
    }
    // Follows the loop, so the new outfit settings are already in place when the character is
    // reset.
    if (CharacterManager* manager = CharacterManager::Instance().Get()) manager->ResetCharacter();
    HideMenu();
}

}  // namespace game
