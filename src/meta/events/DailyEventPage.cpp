/*
 * Fills the daily event page from the manager's current event and makes its button lead to what
 * the event concerns. Enabling the page, or an event beginning or expiring while it is active,
 * leads to Shown, which picks the event or the no-event group. SetData then clears what the last
 * event left and hands over to the filler for the event's type, which writes the description and
 * may show a layout and store showMeFunc for OnShowMore to run. While eventData is set, OnFrame
 * redraws the countdown. Pictures loaded on the way are kept in loadedTextures until the page is
 * disabled.
 */
#include "meta/events/DailyEventPage.h"

#include <algorithm>
#include <cmath>

#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "backend/store/StoreMessages.h"
#include "core/records/TimespanExtension.h"
#include "core/save/User.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventManager.h"
#include "meta/events/DefaultLayout.h"
#include "meta/events/ItemDiscountsLayout.h"
#include "meta/missions/GoalsMenu.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "store/shop/ShopPage.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

// Lists the authored references and three methods. Run-time state such as eventData, showMeFunc
// and loadedTextures stays out, as SetData and LoadTexture build it anew.
DESCRIBE(DailyEventPage, engine::Component) {
    FIELD(showMeLabel);
    FIELD(titleText);
    FIELD(descriptionLabel);
    FIELD(timeLabel);
    FIELD(layoutRootSprite);
    FIELD(layoutRootTexture);
    FIELD(layoutRootMultiSprite);
    FIELD(layoutRootMultiTexture);
    FIELD(discountStar);
    FIELD(discountLabel);
    FIELD(noEventGroup);
    FIELD(eventGroup);
    FIELD(footballTexture);
    METHOD(OnDismissed);
    METHOD(OnShowMore);
    METHOD(HideGoalsMenu);
}

namespace {

using namespace TamNetClient::Rumblerun2::DailyEventBulletins;

// Paired by index with the sprite slots of layoutRootMultiSprite, so the order here is the order
// on screen.
constexpr std::array<std::string_view, 4> kJackpotSprites = {"Icon_coins_vault", "Icon_Graphic_Earn",
                                                             "Icon_Graphic_Earn", "Icon_Graphic_Earn"};
constexpr float kPercent = 100;

// Accepts a reference with no label behind it, so a page authored without some of its labels still
// fills the others.
void SetLabel(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* shown = label.Get()) shown->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* shown = object.Get()) shown->SetActive(active);
}

// Sunday is 0 and Saturday 6; any other number, such as -1 or 7, gives an empty string, which
// SetData takes as "add no weekday".
std::string Weekday(int32_t day) {
    if (day < 0 || day >= static_cast<int32_t>(DailyEventPage::kDayOfWeekLocaliseId.size())) return {};
    return LocalisationManager::Text(DailyEventPage::kDayOfWeekLocaliseId[day]);
}

std::string ItemName(const DailyEventPage::StoreItem& item) {
    return LocalisationManager::Text(StoreItemExtensions::GetLocaleId(item));
}

// Gives null without a store as well, so callers test the item itself and need no check of their
// own for the store.
StoreItemPtr FindItem(int32_t id) {
    const StoreManager* store = StoreManager::Instance().Get();
    return store ? store->FindItemID(id) : nullptr;
}

}  // namespace

void DailyEventPage::OnEnabled() {
    Shown();
}

// The single entry for filling the page, used on enabling and on the manager's news, so it must
// cope with being run again while an older event is still displayed.
void DailyEventPage::Shown() {
    const UIScreen* top = UIScreen::TopScreen();
    const MainMenuScreen* menu = MainMenuScreen::Instance().Get();
    // Decided now and kept, because OnDisabled reads it later, when another screen may be on top.
    // Testing top first keeps two null pointers from counting as a match.
    unloadTextures = top && top == menu;
    const DailyEventManager* manager = DailyEventManager::Instance().Get();
    if (manager && manager->currentEvent) {
        SetActive(eventGroup, true);
        SetActive(noEventGroup, false);
        SetData(manager->currentEvent);
        return;
    }
    // Stops the countdown in OnFrame and leaves OnDisabled and OnDismissed with no bulletin to
    // mark.
    eventData = nullptr;
    SetActive(eventGroup, false);
    SetActive(noEventGroup, true);
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    // The offset for this very moment is added to the UTC ticks, so the weekday changes at local
    // midnight: Sunday 23:30 UTC with an offset of two hours gives Monday.
    const engine::DateTime today(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local);
    SetLabel(titleText, Weekday(static_cast<int32_t>(today.DayOfWeek())));
}

