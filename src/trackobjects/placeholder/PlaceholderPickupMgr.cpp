/*
 * Decides which special pickup, if any, appears in a track slot, and keeps the counters behind
 * that decision. Initialise subscribes to the game flow, adds the kinds and only then loads the
 * stored counters, since Load fills the kinds already in the list. OnFrame grows the distance
 * counters during endless running. A slot's request goes through SelectPickup and IsEligible, and
 * a chosen kind is booked by OnPlace. Pickup events feed the collection counts, a run reset renews
 * the per-run ones, and leaving the endless state saves.
 */
#include "trackobjects/placeholder/PlaceholderPickupMgr.h"

#include <charconv>
#include <optional>

#include "core/json/JSONBuilder.h"
#include "core/save/SaveStore.h"
#include "core/save/SaveWrite.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/World.h"
#include "engine/time/TimeSpan.h"
#include "engine/time/WallClock.h"
#include "meta/gifts/GiftBoxGive.h"
#include "meta/hunt/WeeklyHuntManager.h"
#include "run/flow/GameController.h"
#include "run/letters/LetterPickupManager.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/ePickups.h"
#include "store/prompts/FacebookLoginManager.h"
#include "trackobjects/base/RunReadings.h"

namespace game {

DESCRIBE(PlaceholderPickupMgr::Data, void) {
    FIELD(globalMinimumPickupInterval);
}

DESCRIBE(PlaceholderPickupMgr::PickupData, void) {
    FIELD(identifier);
    FIELD(type);
    FIELD(modelPath);
    FIELD(minDistance);
    FIELD(appearancesPerRunMin);
    FIELD(appearancesPerRunMax);
    FIELD(maxPickupsPerRun);
    FIELD(maxPickupsPerDay);
    FIELD(isIntervalPausedWhenPickupActive);
    FIELD(unaffectedByGlobalInterval);
    FIELD(maxInterval);
    FIELD(intervalDailyPickupCount);
    FIELD(intervalCurve);
}

DESCRIBE(PlaceholderPickupMgr, engine::Component) {}

namespace {

constexpr int32_t kJsonCapacity = 64;

// Without a letter manager no word counts as active, so letters are refused and mystery boxes are
// left to the other rules.
bool DailyWordActive() {
    const LetterPickupManager* letters = LetterPickupManager::Instance().Get();
    return letters != nullptr && letters->WordActive();
}

// A finished week places no more tokens once nothing else needs them: the hunt is over, the grand prize is won,
// or it can no longer be offered.
bool HuntClosesTokens() {
    WeeklyHuntManager* hunt = WeeklyHuntManager::Instance().Get();
    // A missing manager or an unfinished hunt keeps tokens open; the closing reasons below count
    // only after completion.
    if (!hunt || !hunt->IsComplete()) return false;
    return hunt->AreAllWeeksDone() || hunt->IsOverallComplete() || !hunt->CanUpsellReward();
}

bool SocialLoggedIn() {
    const FacebookLoginManager* login = FacebookLoginManager::Singleton().Get();
    return login && login->IsLoggedIn();
}

int32_t FriendCount() {
    return GiftBoxGive::FriendCount();
}

// A whole number from JSON text or a JSON number; none when the text has anything else.
std::optional<int64_t> ParseInteger(const engine::Json& value) {
    if (value.IsInt()) return value.AsInt();
    if (!value.IsString()) return std::nullopt;
    const std::string& text = value.AsString();
    int64_t parsed = 0;
    // The parser stops at the first character that does not fit, so its end must match the end of
    // the text: "12a" stops after two characters and is refused. Empty text and numbers beyond 64
    // bits come back as errors.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return parsed;
}

// An absent key, empty text, broken JSON and JSON that is not an object all give none, so Load can
// treat them alike.
std::optional<engine::Json> ReadRecord(std::string_view key) {
    std::string text;
    if (!SaveStore::Get(key, text) || text.empty()) return std::nullopt;
    std::optional<engine::Json> parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->IsObject()) return std::nullopt;
    return parsed;
}

}  // namespace

