/*
 * Runs at most one daily event at a time, from bulletin to expiry. OnBulletin checks a bulletin
 * and parks it in pendingEvent; OnFrame, idle during a run, ends the current event once it is over
 * or forced out and then starts the pending one. SetCurrentEvent and EndEvent form the pair that
 * applies and removes the event's store changes and tells the page and the listeners. The narrowed
 * bulletin is saved in the user's settings, so OnStarted can bring it back through the same path.
 */
#include "meta/events/DailyEventManager.h"

#include "backend/bulletins/BulletinManager.h"
#include "backend/bulletins/GameBulletins.h"
#include "backend/clock/TamNetTime.h"
#include "backend/wire/TamNetClientTools.h"
#include "core/save/User.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Panel.h"
#include "meta/badges/BadgeManager.h"
#include "meta/badges/BadgePath.h"
#include "meta/events/DailyEvent.h"
#include "meta/events/DailyEventPage.h"
#include "run/characters/CharacterManager.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "ui/manager/UI.h"

namespace game {

DESCRIBE(DailyEventManager::DebugBulletin, void) {
    FIELD(debugName);
    FIELD(json);
}

DESCRIBE(DailyEventManager, engine::Component) {
    FIELD(debugBulletins);
}

namespace {

using TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventBulletin;

constexpr std::string_view kPagePanel = "DailyEvent";
constexpr std::string_view kDebugIdentifier = "debug";
// Both factors are 64-bit so that products with an int32_t are too: 25 days come to 2,160,000,000
// milliseconds, more than 32 signed bits can hold.
constexpr int64_t kMillisecondsPerMinute = 60'000;
constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Death and result count as part of the run, so events do not change until the player has left the
// result state. With no controller there is no run.
bool InRun(const GameController* controller) {
    if (!controller) return false;
    const GameController::State state = controller->state();
    return state == GameController::State::Endless || state == GameController::State::Death ||
           state == GameController::State::Result;
}

// Bad text, JSON that is not an object, a standard exception from the conversion and an object of
// another class all become null, so callers have one failure to handle.
std::shared_ptr<DailyEventBulletin> ReadBulletin(std::string_view text) {
    const std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return nullptr;
    try {
        return std::dynamic_pointer_cast<DailyEventBulletin>(TamNetClient::TamNetClientTools::ConvertObject(*parsed));
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void DailyEventManager::OnStarted() {
    if (UI* ui = UI::Instance().Get()) {
        if (engine::Panel* panel = ui->GetPanel(kPagePanel)) {
            std::vector<DailyEventPage*> pages;
            panel->GetSceneObject().GetComponentsInChildren(pages, true);
            if (!pages.empty()) page = engine::Ref<DailyEventPage>(pages.front());
        }
    }
    if (GameController* controller = GameController::Instance().Get()) {
        controller->OnEndlessWillStart.Add(this, &DailyEventManager::OnEndlessWillStart);
    }
    // Must come before the restore, or an event stored under an outdated account version would be
    // read back.
    CheckForInvalidPrefs();
    RestoreStoredEvent();
}

// Having nothing stored is the ordinary case and is not logged. A restored event is checked again
// like a new one, dropped if it ended in the meantime, and begins in a later OnFrame, not here.
void DailyEventManager::RestoreStoredEvent() {
    User* user = User::Instance().Get();
    std::string stored;
    if (!user || !user->GetSetting(kEventKey, stored)) return;
    const std::shared_ptr<DailyEventBulletin> bulletin = ReadBulletin(stored);
    if (!bulletin) {
        engine::Log::Error("[DailyEvent] Unable to deserialize stored bulletin:{}", stored);
        return;
    }
    OnBulletin(bulletin, true);
}

void DailyEventManager::OnEndlessWillStart(const ResourceMan::Context*) {
    if (!currentEvent || currentEvent->type != eDailyEventType::CharacterBonus) return;
    const auto* bonus = dynamic_cast<const TamNetClient::Rumblerun2::DailyEventBulletins::DailyEventCharacterBonus*>(
        currentEvent->bulletin.get());
    const CharacterManager* characters = CharacterManager::Instance().Get();
    if (!bonus || !characters || bonus->character != characters->CharacterIndex()) return;
    if (VrokController* player = VrokController::Instance().Get()) {
        player->IncrementSessionScoreMultiplier(DailyEvent::kCharacterBonusMultiplier);
    }
}

void DailyEventManager::CheckForInvalidPrefs() {
    User* user = User::Instance().Get();
    if (!user) return;
    int32_t version = 0;
    // The version starts at 0, so an account version that is not filled in is treated like a
    // stored 0, and both event keys are deleted.
    user->GetSetting(kAccountVersionKey, version);
    if (version != 0) return;
    user->DeleteKey(kEventKey);
    user->DeleteKey(kSeenKey);
}

void DailyEventManager::OnBulletin(const std::shared_ptr<Bulletin>& bulletin, bool fromSave) {
    if (!bulletin) return;
    // Only the current event is compared, not the pending one. Two absent identifiers compare
    // equal, so a bulletin without one counts as a repeat of a current event without one.
    if (currentEvent && currentEvent->bulletin && currentEvent->bulletin->Identifier == bulletin->Identifier) {
        engine::Log::Info("[DailyEvent] Ignored repeat bulletin with identifier:{}", bulletin->Identifier.value_or(""));
        return;
    }
    auto event = std::make_shared<DailyEvent>();
    if (!event->Initialise(bulletin, fromSave)) return;
    const float left = event->secondsLeft();
    // Exactly 0 seconds left still passes, in step with OnFrame, which ends an event only below 0.
    if (left < 0) {
        engine::Log::Info("[DailyEvent] Ignored bulletin of event type: {} with {} seconds left",
                          engine::EnumToString(event->type), left);
        return;
    }
    if (pendingEvent) {
        engine::Log::Warning(
            "[DailyEvent] overwriting pending event that never triggered. Previous:{} {} Next:{}",
            pendingEvent->bulletin ? pendingEvent->bulletin->Identifier.value_or("") : std::string(),
            pendingEvent->serverBulletin ? pendingEvent->serverBulletin->WireName() : std::string_view(),
            bulletin->WireName());
    }
    pendingEvent = std::move(event);
    // The newer event displaces the running one, but not at once: both are held until OnFrame next
    // runs outside a run.
    if (currentEvent) forceEndEvent = true;
}

void DailyEventManager::OnFrame() {
    if (InRun(GameController::Instance().Get())) return;
    if (currentEvent) {
        if (currentEvent->secondsLeft() < 0) {
            EndEvent();
            // Only an expiry asks for new bulletins; a forced end does not.
            if (BulletinManager* bulletins = BulletinManager::Instance().Get()) bulletins->RequestBulletins(0);
        } else if (forceEndEvent) {
            EndEvent();
        }
        // Tested again because EndEvent clears currentEvent, which lets the pending event start in
        // this same frame.
        if (currentEvent) return;
    }
    if (pendingEvent) {
        // Emptied before the event starts, so a bulletin that a listener passes in during
        // OnEventBegan is parked and not wiped afterwards.
        EventPtr next = std::move(pendingEvent);
        pendingEvent = nullptr;
        SetCurrentEvent(next);
    }
}

void DailyEventManager::SetCurrentEvent(const EventPtr& event) {
    if (!event) return;
    if (currentEvent) EndEvent();
    currentEvent = event;
    User* user = User::Instance().Get();
    // Saves the narrowed copy, not the received bulletin, so a randomly drawn character or trial
    // item survives a restart.
    if (user && event->bulletin) user->SetSetting(kEventKey, event->bulletin->Serialise());
    // Store changes come before the announcements, so the listeners and the page already find the
    // new prices.
    event->BeginEvent();
    OnEventBegan.Raise(event);
    if (DailyEventPage* shown = page.Get()) shown->OnEventBegan();
    std::string seen;
    const bool hasSeen = user && user->GetSetting(kSeenKey, seen);
    const std::string identifier = event->bulletin ? event->bulletin->Identifier.value_or("") : std::string();
    // With "A" marked as seen, event "B" gets a badge; once "B" is marked, restoring it adds none.
    if (!hasSeen || seen != identifier) {
        // The main menu marks an event that the player has not seen yet.
        if (BadgeManager* badges = BadgeManager::Instance().Get()) {
            badges->AddPath("MainMenu", "DailyEvent", BadgeManager::EBadgeType::BasicBadge)->FinalizePath();
        }
    }
}

void DailyEventManager::EndEvent() {
    if (!currentEvent) return;
    // Held locally because currentEvent is cleared before anyone is told: listeners receive the
    // ended event while the manager already reports none. The saved copy stays in the settings
    // until another event overwrites it.
    const EventPtr ended = currentEvent;
    engine::Log::Info("[DailyEvent] Event ended: {}", engine::EnumToString(ended->type));
    ended->EndEvent();
    currentEvent = nullptr;
    forceEndEvent = false;
    // Without a page there is nothing to tell; the listeners still hear of the end.
    if (DailyEventPage* shown = page.Get(); shown && shown->GetSceneObject().IsActiveInHierarchy()) {
        shown->OnEventExpired();
    }
    OnEventEnded.Raise(ended);
}

// Sets a flag only; the event ends in the next OnFrame outside a run.
void DailyEventManager::TriggerEndEvent() {
    if (currentEvent) forceEndEvent = true;
}

// True from the moment the event is over or forced out until OnFrame acts on it, which can last
// for the rest of a run.
bool DailyEventManager::IsEndEventPending() const {
    return currentEvent && (currentEvent->secondsLeft() < 0 || forceEndEvent);
}

// Only the latest identifier is kept, so marking one event forgets the one before.
void DailyEventManager::MarkBulletinAsSeen(const Bulletin& bulletin) {
    if (User* user = User::Instance().Get()) user->SetSetting(kSeenKey, bulletin.Identifier.value_or(""));
}

void DailyEventManager::ResetSeen() {
    if (User* user = User::Instance().Get()) user->DeleteKey(kSeenKey);
}

void DailyEventManager::InjectDebugBulletin(const DebugBulletin& debug, int32_t expiryMinutes, int32_t day) {
    const std::shared_ptr<DailyEventBulletin> bulletin = ReadBulletin(debug.json);
    if (!bulletin) {
        engine::Log::Error("[DailyEvent] Unable to deserialize stored bulletin:{}", debug.json);
        return;
    }
    // Only this identifier gets fresh times; other bulletins keep their own and are refused if
    // already over. The new identifier contains the current time, so a second injection is not
    // taken for a repeat. An expiry of 15 minutes adds 15 * 60,000 = 900,000 milliseconds.
    if (bulletin->Identifier == kDebugIdentifier) {
        const int64_t now = TamNetTime::DateTimeToEpoch(TamNetTime::UtcNow(), false);
        bulletin->StartTimestamp = now;
        bulletin->EndTimestamp = now + expiryMinutes * kMillisecondsPerMinute;
        bulletin->Identifier = fmt::format("Test Bulletin:{}", now);
    }
    bulletin->EventDay = day;
    OnBulletin(bulletin, false);
}

void DailyEventManager::OnDebugGui() {
    if (!m_ShowDebugWindow) return;
    engine::DebugGui::BeginWindow("DailyEventManager", m_DebugWindow);
    if (currentEvent) {
        engine::DebugGui::Label(fmt::format("Current: {} until {}", engine::EnumToString(currentEvent->type),
                                            currentEvent->expiryTime().ToString()));
        if (engine::DebugGui::Button("End event")) TriggerEndEvent();
    } else {
        engine::DebugGui::Label("No current event");
    }
    if (engine::DebugGui::Button(fmt::format("Request bulletins, day offset {}", m_DebugDayOffset))) {
        if (BulletinManager* bulletins = BulletinManager::Instance().Get()) {
            bulletins->RequestBulletins(m_DebugDayOffset * kMillisecondsPerDay);
        }
    }
    if (engine::DebugGui::Button("Next day offset")) ++m_DebugDayOffset;
    if (engine::DebugGui::Button(fmt::format("Expiry {} minutes", m_DebugExpiryMinutes))) {
        // Steps upwards and wraps at 60: with a step of 15, say, 45 gives 60, and 60 % 60 + 15
        // gives 15 again.
        m_DebugExpiryMinutes = m_DebugExpiryMinutes % 60 + kDebugExpiryMinutes;
    }
    if (engine::DebugGui::Button(fmt::format("Weekday {}", m_DebugDay))) m_DebugDay = (m_DebugDay + 1) % 7;
    for (const DebugBulletin& debug : debugBulletins) {
        if (engine::DebugGui::Button(debug.debugName)) InjectDebugBulletin(debug, m_DebugExpiryMinutes, m_DebugDay);
    }
    if (engine::DebugGui::Button("Close")) m_ShowDebugWindow = false;
    engine::DebugGui::EndWindow();
}

}  // namespace game