void DailyEventPage::OnDisabled() {
    if (unloadTextures) UnloadTextures();
    // Closing the page counts as having seen the event, even when no button was pressed. After
    // OnShowMore the manager can therefore be told about the same bulletin a second time.
    if (eventData && eventData->bulletin) {
        if (DailyEventManager* manager = DailyEventManager::Instance().Get()) {
            manager->MarkBulletinAsSeen(*eventData->bulletin);
        }
    }
    HideLayouts();
}

void DailyEventPage::OnFrame() {
    if (eventData) UpdateTime();
}

// An inactive page ignores the news, since OnEnabled reads the manager's current event when the
// page next appears.
void DailyEventPage::OnEventBegan() {
    if (GetSceneObject().IsActiveInHierarchy()) Shown();
}

void DailyEventPage::OnEventExpired() {
    if (GetSceneObject().IsActiveInHierarchy()) Shown();
}

// Two loops are needed because the single and the multiple layouts are unrelated types and cannot
// share one list of pointers.
void DailyEventPage::HideLayouts() {
    for (auto* layout : {layoutRootSprite.Get(), layoutRootTexture.Get()}) {
        if (layout) layout->ResetValues();
    }
    for (auto* layout : {layoutRootMultiSprite.Get(), layoutRootMultiTexture.Get()}) {
        if (layout) layout->ResetValues();
    }
}

// Uses the texture layout alone. A null picture, as LoadTexture returns on failure, still
// activates the layout, with nothing in its texture.
void DailyEventPage::ShowPicture(std::shared_ptr<engine::Image> picture) {
    DailyEventLayouts::DefaultLayout* layout = layoutRootTexture.Get();
    if (!layout) return;
    if (engine::TextureWidget* texture = layout->bodyTexture.Get()) texture->SetImage(std::move(picture));
    layout->GetSceneObject().SetActive(true);
}

// The reset comes before the switch because the fillers change just what they need:
// ShowFootballCoins replaces the button text, SetItemDiscounts turns the star on, and each
// activates one layout at most. Resetting afterwards would wipe their work.
void DailyEventPage::SetData(const std::shared_ptr<DailyEvent>& event) {
    eventData = event;
    showMeFunc = nullptr;
    SetActive(discountStar, false);
    HideLayouts();
    SetLabel(showMeLabel, LocalisationManager::Text("DailyEvent_ShowMe"));
    if (!event || !event->bulletin) return;
    std::string title;
    switch (event->type) {
        case eDailyEventType::CharacterBonus:
            title = ShowCharacterBonus(*event);
            break;
        case eDailyEventType::TemporaryItem:
        case eDailyEventType::ItemTrial:
            title = ShowItemEvent(*event);
            break;
        case eDailyEventType::MysteryBoxBonus:
            title = ShowJackpot();
            break;
        case eDailyEventType::FootballCoinBonus:
            title = ShowFootballCoins();
            break;
        case eDailyEventType::ItemDiscount:
            title = LocalisationManager::Text("DailyEvent_ItemDiscounts_Title");
            SetItemDiscounts(*event);
            break;
        default:
            engine::Log::Error("[DailyEvent] Unsupported event type:{}", engine::EnumToString(event->type));
            break;
    }
    const std::string day = Weekday(event->dayOfWeek());
    // The weekday follows the title, so "Jackpot" on day 1 becomes "Jackpot", a space and the
    // localised Monday; without a valid day the title stands alone.
    SetLabel(titleText, day.empty() ? title : title + " " + day);
    UpdateTime();
}