// Scales maxInterval by the curve, read at today's collections divided by
// intervalDailyPickupCount. With a count of 4, 2 collections and a maxInterval of 400, the curve
// is read at 0.5, and a value of 1.5 there gives 600 metres. The fraction passes 1 once the
// collections exceed the count. A count of 0 or less skips both the division and the curve.
float PlaceholderPickupMgr::PickupData::EvaluateFrequency(int32_t pickupsToday) const {
    if (intervalDailyPickupCount <= 0) return static_cast<float>(maxInterval);
    const float fraction = static_cast<float>(pickupsToday) / static_cast<float>(intervalDailyPickupCount);
    return intervalCurve.Evaluate(fraction) * static_cast<float>(maxInterval);
}

// Collections are counted for every kind, but only flagged kinds go on to pause. During the pause
// OnFrame leaves the kind's interval alone and IsEligible refuses it, until an event with false
// clears the mark.
void PlaceholderPickupMgr::Pickup::OnStateChange(bool state) {
    if (state) {
        ++pickupsThisRun;
        ++pickupsToday;
    }
    if (!data.isIntervalPausedWhenPickupActive) return;
    // A second collection during a pause is counted above but does not move the distance at which
    // the pause began.
    if (state && !IsPaused()) {
        pausedDistance = RunReadings::RunDistance();
        // A collection at the very start of a run still pauses.
        if (pausedDistance <= 0) pausedDistance = 1e-3f;
    } else if (!state && IsPaused()) {
        pausedDistance = 0;
    }
}

void PlaceholderPickupMgr::Pickup::OnPlace(float distance) {
    // A placement ahead of the player gives a negative interval: placed at 1100 while the player
    // is at 1000, it starts at -100 and reaches 0 when the player gets there.
    intervalDistance = RunReadings::RunDistance() - distance;
    // Only a positive allowance counts down, because a step below 0 would give -1, which means
    // unlimited.
    if (appearancesRemaining > 0) --appearancesRemaining;
}

void PlaceholderPickupMgr::OnCreated() {
    SingletonComponent::OnCreated();
    m_PickupModelDict = {};
    m_PickupList.clear();
}

// The pickup event delegates hold plain pointers into m_PickupList, so they must be removed before
// the list goes away with this object.
void PlaceholderPickupMgr::OnDestroyed() {
    UnsubscribeFromGameFlow();
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        for (const auto& [kind, id] : m_PickupHandlers) pickups->RemovePickupEventDelegate(kind, id);
    }
    m_PickupHandlers.clear();
}

// The handlers go through a Ref that is checked on each call. Subscribe once before unsubscribing:
// each id has a single field, and a second call would overwrite the id needed for removal.
void PlaceholderPickupMgr::SubscribeToGameFlow() {
    GameController* controller = GameController::Instance().Get();
    if (controller == nullptr) return;
    const engine::Ref<PlaceholderPickupMgr> self(this);
    m_DidExitStateHandler =
        controller->OnDidExitState.Add([self](GameController::State previous, GameController::State) {
            if (previous != GameController::State::Endless) return;
            if (PlaceholderPickupMgr* manager = self.Get()) manager->Save();
        });
    m_EndlessWillBeResetHandler = controller->OnEndlessWillBeReset.Add([self]() {
        if (PlaceholderPickupMgr* manager = self.Get()) {
            // ResetRun leaves today's counts alone; the day check after it clears them, so a run
            // begun after midnight gets its full daily allowance.
            manager->ResetRun();
            manager->CheckForNewDay();
        }
    });
}

void PlaceholderPickupMgr::UnsubscribeFromGameFlow() {
    GameController* controller = GameController::Instance().Get();
    if (controller == nullptr) return;
    // An id of 0 stands for no subscription, and both ids go back to 0 below so that a repeated
    // call removes nothing.
    if (m_DidExitStateHandler != 0) controller->OnDidExitState.Remove(m_DidExitStateHandler);
    if (m_EndlessWillBeResetHandler != 0) controller->OnEndlessWillBeReset.Remove(m_EndlessWillBeResetHandler);
    m_DidExitStateHandler = m_EndlessWillBeResetHandler = 0;
}

