/*
 * Builds the settings list from the AllSettings records and draws each row from its record's
 * current value. A frame after the screen shows, rows are cloned from a template, filled and laid
 * out, and the window is shrunk to fit them; hiding destroys the rows. A tap runs the record's
 * action and then raises m_UpdatePanelPending, which makes OnFrame refill the rows. Sound and
 * music are read from and written to the AudioController when there is one, otherwise the stored
 * user settings. Changing the name is free once and paid with gems after that.
 */
#include "ui/screens/SettingsScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/session/ConnectivityMonitor.h"
#include "backend/store/StoreMessages.h"
#include "core/build/BuildConfig.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/save/User.h"
#include "core/scene/Generic.h"
#include "core/username/UsernameEntryPage.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Table.h"
#include "meta/achievements/BKAchievementManager.h"
#include "run/audio/AudioController.h"
#include "run/flow/GameController.h"
#include "store/codes/RedeemCodePanel.h"
#include "store/core/StoreManager.h"
#include "store/prompts/FacebookLoginManager.h"
#include "ui/components/SettingsPanel.h"
#include "ui/lists/BKGrid.h"
#include "ui/localisation/LanguagePopup.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/manager/UI.h"
#include "ui/messages/Message.h"

namespace game {

DESCRIBE(SettingsScreen::SettingInfo, void) {
    FIELD(iconName);
    FIELD(iconIsSnug);
    FIELD(settingName);
    FIELD(buttonNameEnabled);
    FIELD(buttonNameDisabled);
    FIELD(oneShot);
    FIELD(onClick);
    FIELD(currentValue);
    FIELD(availableInPause);
    FIELD(m_ChinaOnly);
}

DESCRIBE(SettingsScreen, UIScreen) {
    FIELD(m_settingTemplate);
    FIELD(m_table);
    FIELD(m_enabledColour);
    FIELD(m_disabledColour);
    FIELD(m_toggleColour);
    FIELD(AllSettings);
    FIELD(m_VersionLabel);
    FIELD(m_Window);
    FIELD(m_AtTopEdge);
    FIELD(m_AtBottomEdge);
    METHOD(ResetScroll);
    METHOD(SettingsSoundCallback);
    METHOD(SettingsMusicCallback);
    METHOD(SettingsTutorialCallback);
    METHOD(SettingsStatsCallback);
    METHOD(SettingsLanguageCallback);
    METHOD(SettingsDebugCallback);
    METHOD(ButtonOpenRedeemCode);
    METHOD(ResetUserName);
    METHOD(SettingsFacebookCallback);
    METHOD(SettingsCreditsCallback);
    METHOD(SettingsSuggestionCallback);
    METHOD(SignedInToFacebook);
    METHOD(SoundSwitch);
    METHOD(MusicSwitch);
}

namespace {
constexpr std::string_view kGamesServiceIcon = "ButtonIcon_GooglePlayBadge";
// The icons that mark a record as the games service row. The one that FillRow writes into the
// record is in the list as well, so the record is still recognised at the next refill.
constexpr std::string_view kGamesServiceIcons[] = {"##GAMECENTER##", kGamesServiceIcon, "ButtonIcon_GameCenter"};
constexpr std::string_view kSoundKey = "Sound";
constexpr std::string_view kMusicKey = "Music";
// Units that the list may leave empty below its rows before the window shrinks: a full list keeps its window.
constexpr float kListSlack = 40;

void SetActive(engine::Component* widget, bool active) {
    if (widget) widget->GetSceneObject().SetActive(active);
}

void Tint(engine::Sprite* sprite, const engine::Color& colour) {
    if (sprite) sprite->SetColour({colour.r, colour.g, colour.b, colour.a});
}

// On unless stored off.
bool StoredSwitch(std::string_view key) {
    // Only a stored false gives off. With no User, or when GetSetting reports no value, the result
    // is on.
    bool on = true;
    const User* user = User::Instance().Get();
    return !user || !user->GetSetting(key, on) || on;
}

// The first flip of a key that was never stored writes false, because the missing value reads as
// on. Without a User nothing is kept.
void FlipStoredSwitch(std::string_view key) {
    if (User* user = User::Instance().Get()) user->SetSetting(key, !StoredSwitch(key));
}

bool GamesServiceSignedIn() {
    const BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    return achievements && achievements->LoggedIn();
}

// Takes localisation keys, not finished text, and shows nothing when there is no message box.
void ShowMessage(std::string_view titleKey, std::string_view textKey) {
    if (Message* box = Message::Instance().Get()) {
        box->DisplaySimpleMessage(LocalisationManager::Text(titleKey), LocalisationManager::Text(textKey), {});
    }
}

// Returns the first entry page found under the UI root, or null when there is no UI or no page.
UsernameEntryPage* FindNameEntry(UI* ui) {
    if (!ui) return nullptr;
    std::vector<UsernameEntryPage*> found;
    ui->FindUnderUIRoot(found);
    return found.empty() ? nullptr : found.front();
}
}  // namespace

void SettingsScreen::ShowMenu() {
    // One-shot marks last for a single showing of the screen at most.
    for (SettingInfo& record : AllSettings) record.oneShotActivated = false;
    UISingletonScreen::ShowMenu();
}

void SettingsScreen::ShowMenu_InvokeNextFrame() {
    UISingletonScreen::ShowMenu_InvokeNextFrame();
    // The order matters: the rows must exist before the table can place them, and must be placed
    // before FitWindowToRows measures them. The scroll is reset a frame later, when the list
    // already has its new clip region.
    UpdateSettingsPanels(true);
    if (engine::Table* table = m_table.Get()) table->Reposition();
    FitWindowToRows();
    ExtensionMethods::InvokeFrameBK(*this, "ResetScroll", 1);
}

void SettingsScreen::HideMenu() {
    UISingletonScreen::HideMenu();
    if (engine::Table* table = m_table.Get()) Generic::DestroyChildren(table->GetSceneObject());
}

void SettingsScreen::OnFrame() {
    // Refills the rows in place, without building them anew.
    if (m_ScreenActive && m_UpdatePanelPending) UpdateSettingsPanels(false);
}

void SettingsScreen::ResetScroll() {
    engine::Table* table = m_table.Get();
    if (!table) return;
    if (BKGrid* grid = table->GetSceneObject().GetComponent<BKGrid>().Get()) grid->ResetPosition();
}

void SettingsScreen::UpdateSettingsPanels(bool rebuild) {
    engine::Table* table = m_table.Get();
    engine::SceneObject* rowTemplate = m_settingTemplate.Get();
    if (!table || !rowTemplate) return;
    engine::SceneObject& rows = table->GetSceneObject();
    // A refill keeps the row objects while there is one for each record. Records that may not show
    // have a row too, merely inactive, so child i goes on belonging to AllSettings[i].
    if (rebuild || rows.GetChildren().size() != AllSettings.size()) {
        Generic::DestroyChildren(rows);
        for (size_t i = 0; i < AllSettings.size(); ++i) {
            engine::Ref<engine::SceneObject> row = rowTemplate->Clone(engine::Ref<engine::SceneObject>(&rows));
            // The two-digit index makes order by name equal order by number: "02" comes before
            // "10", whereas "10" would come before "2". This holds for up to 100 records, 00 to
            // 99.
            row->SetName(fmt::format("{:02} {}", i, AllSettings[i].settingName));  // the table keeps this order
            Generic::ObjectAttach(row->GetTransform(), rows.GetTransform());
        }
    }
    const GameController* controller = GameController::Instance().Get();
    // Without a controller this is false, and only the records marked availableInPause may show.
    const bool inMainMenu = controller && controller->state() == GameController::State::MainMenu;
    const std::vector<engine::SceneObject*> children = rows.GetChildren();
    for (size_t i = 0; i < AllSettings.size() && i < children.size(); ++i) {
        SettingsPanel* row = children[i]->GetComponent<SettingsPanel>().Get();
        if (!row) continue;
        FillRow(*row, AllSettings[i], inMainMenu || AllSettings[i].availableInPause);
    }
    UpdateVersionLabel();
}

// Draws one record into its row. It runs again on rows already in use, so each state it sets has
// to be set both ways, and it may rewrite the record's own icon and title.
void SettingsScreen::FillRow(SettingsPanel& row, SettingInfo& record, bool mayShow) {
    if (std::ranges::find(kGamesServiceIcons, record.iconName) != std::end(kGamesServiceIcons)) {
        record.iconName = kGamesServiceIcon;
        // Chosen anew at each fill, so the title follows a sign-in or sign-out.
        record.settingName = GamesServiceSignedIn() ? "LogOut" : "Login";
    }
    row.GetSceneObject().SetActive(mayShow && !record.m_ChinaOnly);

    if (engine::Label* name = row.name.Get()) name->SetText(LocalisationManager::Text(record.settingName));
    if (UI* ui = UiInstance()) {
        // Both sprites get the same icon, and iconIsSnug then decides which of the two is visible.
        ui->SetSprite(row.icon.Get(), record.iconName);
        ui->SetSprite(row.iconSnug.Get(), record.iconName);
    }
    SetActive(row.icon.Get(), !record.iconIsSnug);
    SetActive(row.iconSnug.Get(), record.iconIsSnug);

    // A tap runs the record's action, then marks the screen for refreshing.
    const engine::Ref<SettingsScreen> self(this);
    // The button keeps the address of this element, so AllSettings must not move its elements
    // while rows exist.
    SettingInfo* recordHandle = &record;
    engine::BoundAction changed([self, recordHandle] {
        if (SettingsScreen* screen = self.Get()) screen->SettingChanged(recordHandle);
    });
    // The template carries both a toggle and a plain button; a record uses one of them and the
    // other is switched off.
    engine::Button* active = record.IsSwitch() ? row.toggle.Get() : row.button.Get();
    engine::Button* other = record.IsSwitch() ? row.button.Get() : row.toggle.Get();
    // A refilled row still has the handlers of its last fill. Left in place, they would run the
    // action twice for one tap, and a switch would flip and flip back.
    if (row.toggle) row.toggle->onClick.clear();
    if (row.button) row.button->onClick.clear();
    SetActive(other, false);
    SetActive(active, true);
    if (active) {
        active->onClick.push_back(record.onClick);
        active->onClick.push_back(std::move(changed));
    }
    // Such a switch is still drawn, in its off position.
    if (record.IsSwitch() && !record.currentValue.IsValid()) {
        engine::Log::Error("Setting doesn't have currentValue setup to get and set it's current state. Setting:{}",
                           record.settingName);
    }
    if (engine::Sprite* alpha = row.buttonAlpha.Get()) alpha->SetAlpha(record.oneShotActivated ? 0.5f : 1.0f);
    SetActive(row.tick.Get(), record.oneShotActivated);

    const bool bound = record.currentValue.IsValid();
    const engine::Arg value = bound ? record.currentValue.Get() : engine::Arg();
    // The type is tested before the conversion, so a value that is not a bool counts as off.
    const bool on = bound && value.Type() == typeid(bool) && value.To<bool>();
    const engine::Color& colour = on ? m_enabledColour : m_disabledColour;
    Tint(row.mainBG.Get(), colour);
    Tint(row.buttonBG.Get(), colour);
    if (engine::Label* text = row.buttonText.Get()) {
        // A record with no value bound counts as off here, so a plain button's caption comes from
        // buttonNameDisabled.
        text->SetText(LocalisationManager::Text(on ? record.buttonNameEnabled : record.buttonNameDisabled));
    }
    if (engine::SceneObject* onRoot = row.toggleRootOn.Get()) onRoot->SetActive(on);
    if (engine::SceneObject* offRoot = row.toggleRootOff.Get()) offRoot->SetActive(!on);
    // These rows have no on or off state to show, so their colours replace the ones set above: an
    // unbound button gets m_enabledColour behind it and m_toggleColour on itself, not
    // m_disabledColour.
    if (record.oneShot || !bound) {
        Tint(row.mainBG.Get(), m_enabledColour);
        Tint(row.buttonBG.Get(), m_toggleColour);
    }
    // After the tint: a button takes the colour it wears at its first change of state as its own, and would
    // otherwise fade back to the template's.
    if (!record.IsSwitch() && row.button) row.button->SetButtonEnabled(!record.oneShotActivated);
}

// Takes the unused height below the rows off the window and the list. Needs rows that are already
// laid out, and does nothing without a window, a table or a panel on the table's parent.
void SettingsScreen::FitWindowToRows() {
    engine::Sprite* window = m_Window.Get();
    engine::Table* table = m_table.Get();
    engine::Transform* listTransform = table ? table->GetTransform().GetParent() : nullptr;
    engine::Panel* list = listTransform ? listTransform->GetSceneObject().FindComponent<engine::Panel>() : nullptr;
    if (!window || !list) return;
    engine::Transform& rows = table->GetTransform();
    // The authored layout is recorded once, before the first change. Every later fit starts from
    // these values, so showing the screen repeatedly does not shrink the window further each time.
    if (!m_Authored.taken) {
        m_Authored.taken = true;
        m_Authored.windowHeight = window->GetHeight();
        m_Authored.clip = list->GetBaseClipRegion();
        m_Authored.rowsTop = rows.GetLocalPosition().y;
        for (const auto& object : m_AtTopEdge) m_Authored.top.push_back(object->GetTransform().GetLocalPosition());
        for (const auto& object : m_AtBottomEdge) {
            m_Authored.bottom.push_back(object->GetTransform().GetLocalPosition());
        }
    }
    // The list keeps the gap that it has above its first row below its last one too.
    const float clipTop = m_Authored.clip.y + m_Authored.clip.w * 0.5f;
    // The clip region's y is its centre and w its height. With y 0, w 600 and rowsTop 290, the top
    // is at 300 and the gap is 10.
    const float gap = clipTop - m_Authored.rowsTop;
    const engine::WidgetBounds shown = engine::Widget::CalculateRelativeBounds(rows, rows);
    // With no valid bounds the rows count as having no height.
    const float rowsHeight = shown.valid ? shown.Size().y : 0;
    // Continuing those numbers, rows 400 high leave 600 - 400 - 20 = 180 spare. Each edge then
    // moves by 90: the clip becomes 420 high with its top at 210, and the rows start at 200, still
    // 10 below it.
    float spare = std::max(0.0f, m_Authored.clip.w - rowsHeight - 2 * gap);
    // Rows 545 high would leave 35, which is under the slack, so the steps below put everything
    // back to its authored size.
    if (spare < kListSlack) spare = 0;
    // Each edge comes in by half, so the window keeps its middle.
    const float half = std::floor(spare * 0.5f);

    // Half is rounded down to a whole number, so the cast drops nothing and window and clip lose
    // the same height: a spare of 41 takes 40 off both.
    window->SetHeight(m_Authored.windowHeight - static_cast<int>(half * 2));
    list->SetBaseClipRegion({m_Authored.clip.x, m_Authored.clip.y, m_Authored.clip.z, m_Authored.clip.w - half * 2});
    rows.SetLocalPosition({rows.GetLocalPosition().x, m_Authored.rowsTop - half, rows.GetLocalPosition().z});
    // Offsets are added to the authored positions, never to the current ones, and objects are
    // paired with them by index.
    const auto move = [](const std::vector<engine::Ref<engine::SceneObject>>& objects,
                         const std::vector<glm::vec3>& authored, float by) {
        for (size_t i = 0; i < objects.size() && i < authored.size(); ++i) {
            if (engine::SceneObject* object = objects[i].Get()) {
                object->GetTransform().SetLocalPosition(authored[i] + glm::vec3(0, by, 0));
            }
        }
    };
    // Objects at the top edge come down and those at the bottom edge go up, each with its edge.
    move(m_AtTopEdge, m_Authored.top, -half);
    move(m_AtBottomEdge, m_Authored.bottom, half);
}

void SettingsScreen::UpdateVersionLabel() {
    engine::Label* label = m_VersionLabel.Get();
    if (!label) return;
    const std::string& build = BuildConfig::GetData("BuildNumber");
    // Without a build number the label is hidden instead of showing a partial version. It is
    // switched both ways, so it returns once there is a number.
    label->GetSceneObject().SetActive(!build.empty());
    if (build.empty()) return;
    // A platform that reports no version of the app (the desktop) has the build's own, as `--version` prints it.
    label->SetText("v" + BuildConfig::VersionText(engine::World::Get().GetPlatform().device.appVersion));
}

// Only raises the flag. Refilling at once would clear the button's onClick list while that list is
// still being run.
void SettingsScreen::SettingChanged(SettingInfo* /*record*/) {
    m_UpdatePanelPending = true;
}

// Must write to the same place that SoundSwitch reads, or the row would show a state that the tap
// did not change. The music pair below follows the same rule.
void SettingsScreen::SettingsSoundCallback() {
    if (AudioController* audio = AudioController::Instance().Get()) {
        audio->sfxEnabled(!audio->sfxEnabled());
    } else {
        FlipStoredSwitch(kSoundKey);
    }
}

void SettingsScreen::SettingsMusicCallback() {
    if (AudioController* audio = AudioController::Instance().Get()) {
        audio->musicEnabled(!audio->musicEnabled());
    } else {
        FlipStoredSwitch(kMusicKey);
    }
}

bool SettingsScreen::SoundSwitch() const {
    if (AudioController* audio = AudioController::Instance().Get()) return audio->sfxEnabled();
    return StoredSwitch(kSoundKey);
}

// Without a controller and with nothing stored, music counts as on.
bool SettingsScreen::MusicSwitch() const {
    if (AudioController* audio = AudioController::Instance().Get()) return audio->musicEnabled();
    return StoredSwitch(kMusicKey);
}

void SettingsScreen::SettingsTutorialCallback() {
    GameController* controller = GameController::Instance().Get();
    // Until the tutorial has been completed there is nothing to reset, and the tap passes without
    // a message.
    if (!controller || !controller->tutorialComplete()) return;
    if (User* user = User::Instance().Get()) user->SetSetting("Tutorial_Tilt", int32_t{0});
    controller->ResetTutorial();
    ShowMessage("TutorialTitle", "TutorialReset");
    if (UI* ui = UiInstance()) ui->FrontendCharacterUpdate();
}

void SettingsScreen::SettingsStatsCallback() {
    BKAchievementManager* achievements = BKAchievementManager::Instance().Get();
    if (!achievements) return;
    if (achievements->LoggedIn()) {
        achievements->SignOut();
        return;
    }
    const engine::Ref<SettingsScreen> self(this);
    // Sign-in reports back later, after the refresh that the tap itself asked for. The callback
    // therefore asks for another one, whether it succeeded or not, and FillRow then picks the
    // title from the login state.
    achievements->SignIn([self](bool result) {
        Wispcat::Log(fmt::format("BKAchievementManagerCallback = {}", result ? "True" : "False"));
        if (SettingsScreen* screen = self.Get()) screen->m_UpdatePanelPending = true;
    });
}

void SettingsScreen::SettingsLanguageCallback() {
    if (LanguagePopup* popup = LanguagePopup::Instance().Get()) popup->ShowMenu();
}

void SettingsScreen::SettingsDebugCallback() {
    Wispcat::Show();
}

void SettingsScreen::ButtonOpenRedeemCode() {
    if (RedeemCodePanel* codes = RedeemCodePanel::Instance().Get()) codes->ShowMenu();
}

// Needs both a link that is online and a login; a missing link or login manager gives false.
bool SettingsScreen::SignedInToFacebook() const {
    const std::shared_ptr<ConnectivityMonitor::TamNetterLink>& link = ConnectivityMonitor::Primary();
    const FacebookLoginManager* login = FacebookLoginManager::Singleton().Get();
    return link && link->CurrentlyOnline() && login && login->IsLoggedIn();
}

// Goes through the checks in order: a connection, then the free first change, then the price. The
// name entry opens only when the change is free or the gems cover it.
void SettingsScreen::ResetUserName() {
    const GameController* controller = GameController::Instance().Get();
    // The controller's answer is used when there is one, the platform's reachability otherwise.
    const bool online = controller
                            ? controller->HasInternet()
                            : engine::World::Get().GetPlatform().device.internet != engine::Reachability::NotReachable;
    if (!online) {
        ShowMessage("Error_Title", "Error_Connectivity");
        return;
    }
    if (!UsernameEntryPage::HasRenamedBefore()) {
        OpenNameEntry(false);
        return;
    }
    StoreManager* store = StoreManager::Instance().Get();
    const auto item = store ? store->FindItemName("Misc", "UsernameChange") : nullptr;
    // A missing store and a missing item are both reported as a connection problem.
    if (!item) {
        ShowMessage("Error_Title", "Error_Connectivity");
        return;
    }
    const auto price = item->Price();
    // Stays 0 when there is no User, so a change with a positive gem price counts as too dear.
    int32_t gems = 0;
    if (const User* user = User::Instance().Get()) user->GetSetting(StoreManager::kGemsKey, gems);
    // At a price of 50 gems, a balance of 30 goes to the store while exactly 50 opens the name
    // entry. An item with no price, or priced in another currency, goes to the store too.
    if (!price || price->currency != TamNetClient::Store::Core::Currency::Gems || gems < price->amount) {
        store->Purchase(item);  // short: the need-more popup offers gems
        return;
    }
    OpenNameEntry(true);
}

void SettingsScreen::OpenNameEntry(bool paid) {
    UsernameEntryPage* entry = FindNameEntry(UiInstance());
    if (!entry) return;
    entry->SetConfirmSoundType(paid ? UsernameEntryPage::SoundType::Gem : UsernameEntryPage::SoundType::Regular);
    // The gems are spent only after the name has been accepted, so cancelling costs nothing. The
    // callback captures just `paid` and looks the store and the item up again, so it does not
    // depend on this screen still being there.
    entry->ShowMenu([paid](bool accepted) {
        if (!accepted) return;
        // Set after a free change as well, which is what makes the next one paid.
        UsernameEntryPage::HasRenamedBefore(true);
        ShowMessage("Username", "UsernameChangeSucess");
        if (paid) {
            StoreManager* store = StoreManager::Instance().Get();
            if (store) store->Purchase(store->FindItemName("Misc", "UsernameChange"));
        }
    });
}

}  // namespace game