std::string DailyEventPage::ShowCharacterBonus(const DailyEvent& event) {
    const auto* bonus = dynamic_cast<const DailyEventCharacterBonus*>(event.bulletin.get());
    // A bulletin of another class falls back to character 0.
    const int32_t character = bonus ? bonus->character : 0;
    SetLabel(descriptionLabel,
             LocalisationManager::FormatText("DailyEvent_CharacterBonus_Body",
                                             LocalisationManager::Text(fmt::format("CharacterName{}", character))));
    const auto& names = CharacterManager::CharacterNames();
    const auto& assets = CharacterManager::CharacterAssetNames();
    // A number outside the name table skips the picture, while the texts and the button still use
    // the number.
    if (character >= 0 && character < static_cast<int32_t>(names.size())) {
        // With the name "A" and the asset name "B" the path is
        // "Characters/A/Thumbnails/BCharacter_No_Headgear", to which LoadTexture adds ".png".
        ShowPicture(LoadTexture(fmt::format("Characters/{}/Thumbnails/{}_No_Headgear", names[character],
                                            fmt::format("{}Character", assets[character]))));
    }
    // The action is stored and runs later, so it holds a Ref and asks for the page again at that
    // time instead of keeping a bare pointer.
    showMeFunc = [self = engine::Ref<DailyEventPage>(this), character] {
        if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->Character_Force(character);
        if (DailyEventPage* page = self.Get()) page->HideGoalsMenu();
    };
    return LocalisationManager::Text(fmt::format("DailyEvent_CharacterBonus_Title_{}", character));
}

// Serves two event types: the type chooses the wording, the bulletin's class chooses the id list.
// An absent list counts as an empty one, which yields no item.
std::string DailyEventPage::ShowItemEvent(const DailyEvent& event) {
    const bool temporary = event.type == eDailyEventType::TemporaryItem;
    std::vector<int32_t> ids;
    if (const auto* items = dynamic_cast<const DailyEventTemporaryItem*>(event.bulletin.get())) {
        ids = items->itemIds.value_or(std::vector<int32_t>{});
    } else if (const auto* trial = dynamic_cast<const DailyEventItemTrial*>(event.bulletin.get())) {
        ids = trial->itemIdHints.value_or(std::vector<int32_t>{});
    }
    const StoreItemPtr item = PickStoreItemForCurrentCharacter(ids);
    // With no item for the selected character the page keeps its general title and leads nowhere.
    const std::string name = item ? ItemName(*item) : std::string();
    SetLabel(descriptionLabel, LocalisationManager::FormatText(
                                   temporary ? "DailyEvent_TemporaryItem_Body" : "DailyEvent_ItemTrial_Body", name));
    if (item) {
        ShowPicture(LoadTexture(GetClothingTexturePath(*item)));
        showMeFunc = [self = engine::Ref<DailyEventPage>(this), item] {
            if (DailyEventPage* page = self.Get()) page->ShowItem(item);
        };
    }
    return temporary ? name : LocalisationManager::Text("DailyEvent_ItemTrial_Title");
}

std::string DailyEventPage::ShowJackpot() {
    SetLabel(descriptionLabel, LocalisationManager::Text("DailyEvent_Jackpot_Body"));
    if (DailyEventLayouts::ItemDiscountsLayout* layout = layoutRootMultiSprite.Get()) {
        const UI* ui = UI::Instance().Get();
        // Stops at the shorter of the two lists: a layout with six sprite slots gets four icons,
        // and the last two stay blank from HideLayouts.
        for (size_t i = 0; i < layout->layoutSprites.size() && i < kJackpotSprites.size(); ++i) {
            engine::Sprite* sprite = layout->layoutSprites[i].Get();
            if (!sprite) continue;
            if (ui) {
                ui->SetSprite(sprite, kJackpotSprites[i]);
            } else {
                sprite->SetSpriteName(kJackpotSprites[i]);
            }
        }
        layout->GetSceneObject().SetActive(true);
    }
    showMeFunc = [self = engine::Ref<DailyEventPage>(this)] {
        // The goals menu goes first, then the shop opens, and only then is it moved to the mystery
        // box.
        if (DailyEventPage* page = self.Get()) page->HideGoalsMenu();
        if (ShopPage* shop = ShopPage::Instance().Get()) {
            shop->ShowMenu();
            shop->SpringToMysteryBox();
        }
    };
    return LocalisationManager::Text("DailyEvent_Jackpot_Title");
}

std::string DailyEventPage::ShowFootballCoins() {
    SetLabel(descriptionLabel, LocalisationManager::Text("DailyEvent_FootballCoins_Body"));
    // This picture is authored and bypasses LoadTexture, so UnloadTextures does not drop the
    // reference to it.
    ShowPicture(footballTexture);
    SetLabel(showMeLabel, LocalisationManager::Text("Okay"));
    showMeFunc = [self = engine::Ref<DailyEventPage>(this)] {
        if (DailyEventPage* page = self.Get()) page->HideGoalsMenu();
    };
    return LocalisationManager::Text("DailyEvent_FootballCoins_Title");
}