void PlaceholderPickupMgr::Initialise(const Data& settings, const std::vector<PickupData>& records) {
    m_Data = settings;
    SubscribeToGameFlow();
    for (const PickupData& record : records) AddPickupData(record);
    Load();
}

// Works on its own copy of the record, so OverrideMaxPickups changes that copy and not the
// caller's. A record whose interval depends on daily collections but which has no curve points is
// refused before anything is stored.
void PlaceholderPickupMgr::AddPickupData(const PickupData& record) {
    if (record.intervalDailyPickupCount > 0 && record.intervalCurve.Length() == 0) {
        engine::Log::Error(
            "Placeholder Pickup Mgr Skipping pickup {} as it has no intervalCurve BUT it does have a Modelpath - is "
            "this a mistake?",
            engine::EnumToString(record.type));
        return;
    }
    auto pickup = std::make_unique<Pickup>();
    pickup->editorName = record.identifier;
    pickup->data = record;
    // The map and the event delegate keep this address. It stays valid as the vector grows,
    // because the vector moves the unique_ptrs and not the Pickup objects.
    Pickup* kind = pickup.get();
    m_PickupList.push_back(std::move(pickup));
    // The first kind to claim a path keeps it. A later one stays in the list, so it is still saved
    // and counts its events, but no slot can find it by that path.
    if (Pickup** existing = m_PickupModelDict.Find(record.modelPath)) {
        engine::Log::Error("[PlaceholderPickupMgr] Model path {} is already rationed as {}; {} is ignored for it",
                           record.modelPath, (*existing)->data.identifier, record.identifier);
    } else {
        m_PickupModelDict.Add(record.modelPath, kind);
    }
    if (PickupManager* pickups = PickupManager::Instance().Get()) {
        const uint64_t id =
            pickups->AddPickupEventDelegate(record.type, [kind](ePickups, bool state) { kind->OnStateChange(state); });
        m_PickupHandlers.emplace_back(record.type, id);
    }
}

PlaceholderPickupMgr::Pickup* PlaceholderPickupMgr::FindPickup(std::string_view modelPath) const {
    Pickup* const* found = m_PickupModelDict.Find(modelPath);
    return found != nullptr ? *found : nullptr;
}

void PlaceholderPickupMgr::OnFrame() {
    const GameController* controller = GameController::Instance().Get();
    if (controller == nullptr || controller->state() != GameController::State::Endless) return;
    const float advanced = RunReadings::DrivingVelocityDelta();
    // The global interval also advances while single kinds are paused, since a pause belongs to
    // its own kind.
    m_GlobalPickupInterval += advanced;
    for (const std::unique_ptr<Pickup>& kind : m_PickupList) {
        if (!kind->IsPaused()) kind->intervalDistance += advanced;
    }
}

// Every rule has to pass. The test changes none of the counters, so SelectPickup can try many
// candidates and leave the booking to the one that is chosen.
bool PlaceholderPickupMgr::IsEligible(const Pickup& kind, float slotDistance, float playerDistance,
                                      bool ignoreGlobalInterval) const {
    const PickupData& rules = kind.data;
    if (kind.IsPaused() || !kind.hasAppearancesRemaining()) return false;
    // This interval is measured to the player and not to the slot. After a placement at 1100 made
    // from 1000 it stands at -100, so a minimum of 300 is met when the player has run 400 metres,
    // at 1400.
    if (!rules.unaffectedByGlobalInterval && !ignoreGlobalInterval &&
        m_GlobalPickupInterval < m_Data.globalMinimumPickupInterval) {
        return false;
    }
    if (slotDistance < static_cast<float>(rules.minDistance)) return false;
    // The caps compare collections, not placements, so a pickup that was shown but missed does not
    // use them up. A cap below 1 switches its test off.
    if (rules.maxPickupsPerRun >= 1 && kind.pickupsThisRun >= rules.maxPickupsPerRun) return false;
    if (rules.maxPickupsPerDay >= 1 && kind.pickupsToday >= rules.maxPickupsPerDay) return false;
    // During an active word, mystery boxes and gift dice give way; without one, letters are
    // refused. Tokens pass both branches and meet their own test below.
    if (DailyWordActive()) {
        if (rules.type == ePickups::MysteryBox || rules.type == ePickups::GiftDice) return false;
    } else if (rules.type == ePickups::LetterPickup) {
        return false;
    }
    if (rules.type == ePickups::Token && HuntClosesTokens()) return false;
    // The login comes first: asking for the friend count sends a request.
    if (rules.type == ePickups::GiftDice && (!SocialLoggedIn() || FriendCount() == 0)) return false;
    // Adding the gap from player to slot gives the distance between the last placement and this
    // slot. Last placed at 1100 with the player now at 1500, the interval is 400; a slot at 1600
    // adds 100, and the sum of 500 must reach the kind's current interval.
    return (slotDistance - playerDistance) + kind.intervalDistance >= rules.EvaluateFrequency(kind.pickupsToday);
}

