// The main menu's character carousel, the character info window and the badges that lead from the menu to
// something new.
#include <charconv>

#include <fmt/format.h>

#include "backend/bulletins/BulletinManager.h"
#include "backend/store/StoreMessages.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TweenPosition.h"
#include "meta/badges/BadgeManager.h"
#include "meta/badges/BadgePath.h"
#include "run/characters/Character.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/core/StoreItemExtensions.h"
#include "store/core/StoreManager.h"
#include "ui/lists/BKGridWrap.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/screens/MainMenuScreen.h"

namespace game {

namespace {
// User setting that SaveCharacter writes and BuiltCharacter falls back on when there is no
// GameController.
constexpr std::string_view kCharacterKey = "Outfit_Character";
/// The store front of the playable characters, whose items are named by "Character" and the index in two digits.
constexpr std::string_view kCharacterFront = "Character";
// An index outside the list gives an empty view, so callers can pass an unchecked index. The view
// points into the CharacterNames list and owns nothing.
std::string_view CharacterName(int32_t index) {
    const auto& names = CharacterManager::CharacterNames();
    if (index < 0 || index >= static_cast<int32_t>(names.size())) return {};
    return names[static_cast<size_t>(index)];
}

// Without a user the result is 0, so the labels in the info window still get a number.
int32_t StoredInt(std::string_view key) {
    int32_t value = 0;
    if (const User* user = User::Instance().Get()) user->GetSetting(key, value);
    return value;
}

// The character last applied by ChangeCharacter, as opposed to m_CurrentCharacter, which moves
// ahead while the carousel turns. A negative index counts as character 0.
int32_t BuiltCharacter() {
    GameController* controller = GameController::Instance().Get();
    return controller ? std::max(controller->CurrentCharacter(), 0) : std::max(StoredInt(kCharacterKey), 0);
}

// The character index that a character item's name carries after "Character", or none.
std::optional<int32_t> CharacterIndexOf(std::string_view name) {
    if (!name.starts_with(kCharacterFront)) return std::nullopt;
    const std::string_view digits = name.substr(kCharacterFront.size());
    int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole remainder has to be a number: "Character07" gives 7, while "Character" alone and
    // "Character7b" give none, the latter because parsing stops before the "b".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return index;
}
}  // namespace

void MainMenuScreen::PopulateCharacterMenu() {
    const CharacterManager* characters = CharacterManager::Instance().Get();
    // The selection has to be settled first, since the entry to centre on, the info window and the
    // later comparisons in the callbacks all start from it.
    m_CurrentCharacter = characters ? std::max(characters->CharacterIndex(), 0) : BuiltCharacter();
    // The wardrobe fills the carousel with one entry per playable character and centres it on the current one.
    Character* wardrobe = Character::Instance().Get();
    const StoreManager* store = StoreManager::Instance().Get();
    if (wardrobe && store) {
        const auto front = store->FindStoreFront(kCharacterFront);
        // The last argument names the store item to centre on. Index 3 becomes "Character03", the
        // same form that CharacterIndexOf reads back.
        wardrobe->FillGrid(m_ChracterGrid.Get(), front.get(), kCharacterFront, m_ChracterSubPanel, "Thumbnails/{0}", "",
                           fmt::format("{}{:02}", kCharacterFront, m_CurrentCharacter));
    }
    if (engine::Transform* grid = m_ChracterGrid.Get()) {
        m_GridWrapper = grid->GetSceneObject().GetComponent<BKGridWrap>();
    }
    // The callbacks reach the menu through this reference and test it at every call, so a carousel
    // that reports when the reference yields null does nothing.
    const engine::Ref<MainMenuScreen> self(this);
    if (BKGridWrap* carousel = m_GridWrapper.Get()) {
        // The carousel takes the finish callback first and the centre callback second. Centring
        // merely moves the selection and starts the step out; finishing applies and stores the
        // character.
        carousel->CenterOnChildCallback(
            [self] {
                if (MainMenuScreen* menu = self.Get()) menu->Character_OnFinishCallback();
            },
            [self](engine::SceneObject* centred) {
                if (MainMenuScreen* menu = self.Get()) menu->Character_OnCenterCallback(centred);
            });
        carousel->DragCallback(
            [self] {
                if (MainMenuScreen* menu = self.Get()) menu->Character_DragCallback();
            },
            [self] {
                if (MainMenuScreen* menu = self.Get()) menu->Character_DragFinishedCallback();
            });
    }
    SetupCharacterInfoWindow();
    if (engine::SceneObject* frame = m_CharacterSelect.Get()) {
        // With one entry, none, or no carousel at all there is nothing to choose. The frame is
        // then hidden, the second info button takes over, and the info block and start button move
        // to their places for that layout.
        const bool several = m_GridWrapper && m_GridWrapper->ItemCount() > 1;
        frame->SetActive(several);
        if (engine::Button* second = GetButton(kCharacterInfoButton2)) second->GetSceneObject().SetActive(!several);
        if (engine::Transform* offset = m_CharacterInfoOffset.Get()) {
            offset->SetLocalPosition(several ? glm::vec3(0) : glm::vec3(0, m_CharacterInfoYOffset, 0));
        }
        if (engine::TweenPosition* slide = m_PressStartTweenPosition.Get()) {
            // Only the end point of the slide is set here; the tween is not started.
            slide->to = several ? m_PressStartPosition_Nortmal : m_PressStartPosition_NoCharacter;
        }
    }
    // The method is called by its name in the string a frame later, so renaming RefreshBadges
    // means changing this text too.
    ExtensionMethods::InvokeFrameBK(*this, "RefreshBadges", 1);
}

void MainMenuScreen::ClearCharacterMenu() {
    // A change still under way is completed before its entries are destroyed. Otherwise the choice
    // would stay unsaved and the character would be left in the stepped-out pose.
    if (m_CharacterTransition) Character_OnFinishCallback();
    Generic::DestroyChildren(m_ChracterGrid.Get());
}

// Goes from the entry's object name to the store item id, then to the item's name and its index.
// An entry "Character_57" whose item is named "Character03" selects character 3. If a step fails,
// the selection stays as it was.
void MainMenuScreen::Character_OnCenterCallback(engine::SceneObject* object) {
    if (!object) return;
    const std::optional<int32_t> itemId = StoreItemExtensions::ItemIdOfName(object->GetName());
    if (!itemId) return;
    const StoreManager* store = StoreManager::Instance().Get();
    const auto item = store ? store->FindItemID(kCharacterFront, *itemId) : nullptr;
    const std::optional<int32_t> index = item ? CharacterIndexOf(item->Name.value_or("")) : std::nullopt;
    if (!index || *index == m_CurrentCharacter) return;
    m_CurrentCharacter = *index;
    // The carousel can also move without a drag, and then the step out has to start here.
    if (!m_CharacterTransition) Character_DragCallback();
}

void MainMenuScreen::Character_DragCallback() {
    // The step out plays once per change, however many drag and centre events follow. The flag
    // holds until Character_OnFinishCallback clears it.
    if (m_CharacterTransition) return;
    if (VrokController* player = VrokController::Instance().Get())
        player->PlayAnimationInstant("FrontEndTransitionOut");
    SetAnimationVariationEnabled(false);
    m_CharacterTransition = true;
}

void MainMenuScreen::Character_OnFinishCallback() {
    // Both tests matter. After Character_Force moves from 2 to 5 the flag may be clear, but the
    // built character is still 2, so the change goes on. After a drag that returns to the same
    // character the indices match, but the flag is set and the character still has to step back
    // in.
    if (m_CurrentCharacter == BuiltCharacter() && !m_CharacterTransition) return;
    // The model is swapped before the step in is played, because ChangeCharacter puts the new
    // model into its idle and would override a transition started earlier.
    ChangeCharacter();
    SaveCharacter();
    SetupCharacterInfoWindow();
    PlayTransitionIn();
    SetAnimationVariationEnabled(true);
    m_CharacterTransition = false;
    RefreshBadges();
}

void MainMenuScreen::PlayTransitionIn() {
    VrokController* player = VrokController::Instance().Get();
    if (!player) return;
    player->PlayAnimationInstant("FrontEndTransitionIn");
    // Queued behind the step in, so the front-end idle follows it instead of cutting it off.
    player->PlayAnimationQueued("FrontEnd");
}

void MainMenuScreen::ChangeCharacter() {
    CharacterManager* characters = CharacterManager::Instance().Get();
    if (characters) characters->InitCharacter(m_CurrentCharacter, true);
    // This is the value BuiltCharacter reports, so from here on a carousel coming to rest on the
    // same character counts as no change.
    if (GameController* controller = GameController::Instance().Get()) controller->CurrentCharacter(m_CurrentCharacter);
    // The new model stands on the front-end spot with its idle, as after any screen that borrowed it.
    if (UI* ui = UiInstance()) ui->FrontendCharacterUpdate();
    // Character_Force on an inactive screen has no other step that turns the variations back on.
    SetAnimationVariationEnabled(true);
    if (characters) characters->ResetShadow();
}

void MainMenuScreen::SaveCharacter() {
    if (User* user = User::Instance().Get()) user->SetSetting(kCharacterKey, m_CurrentCharacter);
    // The badge leads to this character, so choosing him settles it. Dropping the pointer makes
    // later saves skip the removal.
    if (m_VrokBadge && m_CurrentCharacter == CharacterManager::Index(CharacterManager::eAvatar::Vrok)) {
        if (BadgeManager* badges = BadgeManager::Instance().Get()) badges->RemoveBadgePath(m_VrokBadge);
        m_VrokBadge = nullptr;
    }
}

// Selects a character from code. On an active screen the carousel is turned and its callbacks do
// the rest; otherwise the change is applied at once.
void MainMenuScreen::Character_Force(int32_t character) {
    if (character == m_CurrentCharacter) return;
    m_CurrentCharacter = character;
    if (m_ScreenActive) {
        // The carousel's callbacks change and store the character when it comes to rest.
        const CharacterManager* characters = CharacterManager::Instance().Get();
        const CharacterManager::StoreItem* item = characters ? characters->GetCharacterItem(character) : nullptr;
        if (BKGridWrap* carousel = m_GridWrapper.Get(); carousel && item) {
            // Entries are looked up by store item id, not by character index: an item with id 57
            // is sought as "Character_57".
            carousel->CenterOnChild(fmt::format("Character_{}", item->ItemId));
        }
        return;
    }
    // No carousel callback is awaited on this path, so the swap, the step in and the save run
    // directly. The info window is not updated here; PopulateCharacterMenu fills it when it next
    // runs.
    ChangeCharacter();
    PlayTransitionIn();
    SaveCharacter();
}

void MainMenuScreen::Character_InfoWindow() {
    engine::Panel* window = GetPanel(kCharacterInfoPanel);
    // A missing window counts as hidden, so the toggle then asks to open.
    const bool hidden = !window || !window->GetSceneObject().IsActiveInHierarchy();
    Character_DisplayInfoWindow(hidden);
}

void MainMenuScreen::Character_DisplayInfoWindow(bool open) {
    // Picks the info button that PopulateCharacterMenu left in use. The frame's own active flag is
    // read, so a hidden parent does not change the choice.
    const bool carousel = m_CharacterSelect && m_CharacterSelect->IsActiveSelf();
    engine::Button* button = GetButton(carousel ? kCharacterInfoButton : kCharacterInfoButton2);
    engine::Panel* window = GetPanel(kCharacterInfoPanel);
    const bool shown = window && window->GetSceneObject().IsActiveInHierarchy();
    // The button and its window take turns: opening hides the button, closing brings it back. A
    // request for the state already shown changes nothing.
    if (!shown && open) {
        DisplayPanel(kCharacterInfoPanel, true);
        if (button) button->GetSceneObject().SetActive(false);
        return;
    }
    if (!open && shown) {
        if (button) button->GetSceneObject().SetActive(true);
        // An animated window closes itself; a plain one is simply hidden.
        if (!window->GetSceneObject().BroadcastMessage("CloseWindow", std::string(kCharacterInfoPanel))) {
            DisplayPanel(kCharacterInfoPanel, false);
        }
    }
}

void MainMenuScreen::SetupCharacterInfoWindow() {
    const std::string_view name = CharacterName(m_CurrentCharacter);
    if (engine::Label* label = GetLabel("ManagedLabel CharacterInfoName")) {
        label->SetText(LocalisationManager::Text(fmt::format("CharacterName{}", m_CurrentCharacter)));
    }
    // Builds the setting key from the character's name and the statistic, in the form
    // "GameStat_<name>_TotalCoins", so each character has its own totals.
    const auto showStat = [this, name](std::string_view labelName, std::string_view statistic) {
        if (engine::Label* label = GetLabel(labelName)) {
            label->SetText(fmt::format("{}", StoredInt(fmt::format("GameStat_{}_{}", name, statistic))));
        }
    };
    showStat("ManagedLabel TotalDistance", "TotalDistance");
    showStat("ManagedLabel TotalCoins", "TotalCoins");
    showStat("ManagedLabel TopRun", "TopRun");
    const CharacterManager* characters = CharacterManager::Instance().Get();
    // Also refreshes the value that Tokens() hands to other screens. Without a CharacterManager
    // the count comes from the user's settings.
    m_Tokens = characters ? characters->GetCharacterTokens(name) : StoredInt(fmt::format("Tokens_{}", name));
    const int32_t maxTokens = characters ? characters->MaxTokens() : 0;
    if (engine::Label* tokens = GetLabel("ManagedLabel TotalTokens")) {
        // With 3 tokens and a maximum of 10 the label reads "3/10"; without a known maximum it
        // reads "3".
        tokens->SetText(maxTokens > 0 ? fmt::format("{}/{}", m_Tokens, maxTokens) : fmt::format("{}", m_Tokens));
    }
    if (UI* ui = UiInstance()) {
        ui->SetSprite(GetSprite("ManagedSprite CharacterInfoToken"), fmt::format("Icon_Chip_{}", name));
    }
}

void MainMenuScreen::RefreshBadges() {
    BadgeManager* badges = BadgeManager::Instance().Get();
    if (badges) badges->RefreshBadgesForScreen(GetPanel("MainMenu"));
}

void MainMenuScreen::AddVrokBadge(const StoreItem* item) {
    BadgeManager* badges = BadgeManager::Instance().Get();
    if (!item || !badges) return;
    // The path is kept so that SaveCharacter can remove it once the character is chosen. Its
    // target follows the "Character_" plus item id naming that Character_Force also uses.
    m_VrokBadge = badges->AddPath("MainMenu", fmt::format("Character_{}", item->ItemId));
    m_VrokBadge->FinalizePath();
}

void MainMenuScreen::Instance_OnBulletinsLoaded() {
    const BulletinManager* bulletins = BulletinManager::Instance().Get();
    if (bulletins && !bulletins->giftList.empty()) CreateGiftBadges();
}

// Rebuilds the gift badges from the current list. The old paths are removed first, so bulletins
// that load again do not pile up duplicates.
void MainMenuScreen::CreateGiftBadges() {
    BadgeManager* badges = BadgeManager::Instance().Get();
    const BulletinManager* bulletins = BulletinManager::Instance().Get();
    if (badges) {
        for (const std::shared_ptr<BadgePath>& path : giftBoxBadges) badges->RemoveBadgePath(path);
    }
    giftBoxBadges.clear();
    if (badges && bulletins) {
        for (size_t i = 0; i < bulletins->giftList.size(); ++i) {
            std::shared_ptr<BadgePath> path = badges->AddPath("MainMenu", "Leaderboards");
            // Gifts are addressed by their position from zero: the second one leads through
            // "Leaderboards" and "Gifts" to "GiftEntry_1".
            path->AddPath("InnerSocialMenu", "Gifts").AddPath("Gifts", fmt::format("GiftEntry_{}", i));
            path->FinalizePath();
            // The pointer is moved away here, so the path has to be finalised before this line.
            giftBoxBadges.push_back(std::move(path));
        }
    }
    RefreshBadges();
}

void MainMenuScreen::CheckForCharacterGifts() {
    // The flag is shared by the class, not held per menu. These paths are not kept by the menu, so
    // a second pass would add them again.
    if (*_createdBadges) return;
    *_createdBadges = true;
    const StoreManager* store = StoreManager::Instance().Get();
    User* user = User::Instance().Get();
    if (!store || !CharacterManager::IsBonusCharacterUnlocked()) return;
    for (const FreeGiftBadge& gifts : StoreNames) {
        const auto front = store->FindStoreFront(gifts.StoreFront);
        if (!front || !front->Items || !gifts.AddBadgeFn) continue;
        for (const auto& item : *front->Items) {
            // Owned items get no badge. Without a user nothing counts as owned, and CheckGift
            // alone decides.
            if (!item || (user && user->CheckPurchase(item->ItemId)) || !CharacterManager::CheckGift(*item)) continue;
            // The menu is passed as the first argument, which lets an entry hold a pointer to a
            // member such as AddSkateboardBadge.
            gifts.AddBadgeFn(*this, *item, gifts.ButtonName);
        }
    }
}

void MainMenuScreen::AddSkateboardBadge(const StoreItem& item, std::string_view /*buttonName*/) {
    constexpr std::string_view kUpgrade = "_Upgrade";
    const std::string name = item.Name.value_or("");
    const size_t at = name.find(kUpgrade);
    BadgeManager* badges = BadgeManager::Instance().Get();
    const StoreManager* store = StoreManager::Instance().Get();
    // The name has to carry at least one character after "_Upgrade". In "Comet_Upgrade2" the
    // marker starts at 5 and is 8 long, so position 13 holds the "2"; "Comet_Upgrade" ends there
    // and is passed over.
    if (at == std::string::npos || at + kUpgrade.size() >= name.size() || !badges || !store) return;
    // The part before the marker names the board itself, "Comet" in that case, and its item id is
    // needed for the path.
    std::shared_ptr<StoreItem> board = store->FindItemName("Skateboard", std::string_view(name).substr(0, at));
    if (!board) return;
    // The way in shows only while the character who rides that board is on the stage.
    const engine::Ref<MainMenuScreen> self(this);
    // The condition holds a shared pointer to the board, which keeps the item alive as long as the
    // path can ask. It reads the selected character at each call, so it follows the carousel.
    std::shared_ptr<BadgePath> path = badges->AddPath(
        "MainMenu", "Celebrity", BadgeManager::EBadgeType::BasicBadge,
        [self, board](const BadgeManager::ScreenButtonReference&) {
            const MainMenuScreen* menu = self.Get();
            return menu && StoreItemExtensions::CheckCharacter(*board, CharacterName(menu->m_CurrentCharacter));
        });
    // The steps follow the player's way: the board's tile, the expand button, then the upgrade in
    // the info window. The last step uses one character of the name, giving "Upgrade_2".
    path->AddPath("CharacterScreenBottom", fmt::format("Skateboard_{}", board->ItemId))
        .AddPath("CharacterScreenBottom", "BottomExpand")
        .AddPath("Skateboard InfoWindow", fmt::format("Upgrade_{}", name[at + kUpgrade.size()]));
    path->FinalizePath();
}

void MainMenuScreen::AddAccessoryBadge(const StoreItem& item, std::string_view /*buttonName*/) {
    BadgeManager* badges = BadgeManager::Instance().Get();
    if (!badges) return;
    std::shared_ptr<BadgePath> path = badges->AddPath("MainMenu", "Celebrity");
    // The accessory is itself the gift, so its own id names the tile and the way ends at the
    // purchase button. Unlike a board upgrade, the path carries no condition on the selected
    // character.
    path->AddPath("CharacterScreenTop", fmt::format("Headgear_{}", item.ItemId))
        .AddPath("CharacterScreenTop", "ManagedButton AccessoryInfoOpen")
        .AddPath("Accessory InfoWindow", "Purchase");
    path->FinalizePath();
}

}  // namespace game