// Gives no title, unlike the other fillers; SetData has set it already. The event is expected to
// arrive reduced to one set of known items, and departures from that are logged.
void DailyEventPage::SetItemDiscounts(const DailyEvent& event) {
    const auto* discount = dynamic_cast<const DailyEventItemDiscount*>(event.bulletin.get());
    const auto* sets = discount && discount->itemSets ? &*discount->itemSets : nullptr;
    const size_t setCount = sets ? sets->size() : 0;
    if (setCount == 0) {
        engine::Log::Error(
            "[DailyEvent] Expected bulletin to be ignored if there are no valid item sets to be discounted");
        return;
    }
    if (setCount > 1) {
        engine::Log::Error(
            "[DailyEvent] Expected bulletin to have been processed before this and only one item set been selected. "
            "Instead found {}",
            setCount);
    }
    // Only the first set is shown, however many there are. A null set or one without ids is
    // treated as an empty list.
    const ItemSet* set = sets->front().get();
    const std::vector<int32_t> ids = set && set->itemIds ? *set->itemIds : std::vector<int32_t>{};
    if (ids.empty()) {
        engine::Log::Error(
            "[DailyEvent] Expected bulletin to have been processed before this and an item set been selected with at "
            "least one valid item");
    }
    SetLabel(descriptionLabel,
             ids.size() == 1 ? LocalisationManager::Text("DailyEvent_ItemDiscounts_Body_Singular")
                             : LocalisationManager::FormatText("DailyEvent_ItemDiscounts_Body_Plural", ids.size()));

    DailyEventLayouts::ItemDiscountsLayout* layout = layoutRootMultiTexture.Get();
    // Without a layout there are no slots, yet the items still feed the largest discount and the
    // button's target.
    const size_t slots = layout ? layout->layoutTextures.size() : 0;
    User* user = User::Instance().Get();
    StoreItemPtr showMe;
    float largest = 0;
    size_t filled = 0;
    // Takes one item into the offer. The first item placed becomes the button's target, and the
    // largest discount counts coins and gems alike. A slot with no widget still uses up its
    // position.
    const auto place = [&](const StoreItemPtr& item) {
        largest = std::max({largest, item->coinDiscount(), item->gemDiscount()});
        if (!showMe) showMe = item;
        if (filled < slots) {
            if (engine::TextureWidget* texture = layout->layoutTextures[filled].Get()) {
                texture->SetImage(LoadTexture(GetClothingTexturePath(*item)));
            }
            ++filled;
        }
    };
    std::vector<StoreItemPtr> known;
    for (int32_t id : ids) {
        StoreItemPtr item = FindItem(id);
        if (!item) {
            engine::Log::Error("[DailyEvent] Expected unknown items to have been caught during event processing");
            continue;
        }
        known.push_back(item);
        // Bought items are passed over without leaving a gap: for ids 11, 12 and 13 with 12
        // bought, 11 and 13 fill slots 0 and 1. Without a user nothing counts as bought.
        if (!(user && user->CheckPurchase(id))) place(item);
    }
    // Everything bought already: show the first items anyway, so the page is not empty.
    if (filled == 0) {
        for (const StoreItemPtr& item : known) {
            // Ending at the slot count means the star's figure covers just the items shown here,
            // whereas the first pass also counts items that found no slot.
            if (filled >= slots) break;
            place(item);
        }
    }
    // Discounts are fractions, so 0.25 reads 25. Rounding goes to the nearest whole number, and in
    // the default mode a tie goes to the even one: 0.125 makes 12.5 and reads 12.
    SetLabel(discountLabel, LocalisationManager::FormatText("DailyEvent_ItemDiscounts_OfferText",
                                                            static_cast<int32_t>(std::nearbyint(largest * kPercent))));
    SetActive(discountStar, true);
    if (layout) layout->GetSceneObject().SetActive(true);
    if (showMe) {
        engine::Ref<DailyEventPage> self(this);
        showMeFunc = [self, showMe] {
            if (DailyEventPage* page = self.Get()) page->ShowItem(showMe);
        };
    }
}