// Gives each eligible entry the same chance, so a model listed twice has two chances. Nothing is
// booked here; SelectAndPlaceInTrack does that with the result.
int32_t PlaceholderPickupMgr::SelectPickup(float slotDistance, float playerDistance,
                                           const std::vector<std::string>& candidateModels, bool ignoreGlobalInterval) {
    int32_t eligible = 0;
    std::vector<bool> weights(candidateModels.size(), false);
    for (size_t i = 0; i < candidateModels.size(); ++i) {
        if (candidateModels[i].empty()) continue;
        const Pickup* kind = FindPickup(candidateModels[i]);
        // A path that names no rationed kind cannot be rationed, so it never appears.
        if (kind == nullptr) continue;
        if (!IsEligible(*kind, slotDistance, playerDistance, ignoreGlobalInterval)) continue;
        weights[i] = true;
        ++eligible;
    }
    // A slot with no eligible candidate stays empty while a word is active and shows its fallback
    // otherwise.
    const int32_t fallback = DailyWordActive() ? kDontUseFallbackPickup : kUseFallbackPickup;
    if (eligible == 0) return fallback;
    // Each eligible entry covers one unit of the range. With three of them, a draw of 1.4 passes
    // the first at sum 1 and stops at the second at sum 2. Because equality counts as a hit, a
    // draw of 0 takes the first.
    const float r = engine::Random::Global().Range(0.0f, static_cast<float>(eligible));
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!weights[i]) continue;
        sum += 1;
        if (sum >= r) return static_cast<int32_t>(i);
    }
    return fallback;
}

int32_t PlaceholderPickupMgr::SelectAndPlaceInTrack(float slotDistance, const std::vector<std::string>& candidateModels,
                                                    bool ignoreGlobalInterval) {
    const float playerDistance = RunReadings::RunDistance();
    const int32_t chosen = SelectPickup(slotDistance, playerDistance, candidateModels, ignoreGlobalInterval);
    // Both special results are negative. Returning here leaves the intervals and allowances as
    // they were, so a fallback costs no kind anything.
    if (chosen < 0) return chosen;
    // The path was found in the same map during selection, so this lookup cannot give null.
    Pickup* kind = FindPickup(candidateModels[static_cast<size_t>(chosen)]);
    kind->OnPlace(slotDistance);
    // A kind outside the global interval neither waits for it nor restarts it.
    if (!kind->data.unaffectedByGlobalInterval && !ignoreGlobalInterval) {
        m_GlobalPickupInterval = playerDistance - slotDistance;
    }
    return chosen;
}

// A value below 1 lifts the cap. ResetRun does not restore the earlier value, so the override
// lasts into later runs.
void PlaceholderPickupMgr::OverrideMaxPickups(ePickups kind, int32_t maxPickups) {
    for (const std::unique_ptr<Pickup>& pickup : m_PickupList) {
        if (pickup->data.type != kind) continue;
        pickup->data.maxPickupsPerRun = maxPickups;
        return;
    }
}

