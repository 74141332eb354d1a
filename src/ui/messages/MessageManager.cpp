/*
 * Holds popup requests in a queue and shows them one at a time, as the rules of their types allow.
 * `CreateMessage` hands a request to its popup and queues it; `OnFrame` scans the queue while no
 * message is active, and `Show` makes the first ready one active and opens its panel, at once or
 * through `DelayedShowPanel`. The active message blocks further scans until `UIPanelDisabled` sees
 * its panel close. Times of showing and the number of runs are kept in the save data, while the
 * count per visit and the runs since the app started live only in memory.
 */
#include "ui/messages/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/clock/TamNetTime.h"
#include "backend/configuration/RR2GlobalConfig.h"
#include "core/invoke/ExtensionMethods.h"
#include "core/save/SaveWrite.h"
#include "core/save/User.h"
#include "core/wispcat/DebugUtil.h"
#include "core/wispcat/Wispcat.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextCase.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Panel.h"
#include "run/flow/GameController.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/manager/UI.h"
#include "ui/messages/IMessage.h"
#include "ui/screens/UIScreen.h"

namespace game {

DESCRIBE(MessageManager::MessageTypePriority, void) {
    FIELD(typeName);
    FIELD(activeScreens);
    FIELD(panelName);
    FIELD(displayBlackout);
    FIELD(showDelay);
    FIELD(removeIfNotReady);
    FIELD(allowOnFirstBoot);
    FIELD(allowBeforeTutorial);
    FIELD(firstShownHours);
    FIELD(firstShownRuns);
    FIELD(ignoredInChinaBuilds);
}

DESCRIBE(MessageManager, engine::Component) {
    FIELD(MessageTypes);
    FIELD(m_MaxTriggersPerScreen);
    METHOD(DelayedShowPanel);
    METHOD(ResetTriggerEvent);
    METHOD(OnNewRunStarted);
}

namespace {

constexpr float kMillisecondsPerHour = 1000.0f * 60 * 60;
// The time since the last showing is worked out in double. A type without a stamp gives a
// difference of a whole epoch, about 1.7e12 ms, where neighbouring float values lie some two
// minutes apart.
constexpr double kMillisecondsPerHourExact = 1000.0 * 60 * 60;
// Must match the method name registered in the description above, since the delayed call finds its
// target by this text.
constexpr std::string_view kDelayedShowMethod = "DelayedShowPanel";

bool PurchaseTutorialComplete() {
    return PurchaseTutorial::IsTutorialComplete();
}

// Without a game controller (screens tried on their own) every run counts.
bool FirstRunTutorialComplete() {
    const GameController* controller = GameController::Instance().Get();
    return !controller || controller->tutorialComplete();
}

// The server's "MessageManagement" value; without one the authored rules stay.
std::optional<engine::Json> ServerMessageManagement() {
    const RR2GlobalConfig* config = RR2GlobalConfig::Instance().Get();
    if (!config) return std::nullopt;
    const engine::Json::Object* value = config->MessageManagementData();
    if (!value) return std::nullopt;
    return engine::Json(*value);
}

// Starts from -1, which as an epoch time lies just before 1970: a stamp or first-played date that
// reads as -1 counts as long past and holds nothing back.
int64_t ReadLong(std::string_view key) {
    int64_t value = -1;
    SaveStore::Get(key, value);
    return value;
}

int32_t ReadInt(std::string_view key) {
    int32_t value = 0;
    SaveStore::Get(key, value);
    return value;
}

// The epoch milliseconds of the local wall-clock time, read as if it were universal, less the server delta.
int64_t LocalNowForFirstPlayed() {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    const engine::DateTime local(utc + clock.UtcOffsetTicks(utc), engine::DateTimeKind::Local);
    return TamNetTime::DateTimeToEpoch(local, false);
}

// A boolean from the server is read from its text form, "true" or "false" in any case.
std::optional<bool> ReadFlag(const engine::Json& value) {
    // A JSON true dumps as "true", so it reads the same as the string "TRUE". A number such as 1
    // gives no value, which makes the whole entry malformed.
    const std::string text = value.IsString() ? value.AsString() : value.Dump();
    if (engine::TextCase::EqualsIgnoreCase(text, "true")) return true;
    if (engine::TextCase::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// A missing key fails, but an explicit null passes and is later read as 0 by `GetAsFloat`.
bool IsNumberOrNull(const engine::Json* value) {
    return value && (value->IsNumber() || value->IsNull());
}

// Every required key is there, in a form that can be read.
bool IsWellFormedEntry(const engine::Json& entry) {
    const engine::Json* type = entry.Find("MessageType");
    if (!type || !type->IsString()) return false;
    for (std::string_view key : {"MinHours", "MinRuns", "DisplayDelaySeconds", "FrequencyHours"}) {
        if (!IsNumberOrNull(entry.Find(key))) return false;
    }
    const engine::Json* boot = entry.Find("AllowedOnBoot");
    if (!boot || !ReadFlag(*boot)) return false;
    for (std::string_view key : {"IgnoredInChinaBuilds", "AllowBeforeTutorial"}) {
        // These two flags may be left out; only one that is present and unreadable spoils the
        // entry.
        if (const engine::Json* flag = entry.Find(key); flag && !ReadFlag(*flag)) return false;
    }
    return true;
}

}  // namespace

// A failed lookup isn't remembered: while the reference is null, each call searches the current
// list again.
const std::shared_ptr<MessageManager::MessageTypePriority>& MessageManager::MessageData::PriorityRef() {
    if (!messagePriorityRef) {
        if (const MessageManager* manager = MessageManager::Instance().Get()) {
            messagePriorityRef = manager->LookupMessagePriority(messageTypeName);
        }
    }
    return messagePriorityRef;
}

void MessageManager::OnStarted() {
    if (UI* ui = UI::Instance().Get()) {
        ui->OnPanelEnabled.Add(this, &MessageManager::UIPanelEnabled);
        ui->OnPanelDisabled.Add(this, &MessageManager::UIPanelDisabled);
    }
    // The console function holds a reference and checks it at each use, because it may be called
    // after this component is gone.
    engine::Ref<MessageManager> self(this);
    Wispcat::AddFunction(kDebugConsoleSlot, "Show MessageManager", [self] {
        if (MessageManager* manager = self.Get()) manager->m_ShowDebugWindow = !manager->m_ShowDebugWindow;
    });
}

void MessageManager::OnDestroyed() {
    if (UI* ui = UI::Instance().Get()) {
        ui->OnPanelEnabled.RemoveAll(this);
        ui->OnPanelDisabled.RemoveAll(this);
    }
}

void MessageManager::CreateMessage(std::string_view messageTypeName, std::any messageData) {
    if (!LookupMessagePriority(messageTypeName)) {
        engine::Log::Error("[MessageManager] Unknown messageType: {}", messageTypeName);
    }
    auto message = std::make_shared<MessageData>();
    message->messageTypeName = std::string(messageTypeName);
    message->messageData = std::move(messageData);
    message->messagePriorityRef = LookupMessagePriority(message->messageTypeName);
    const std::shared_ptr<MessageTypePriority> type = message->messagePriorityRef;
    if (!type || type->panelName.empty()) {
        DebugLogError("Invalid message data, no messagePriorityRef associated with data.");
        return;
    }
    // The popup is set up before the duplicate check below. For a second request of a waiting
    // type, the popup has therefore seen the new payload while the queue keeps the earlier message
    // and its place.
    if (IMessage* popup = GetMessageInterface(type->panelName)) popup->MessageSetup(message);

    // Only waiting messages count as duplicates. `Show` takes the active one out of the queue, so
    // its type can be queued again while its popup is still open.
    const bool queued = std::any_of(_messageQueue.begin(), _messageQueue.end(), [&](const auto& waiting) {
        return waiting->messageTypeName == message->messageTypeName;
    });
    if (!queued) _messageQueue.push_back(std::move(message));
}

// Looks for the popup in two places: first the screen on the panel's parent, then the components
// on the panel itself. A parent screen that isn't an `IMessage` doesn't end the search. Null means
// that the panel is missing or that nothing there takes part in the queue's protocol.
IMessage* MessageManager::GetMessageInterface(std::string_view panelName) const {
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(panelName) : nullptr;
    if (!panel) {
        DebugLogWarning("Unable to locate panel of name: " + std::string(panelName));
        return nullptr;
    }
    if (engine::SceneObject* parent = panel->GetSceneObject().GetParent()) {
        if (auto* screen = dynamic_cast<IMessage*>(parent->FindComponent<UIScreen>())) return screen;
    }
    for (const auto& component : panel->GetSceneObject().GetComponents()) {
        if (auto* popup = dynamic_cast<IMessage*>(component.get())) return popup;
    }
    return nullptr;
}

// A forced type is scanned alone, so no other type can get in before it. A forced name that
// matches no type is logged and cleared, and the scan falls back to the full list.
void MessageManager::TypesToScan(std::vector<std::shared_ptr<MessageTypePriority>>& types) {
    if (!debugPrioritisePanel.empty()) {
        if (std::shared_ptr<MessageTypePriority> forced = LookupMessagePriority(debugPrioritisePanel)) {
            types.push_back(std::move(forced));
            return;
        }
        DebugUtil::LogError("[MessageManager] Unrecognised debugPrioritisePanel:" + debugPrioritisePanel);
        debugPrioritisePanel.clear();
    }
    types.assign(MessageTypes.begin(), MessageTypes.end());
}

void MessageManager::OnFrame() {
    const UIScreen* current = UIScreen::TopScreen();
    if (!current) return;
    const bool purchaseTutorialComplete = PurchaseTutorialComplete();
    // The limit is compared with "not less than", so a limit of 2 lets two popups through in one
    // visit and a limit of 0 stops them all.
    if (_messageQueue.empty() || _activeMessage || m_CurrentTriggerCount >= m_MaxTriggersPerScreen) return;

    // A copy: showing a popup or asking it may queue further messages, and the server may replace the list. Its
    // storage is kept for the next frame's scan, as the queue waits through every frame of a run.
    std::vector<std::shared_ptr<MessageTypePriority>> types = std::exchange(m_TypesScanned, {});
    TypesToScan(types);
    ScanQueue(types, std::string(current->ScreenName()), purchaseTutorialComplete);
    types.clear();
    m_TypesScanned = std::move(types);
}

// The outer loop goes over the types, so their order in the list is the priority and the order of
// requests doesn't matter between types. With types A, B and a queue of B, A, the message of type
// A is tried first. B gets its turn in the same frame only if A isn't ready.
void MessageManager::ScanQueue(const std::vector<std::shared_ptr<MessageTypePriority>>& types,
                               const std::string& screenName, bool purchaseTutorialComplete) {
    for (const std::shared_ptr<MessageTypePriority>& type : types) {
        // A forced type skips the tutorial rule, but the screen rule below still holds for it.
        if (!purchaseTutorialComplete && !type->allowBeforeTutorial && debugPrioritisePanel.empty()) continue;
        const auto& screens = type->activeScreens;
        if (std::find(screens.begin(), screens.end(), screenName) == screens.end()) continue;

        for (size_t i = 0; i < _messageQueue.size();) {
            // A copy of the pointer, not a reference into the queue: asking the popup may queue
            // another message and move the queue's storage.
            const std::shared_ptr<MessageData> message = _messageQueue[i];
            if (message->messageTypeName != type->typeName) {
                ++i;
                continue;
            }
            // The server may have replaced the list since the request was queued, so the message
            // takes over the rules it is being judged by; a delayed show reads them from here.
            message->messagePriorityRef = type;
            if (ReadyToDisplayMessage(*message, *type)) {
                Show(message, *type);
                return;
            }
            // Reached only on a screen the type may show on, so a request waiting for another
            // screen isn't dropped.
            if (type->removeIfNotReady) {
                RemoveQueued(message.get());
                if (debugPrioritisePanel == type->typeName) debugPrioritisePanel.clear();
                continue;  // the message that followed now stands at i
            }
            ++i;
        }
    }
}

// The message becomes active before anything is shown, so a delayed popup already holds the queue
// while its delay runs. `ShowNow` may clear it again when the panel is missing; the request still
// leaves the queue below and isn't tried again on the next frame.
void MessageManager::Show(const std::shared_ptr<MessageData>& message, const MessageTypePriority& type) {
    _activeMessage = message;
    if (type.showDelay > 0) {
        ExtensionMethods::InvokeBK(*this, kDelayedShowMethod, type.showDelay, engine::Arg(message));
    } else {
        ShowNow(type);
    }
    // After showing: the popup sees no panel name yet, and a request of its own type made while it opens is a
    // duplicate of the queued one.
    message->panelName = type.panelName;
    RemoveQueued(message.get());
    if (debugPrioritisePanel == type.typeName) debugPrioritisePanel.clear();
}

void MessageManager::ShowNow(const MessageTypePriority& type) {
    UI* ui = UI::Instance().Get();
    if (!ui || !ui->GetPanel(type.panelName)) {
        // Nothing could ever close it, so it would hold the queue for good.
        DebugLogWarning("Unable to show " + type.typeName + ": no panel " + type.panelName);
        _activeMessage.reset();
        return;
    }
    ShowScreen(type.panelName, true);
    // Stamped when the popup really opens, after any delay, and with the clock that the blackout
    // check reads. A show that failed above leaves neither a stamp nor a count.
    SaveWrite::Set(std::string(kStampPrefix) + type.typeName, TamNetTime::_localUtcMillis());
    ++m_CurrentTriggerCount;
}

void MessageManager::RemoveQueued(const MessageData* message) {
    std::erase_if(_messageQueue, [message](const auto& queued) { return queued.get() == message; });
}

// Checks the type's rules from the saved values and then asks the popup. With a forced type the
// rules are skipped but the popup is still asked, so it can refuse. A panel without an `IMessage`
// counts as ready.
bool MessageManager::ReadyToDisplayMessage(MessageData& message, const MessageTypePriority& type) {
    if (debugPrioritisePanel.empty()) {
        const int64_t now = TamNetTime::_localUtcMillis();
        const int64_t shown = ReadLong(std::string(kStampPrefix) + type.typeName);
        const double hoursSinceShown = static_cast<double>(now - shown) / kMillisecondsPerHourExact;
        // The time must be strictly longer than the blackout: with 24 hours, a popup shown exactly
        // 24 hours ago still waits. If the clock has been set back before the stamp, the
        // difference is negative and the type waits as well.
        if (hoursSinceShown <= type.displayBlackout) return false;

        const int32_t runs = ReadInt(kNumberOfRunsKey);
        const int64_t firstPlayed = ReadLong(kFirstPlayedDateKey);
        // A value of 2 hours gives 7,200,000 ms, and the type is held back until that much time
        // has passed since the first-played date.
        const auto waitMillis = static_cast<int64_t>(type.firstShownHours * kMillisecondsPerHour);
        if (LocalNowForFirstPlayed() < firstPlayed + waitMillis) return false;
        // A minimum of 3 runs blocks the type at 2 counted runs and lets it through at 3.
        if (type.firstShownRuns > static_cast<float>(runs)) return false;
        if (m_MenuHits <= 0 && !type.allowOnFirstBoot) return false;
    }
    IMessage* popup = GetMessageInterface(type.panelName);
    return !popup || popup->ReadyToDisplayMessage();
}

// Opens or closes through the parent's screen when there is one, so that the screen's own menu
// handling runs; a panel without such a screen is switched directly by the UI. The popup is told
// beforehand, and only when showing.
void MessageManager::ShowScreen(std::string_view panelName, bool show) {
    IMessage* popup = GetMessageInterface(panelName);
    if (popup && show) popup->OnMessageManagerWillShow();
    UI* ui = UI::Instance().Get();
    engine::Panel* panel = ui ? ui->GetPanel(panelName) : nullptr;
    engine::SceneObject* parent = panel ? panel->GetSceneObject().GetParent() : nullptr;
    UIScreen* screen = parent ? parent->FindComponent<UIScreen>() : nullptr;
    if (!screen) {
        if (ui) ui->DisplayPanel(panelName, show);
    } else if (show) {
        screen->ShowMenu();
    } else {
        screen->HideMenu();
    }
}

// Checks the screen and the limit again, because both may have changed during the delay. The other
// rules aren't repeated here; they were passed when the message was chosen. A message that can't
// show goes back into the queue as a new request, which then meets every rule again.
void MessageManager::DelayedShowPanel(std::shared_ptr<MessageData> msg) {
    if (!msg) return;
    const std::shared_ptr<MessageTypePriority> type = msg->PriorityRef();
    const UIScreen* current = UIScreen::TopScreen();
    const bool allowedHere = type && current &&
                             std::find(type->activeScreens.begin(), type->activeScreens.end(), current->ScreenName()) !=
                                 type->activeScreens.end();
    if (allowedHere && m_CurrentTriggerCount < m_MaxTriggersPerScreen) {
        ShowNow(*type);
        return;
    }
    // Moved to a screen where it may not show, or the visit's limit was reached meanwhile: it waits again, with
    // what the popup kept from its first setup.
    if (_activeMessage == msg) _activeMessage.reset();
    CreateMessage(msg->messageTypeName);
}

void MessageManager::UIPanelDisabled(engine::Panel* panel) {
    if (!_activeMessage || !panel) return;
    // Matched by the name of the panel's scene object, so other panels closing in the meantime
    // don't free the queue.
    if (panel->GetSceneObject().GetName() == _activeMessage->panelName) _activeMessage.reset();
}

// Runs made before both tutorials are complete count for neither the saved number nor
// `m_MenuHits`. The first run counted after a start lifts the first-boot rule for the rest of that
// session.
void MessageManager::OnNewRunStarted() {
    if (!FirstRunTutorialComplete() || !PurchaseTutorialComplete()) {
        DebugLog("Not counting menu hit, tutorial not complete.");
        return;
    }
    ++m_MenuHits;
    if (User* user = User::Instance().Get()) {
        user->IncrementSetting(kNumberOfRunsKey, 1);
    } else {
        SaveStore::Set(kNumberOfRunsKey, ReadInt(kNumberOfRunsKey) + 1);
    }
    DebugLog("Menu Hit! value now: " + std::to_string(m_MenuHits));
}

void MessageManager::ResetTriggerEvent() {
    m_CurrentTriggerCount = 0;
    // The configuration may not have arrived by the first visits, so each visit tries again until
    // a value has been applied once.
    if (m_CheckedServerOverrides) return;
    if (std::optional<engine::Json> configuration = ServerMessageManagement()) ApplyMessageManagement(*configuration);
}

void MessageManager::ApplyMessageManagement(const engine::Json& configuration) {
    m_CheckedServerOverrides = true;
    if (const engine::Json* limit = configuration.Find("MaxPopupsPerScreen")) {
        // A fraction is cut off, so 2.9 becomes 2. Null gives 0, which stops every popup, and a
        // value of another kind keeps the current limit.
        m_MaxTriggersPerScreen = static_cast<int32_t>(GetAsFloat(*limit, static_cast<float>(m_MaxTriggersPerScreen)));
    }
    const engine::Json* entries = configuration.Find("MessageData");
    if (!entries) return;
    if (!entries->IsArray()) {
        // Read as a list, anything else would leave no type known for the rest of the process.
        DebugLogWarning("Server MessageData is not a list; the authored types stay");
        return;
    }

    // The new list is built apart and put in place at the end, since the name lookups in the loop
    // still search the old one. Its order is the server's and becomes the order of priority. A
    // type the server doesn't name drops out, and a name unknown here is skipped, as an entry can
    // only adjust an authored type. Screens, panel and `removeIfNotReady` stay as authored.
    std::vector<std::shared_ptr<MessageTypePriority>> types;
    for (const engine::Json& entry : entries->AsArray()) {
        const std::string& name = entry["MessageType"].AsString();
        std::shared_ptr<MessageTypePriority> type = _GetPriorityFromName(name);
        if (!type) continue;
        if (!IsWellFormedEntry(entry)) {
            DebugLogWarning("Server rules for " + type->typeName + " are malformed; the authored ones stay");
            types.push_back(std::move(type));
            continue;
        }
        // The record is changed in place, so messages already queued with a reference to it see
        // the new values too.
        type->firstShownHours = GetAsFloat(entry["MinHours"], type->firstShownHours);
        type->firstShownRuns = GetAsFloat(entry["MinRuns"], type->firstShownRuns);
        type->showDelay = GetAsFloat(entry["DisplayDelaySeconds"], type->showDelay);
        type->displayBlackout = GetAsFloat(entry["FrequencyHours"], type->displayBlackout);
        // The entry is well formed, so each flag present reads; the authored value is only a fallback.
        type->allowOnFirstBoot = ReadFlag(entry["AllowedOnBoot"]).value_or(type->allowOnFirstBoot);
        if (const engine::Json* flag = entry.Find("IgnoredInChinaBuilds"))
            type->ignoredInChinaBuilds = ReadFlag(*flag).value_or(type->ignoredInChinaBuilds);
        if (const engine::Json* flag = entry.Find("AllowBeforeTutorial"))
            type->allowBeforeTutorial = ReadFlag(*flag).value_or(type->allowBeforeTutorial);
        types.push_back(std::move(type));
    }
    MessageTypes = std::move(types);
}

// Null means 0, not "keep the old value"; only a value that is neither null nor a number gives the
// fallback.
float MessageManager::GetAsFloat(const engine::Json& value, float fallback) {
    if (value.IsNull()) return 0;
    if (value.IsNumber()) return static_cast<float>(value.AsDouble());
    return fallback;
}

std::shared_ptr<MessageManager::MessageTypePriority> MessageManager::LookupMessagePriority(
    std::string_view name) const {
    for (const auto& type : MessageTypes) {
        if (type && type->typeName == name) return type;
    }
    return nullptr;
}

// Used for the server's names, which may differ in case from the authored ones. Requests from the
// game go through `LookupMessagePriority` and must match exactly.
std::shared_ptr<MessageManager::MessageTypePriority> MessageManager::_GetPriorityFromName(std::string_view name) const {
    // Ordinal: letters compare by their upper-case forms, with no locale.
    const std::string wanted = engine::TextCase::ToUpper(name);
    for (const auto& type : MessageTypes) {
        if (type && engine::TextCase::ToUpper(type->typeName) == wanted) return type;
    }
    return nullptr;
}

// Closes the popup on show, forces the type and resets the visit's count, so that neither the
// limit nor another type stands in the way. The popup then supplies its own sample payload, and
// the request goes through the normal queue: it appears on a later scan, on one of the type's
// screens.
void MessageManager::TestMessage(std::string_view typeName) {
    if (_activeMessage) ShowScreen(_activeMessage->panelName, false);
    debugPrioritisePanel = std::string(typeName);
    m_CurrentTriggerCount = 0;
    const std::shared_ptr<MessageTypePriority> type = LookupMessagePriority(typeName);
    if (!type) return;
    IMessage* popup = GetMessageInterface(type->panelName);
    if (!popup) {
        engine::Log::Warning("[MessageManager] Expected panel:{} to have a UIScreen parent implementing IMessage",
                             type->panelName);
        return;
    }
    std::any payload;
    popup->OnTestMessage(payload);
    CreateMessage(typeName, std::move(payload));
}

void MessageManager::OnDebugGui() {
    if (!m_ShowDebugWindow) return;
    engine::DebugGui::BeginWindow("MessageManager", m_DebugWindow);
    engine::DebugGui::Label("Active: " + (_activeMessage ? _activeMessage->ToString() : std::string("none")));
    engine::DebugGui::Label("Shown this visit: " + std::to_string(m_CurrentTriggerCount));
    // A copy: a test message may change the list.
    const std::vector<std::shared_ptr<MessageTypePriority>> types = MessageTypes;
    for (const auto& type : types) {
        if (engine::DebugGui::Button(type->typeName)) TestMessage(type->typeName);
    }
    // Only clears the flag; the window begun above still has to be ended in this frame.
    if (engine::DebugGui::Button("Close")) m_ShowDebugWindow = false;
    engine::DebugGui::EndWindow();
}

void MessageManager::DebugLog(std::string_view text) {
    engine::Log::Info("[MessageManager]{}", text);
}

void MessageManager::DebugLogWarning(std::string_view text) {
    engine::Log::Warning("[MessageManager]{}", text);
}

void MessageManager::DebugLogError(std::string_view text) {
    engine::Log::Error("[MessageManager]{}", text);
}

}  // namespace game