void DailyEventPage::UpdateTime() {
    if (!eventData) return;
    const int64_t now = TamNetTime::UtcNow().Ticks();
    // One second is taken off and the result held at zero, so 90 seconds before expiry the label
    // reads 89, and through the last second and after expiry it reads zero.
    int64_t left = eventData->expiryTime().Ticks() - now - engine::TimeSpan::kTicksPerSecond;
    left = std::max<int64_t>(left, 0);
    SetLabel(timeLabel,
             LocalisationManager::Text("TimeLeft") + " " + TimespanExtension::ToReadableString(engine::TimeSpan(left)));
}

void DailyEventPage::OnDismissed() {
    // The event may have ended while the page showed: nothing is left to mark then.
    if (!eventData || !eventData->bulletin) return;
    if (DailyEventManager* manager = DailyEventManager::Instance().Get()) {
        manager->MarkBulletinAsSeen(*eventData->bulletin);
    }
}

// Marks the bulletin before the action runs, because the action may hide this page and open
// another. The action is empty when SetData found nothing to lead to.
void DailyEventPage::OnShowMore() {
    OnDismissed();
    if (showMeFunc) showMeFunc();
}

void DailyEventPage::ShowItem(const StoreItemPtr& item) {
    if (!item) return;
    const std::vector<StoreItemExtensions::eAvatar> characters = StoreItemExtensions::GetCharacters(*item);
    if (characters.empty()) {
        engine::Log::Error("[DailyEventPage] Did not expect a storeitem with no valida characters. ItemId:{}",
                           item->ItemId);
    } else {
        const int32_t selected = CharacterManager::CurrentIndex();
        // With characters 2 and 5 listed, a selected 5 stays, while a selected 0 is switched to 2,
        // the first in the list.
        if (std::find(characters.begin(), characters.end(), selected) == characters.end()) {
            if (MainMenuScreen* menu = MainMenuScreen::Instance().Get()) menu->Character_Force(characters.front());
        }
    }
    HideGoalsMenu();
    // The wardrobe opens on its own choices; the preview then points the item's wheel at the item.
    if (Character* wardrobe = Character::Instance().Get()) {
        wardrobe->ShowMenu();
        wardrobe->Screen_PreviewItem(item);
    }
}

StoreItemPtr DailyEventPage::PickStoreItemForCurrentCharacter(const std::vector<int32_t>& itemIds) const {
    const CharacterManager* manager = CharacterManager::Instance().Get();
    const std::string_view character = manager ? manager->CharacterName() : std::string_view();
    // The order of the ids decides: if 4 is unknown, 9 does not fit and 12 does, the result is 12.
    for (int32_t id : itemIds) {
        StoreItemPtr item = FindItem(id);
        if (item && StoreItemExtensions::CheckCharacter(*item, character)) return item;
    }
    return nullptr;
}

// The random choice is made on each call, so the same item can get a different picture the next
// time the page fills. An item without characters uses character 0.
std::string DailyEventPage::GetClothingTexturePath(const StoreItem& item) const {
    const std::vector<StoreItemExtensions::eAvatar> characters = StoreItemExtensions::GetCharacters(item);
    const int32_t character =
        characters.empty() ? 0 : characters[engine::Random::Global().Range(0, static_cast<int>(characters.size()))];
    return StoreItemExtensions::GetClothingItemTexturePath(item, character);
}

std::shared_ptr<engine::Image> DailyEventPage::LoadTexture(const std::string& path) {
    // Pictures are baked as PNG; the item helpers name them without the extension.
    const std::string file = path.find('.') == std::string::npos ? path + ".png" : path;
    std::shared_ptr<engine::Image> picture = engine::World::Get().GetResources().Load<engine::Image>(file);
    if (!picture) {
        engine::Log::Error("[DailyEvent] Could not load texture at: {}", path);
        return nullptr;
    }
    // Keeps a reference for as long as the page needs the picture; a picture loaded twice is
    // listed twice, which does no harm as the list is only ever cleared whole.
    loadedTextures.push_back(picture);
    return picture;
}

void DailyEventPage::UnloadTextures() {
    // The page's own references must go first, since a picture still held here would count as in
    // use.
    loadedTextures.clear();
    engine::World::Get().GetResources().UnloadUnused();
}

void DailyEventPage::HideGoalsMenu() {
    if (GoalsMenu* goals = GoalsMenu::Instance().Get()) goals->HideMenu();
}

}  // namespace game