// The per-kind intervalDistance is left alone, so distance already run towards the next appearance
// carries over to the new run.
void PlaceholderPickupMgr::ResetRun() {
    m_GlobalPickupInterval = 0;
    for (const std::unique_ptr<Pickup>& kind : m_PickupList) {
        const PickupData& rules = kind->data;
        // The upper bound is exclusive: a minimum of 2 and a maximum of 4 give 2 or 3 appearances.
        kind->appearancesRemaining =
            rules.appearancesPerRunMin == -1
                ? -1
                : engine::Random::Global().Range(rules.appearancesPerRunMin, rules.appearancesPerRunMax);
        kind->pickupsThisRun = 0;
    }
}

bool PlaceholderPickupMgr::CheckForNewDay() {
    const int32_t today = GetDayNow();
    // Any difference counts as a new day, also an earlier date after the device clock was set
    // back.
    if (m_PickupDay == today) return false;
    for (const std::unique_ptr<Pickup>& kind : m_PickupList) kind->pickupsToday = 0;
    m_PickupDay = today;
    return true;
}

int32_t PlaceholderPickupMgr::GetDayNow() const {
    engine::WallClock& clock = engine::World::Get().GetWallClock();
    const int64_t utc = clock.UtcTicks();
    // The offset is taken for this same instant, so the day turns at local midnight: 23:30 UTC
    // with an offset of one hour already belongs to the next day.
    const int64_t local = utc + clock.UtcOffsetTicks(utc);
    return static_cast<int32_t>(local / engine::TimeSpan::kTicksPerDay);
}

void PlaceholderPickupMgr::Save() {
    // Must come first, or counts from yesterday would be written beside today's date and pass as
    // today's when loaded.
    CheckForNewDay();
    JSONBuilder day(kJsonCapacity);
    day.BeginObject();
    day.AppendValue("pickupDay", std::to_string(GetDayNow()));
    day.EndObject();
    SaveWrite::Set(kPrefKey, day.ToString());
    for (const std::unique_ptr<Pickup>& kind : m_PickupList) {
        JSONBuilder record(kJsonCapacity);
        record.BeginObject();
        // The cast drops the fraction towards zero: 412.8 is stored as 412 and -12.8 as -12.
        record.AppendValue("interval", static_cast<int32_t>(kind->intervalDistance));
        record.AppendValue("pickupsToday", kind->pickupsToday);
        record.EndObject();
        SaveWrite::Set(kind->prefKey(), record.ToString());
    }
}

void PlaceholderPickupMgr::Load() {
    // Without a readable stored day the counters are taken as today's, and the check at the end
    // finds no change.
    m_PickupDay = GetDayNow();
    if (std::optional<engine::Json> stored = ReadRecord(kPrefKey)) {
        if (const engine::Json* day = stored->Find("pickupDay")) {
            if (std::optional<int64_t> parsed = ParseInteger(*day)) m_PickupDay = static_cast<int32_t>(*parsed);
        }
    }
    for (const std::unique_ptr<Pickup>& kind : m_PickupList) {
        std::optional<engine::Json> stored = ReadRecord(kind->prefKey());
        const engine::Json* interval = stored ? stored->Find("interval") : nullptr;
        std::optional<int64_t> parsed = interval != nullptr ? ParseInteger(*interval) : std::nullopt;
        if (!parsed) {
            // A fresh kind starts half way into its interval, in whole metres.
            const int32_t half = kind->data.maxInterval / 2;
            kind->intervalDistance = static_cast<float>(half);
            continue;
        }
        kind->intervalDistance = static_cast<float>(*parsed);
        // A missing or unreadable count becomes 0, while the interval read above is still used.
        const engine::Json* today = stored ? stored->Find("pickupsToday") : nullptr;
        const std::optional<int64_t> count = today != nullptr ? ParseInteger(*today) : std::nullopt;
        kind->pickupsToday = count ? static_cast<int32_t>(*count) : 0;
    }
    // Has to follow the loop, or counts stored on a past day would replace the cleared ones.
    CheckForNewDay();
}

}  // namespace game
