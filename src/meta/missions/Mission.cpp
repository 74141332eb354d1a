/*
 * Tracks one mission's progress and turns it into text, an icon, a toast and stored JSON. The
 * progress calls add to m_Counter, ask the manager for a save, then run CheckForCompletion, which
 * queues the toast and sets m_Complete. Completion is held twice, in the counter and in the flag,
 * and IsComplete accepts either. m_TimerStarted is shared by two objectives: it runs the clock of
 * a same-lane mission and arms the next increment of a no-crash ride. Two tables indexed by
 * objective value supply the registered names, the text keys and the icons.
 */
#include "meta/missions/Mission.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/json/JSONBuilder.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "meta/missions/MissionManager.h"
#include "run/pickups/ePickups.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/toasts/ToastManager.h"
#include "ui/toasts/ToastMessageData.h"

namespace game {

namespace {

// A name's position is its enumerator's value, from 0 to 26. A new objective needs an entry at the
// same position here and in kObjectiveTexts; an array left too short still compiles, with blank
// entries at the end.
constexpr std::array<std::string_view, 27> kObjectiveNames = {
    "k_useSkateboards",
    "k_completeDailyChallenge",
    "k_jump",
    "k_runInSameLane",
    "k_softHitObstacle",
    "k_collectPoints",
    "k_collectCoins",
    "k_collectPickups",
    "k_collectSpeficicPickup",
    "k_roll",
    "k_skateboardNoCrash",
    "k_coinMagnet",
    "k_buyMysteryBox",
    "k_spendCoins",
    "k_triggerRevivals",
    "k_boostStart",
    "k_grindDistance",
    "k_grindCombo",
    "k_flyThroughRings",
    "k_sendGifts",
    "k_collectFriendCoins",
    "k_pokeFriends",
    "k_jumpSmallObstacles",
    "k_duckSmallObstacles",
    "k_findHiddenRoutes",
    "k_noCoinsDistance",
    "k_tripOver",
};
// The initialiser is what registers the names, during static initialisation.
const engine::EnumInfo* const kObjectiveInfo =
    engine::RegisterEnumNames<Mission::EObjectiveType>("Mission.EObjectiveType", kObjectiveNames);

// `key` is the base that GetMissionText extends with a one-run suffix and a plural form. `sprite`
// goes unread for k_collectSpeficicPickup, whose icon follows from m_Param2.
struct ObjectiveText {
    std::string_view key;
    std::string_view sprite;
};

// By objective value.
constexpr std::array<ObjectiveText, 27> kObjectiveTexts = {{
    {"Missions_UseSkateboard", "Icon_Graphic_Skateboard"},
    {"Missions_DailyChallenge", "Icon_DailyChallenge"},
    {"Missions_Jump", "Icon_Graphic_Jump"},
    {"Missions_StaySameLane", "Icon_Graphic_Time"},
    {"Missions_BumpInto", "Icon_No_Off"},
    {"Missions_ScorePoints", "Icon_Graphic_Score"},
    {"Missions_CollectCoins", "Icon_Graphic_Coin"},
    {"Missions_PickupPowerups", "Icon_Graphic_Magnet"},
    {"Missions_PickupSpecificPowerup", ""},
    {"Missions_RollInLane", "Icon_Graphic_Duck"},
    {"Missions_SkateboardNoCrash", "Icon_Graphic_Skateboard"},
    {"Missions_CoinsWithMagnet", "Icon_Graphic_Magnet"},
    {"Missions_BuyMysteryBox", "Icon_Graphic_MysteryBox"},
    {"Missions_SpendCoins", "Icon_Graphic_Coin"},
    {"Missions_TriggerRevival", "Icon_No_Off"},
    {"Missions_BoostStart", "Icon_Graphic_Rocket"},
    {"Missions_GrindDistance", "Icon_Graphic_Grind"},
    {"Missions_GrindCombo", "Icon_Graphic_Grind"},
    {"Missions_FlyThroughRings", "Icon_Graphic_Rocket"},
    {"Missions_SendGiftBox", "Icon_Graphic_Gift"},
    {"Missions_CollectFriendCoins", "Icon_Graphic_Coin"},
    {"Missions_PokeFriends", "Icon_Facebook"},
    {"Missions_JumpObstacles", "Icon_Graphic_Jump"},
    {"Missions_DuckObstacles", "Icon_Graphic_Duck"},
    {"Missions_FindHiddenRoutes", "Icon_Graphic_HiddenRoute"},
    {"Missions_CollectNoCoins", "Icon_Graphic_NoCoins"},
    {"Missions_SoftKnock", "Icon_Graphic_Trip"},
}};

// A negative value turns into a huge size_t, so the single comparison covers both ends of the
// table. Callers must handle the null.
const ObjectiveText* TextOf(Mission::EObjectiveType type) {
    const auto index = static_cast<size_t>(type);
    return index < kObjectiveTexts.size() ? &kObjectiveTexts[index] : nullptr;
}

// Without a manager nothing is saved, but the progress still counts in memory.
void RequestSave() {
    if (auto manager = MissionManager::Instance()) manager->SaveActiveMissionGroups(false);
}

}  // namespace

DESCRIBE_ENUM(Mission::EMissionLength, k_oneSession, k_multipleSessions);
// ParametersToJSON stores these names and RestoreFromJSON parses them, so renaming one makes the
// type in existing saves unreadable.
DESCRIBE_ENUM(Mission::EMissionType, Short, Medium, Long, Rare);
DESCRIBE_ENUM(Mission::EMissionBonus, None, Gems, Coins, MysteryBox_Green, MysteryBox_Red, MysteryBox_Gold);

DESCRIBE(Mission, void) {
    FIELD(m_Name);
    FIELD(m_ObjectiveType);
    FIELD(m_MissionLength);
    FIELD(m_MissionType);
    FIELD(m_ScalingTarget);
    FIELD(m_Param2);
    FIELD(m_ChinaSafe);
    FIELD(m_Bonus);
    FIELD(m_BonusCount);
    FIELD(m_Counter);
    FIELD(m_Complete);
    FIELD(m_TimerStarted);
}

// With targets {10, 20, 30}, levels 1 to 5 give 10, level 6 gives (6 - 1) / 5 = 1 and so 20, and
// level 40 gives 7, clamped to the last band, 30. Levels below 1 are clamped to the first band.
int32_t Mission::GetScaledTarget(int32_t level) const {
    if (m_ScalingTarget.empty()) return 1;  // invalid authored data; never a zero target
    const int32_t last = static_cast<int32_t>(m_ScalingTarget.size()) - 1;
    const int32_t band = std::clamp((level - 1) / 5, 0, last);
    return m_ScalingTarget[static_cast<size_t>(band)];
}

// MissionCard keeps this many balls in its grid, so a higher value also needs more balls in the
// card template.
int32_t Mission::GetPoints() const {
    switch (m_MissionType) {
        case EMissionType::Long:
            return 3;
        case EMissionType::Medium:
            return 2;
        default:
            return 1;
    }
}

// The counter alone is enough, as after ForceComplete, and so is the flag, as after a restore that
// brings back a set flag with a lower counter.
bool Mission::IsComplete() const {
    return m_Counter >= static_cast<float>(GetScaledTarget()) || m_Complete;
}

// The cap comes first so that the save and the toast see no overshoot: 48 + 5 against a target of
// 50 is kept as 50.
void Mission::AfterProgress() {
    m_Counter = std::min(m_Counter, static_cast<float>(GetScaledTarget()));
    RequestSave();
    CheckForCompletion();
}

void Mission::IncrementMissionScore(int32_t inc) {
    if (inc == 0 || IsComplete()) return;
    // A no-crash ride scores only while armed, and the increment disarms it either way, so one
    // StartSkateboard lets at most one increment count.
    if (m_ObjectiveType == EObjectiveType::k_skateboardNoCrash) {
        if (m_TimerStarted) m_Counter += static_cast<float>(inc);
        m_TimerStarted = false;
    } else {
        m_Counter += static_cast<float>(inc);
    }
    AfterProgress();
}

// The objective type isn't checked here; only m_Param2 decides whether the pickup counts. Another
// pickup leaves the counter alone but still passes through the save and the completion check.
void Mission::UsedPickup(int32_t pickupType, int32_t inc) {
    if (inc == 0 || IsComplete()) return;
    if (pickupType == m_Param2) m_Counter += static_cast<float>(inc);
    AfterProgress();
}

// Keeps the best combo, not a sum. With a target of 5 and a counter of 3, a combo of 2 is ignored,
// one of 4 sets 4, and one of 7 is cut to 5.
void Mission::SetGrindComboMax(int32_t combo) {
    if (IsComplete() || m_Counter >= static_cast<float>(combo)) return;
    m_Counter = static_cast<float>(std::min(combo, GetScaledTarget()));
    RequestSave();
    CheckForCompletion();
}

void Mission::UpdateTimedMission() {
    // The no-crash ride uses the same flag for arming; without this exclusion it would gain time
    // on every frame.
    if (IsComplete() || !m_TimerStarted || m_ObjectiveType == EObjectiveType::k_skateboardNoCrash) return;
    m_Counter += engine::Time::Delta();
    RequestSave();
    // IsComplete stops the next update once the target is reached, so the uncapped counter
    // overshoots by less than one frame's time.
    CheckForCompletion();
}

void Mission::CheckForCompletion() {
    // The flag test keeps the toast to one per completion, since the counter stays at the target
    // afterwards.
    if (m_Counter >= static_cast<float>(GetScaledTarget()) && !m_Complete) {
        PushToast();
        m_Complete = true;
    }
}

// Leaves m_Complete unset on purpose of the later check: with the flag already set,
// CheckForCompletion would queue no toast.
void Mission::ForceComplete() {
    m_Counter = static_cast<float>(GetScaledTarget());
}

void Mission::StartTimedMission() {
    // The type test protects the no-crash ride, which would otherwise be armed through the shared
    // flag.
    if (m_ObjectiveType == EObjectiveType::k_runInSameLane) m_TimerStarted = true;
}

void Mission::StopTimedMission() {
    if (m_ObjectiveType == EObjectiveType::k_runInSameLane) m_TimerStarted = false;
}

void Mission::ResetTimedMission() {
    // m_Complete is untouched, so a mission already flagged stays complete with its counter at 0.
    if (m_ObjectiveType == EObjectiveType::k_runInSameLane) m_Counter = 0;
}

// Sets the flag directly, so a later CheckForCompletion finds it set and a skipped mission gets no
// toast.
void Mission::SkipMission() {
    m_Complete = true;
    m_Counter = static_cast<float>(GetScaledTarget());
}

void Mission::ResetProgress() {
    if (!IsComplete()) m_Counter = 0;
}

void Mission::ResetMission() {
    m_Counter = 0;
    m_Complete = false;
}

void Mission::SetFromUserStore(int32_t value, bool complete) {
    // With a target of 50 and 20 still to go, the counter becomes 30.
    m_Counter = static_cast<float>(GetScaledTarget() - value);
    m_Complete = complete;
}

int32_t Mission::GetRemain(bool inSession) const {
    if (IsComplete()) return 0;
    const int32_t target = GetScaledTarget();
    // For a one-run target of 20 with 12 done, this gives 8 in a run and 20 outside it. The grind
    // combo is exempt and gives 8 in both cases.
    if (m_ObjectiveType != EObjectiveType::k_grindCombo && m_MissionLength == EMissionLength::k_oneSession &&
        !inSession) {
        return target;
    }
    // The cast drops the fraction, so 12.9 of 20 leaves 8 and a timed mission doesn't show 0
    // before it is complete.
    return target - static_cast<int32_t>(m_Counter);
}

// Builds the localisation key in steps: table key, "OneRun" for one-run missions, then the plural
// form for the target. A one-run jump mission goes from "Missions_Jump" to "Missions_JumpOneRun".
// An objective outside the table carries on with the key "Null".
std::string Mission::GetMissionText() const {
    const ObjectiveText* text = TextOf(m_ObjectiveType);
    std::string key = "Null";
    if (text) {
        key = text->key;
    } else {
        engine::Log::Warning("Mission without text description");
    }
    // The no-coins objective uses the same key for both mission lengths.
    if (text && m_MissionLength == EMissionLength::k_oneSession &&
        m_ObjectiveType != EObjectiveType::k_noCoinsDistance) {
        key += "OneRun";
    }
    auto localisation = LocalisationManager::Instance();
    if (!localisation) return key;
    const int32_t target = GetScaledTarget();
    // "Use 1 start boost", not "Use 1 start boosts": the target picks the form of the goal text.
    key = localisation->PluralKey(key, target);
    // This text takes two arguments, the number and then the pickup's name, which is itself
    // localised with the enum name as its key.
    if (m_ObjectiveType == EObjectiveType::k_collectSpeficicPickup) {
        const std::string pickupName =
            localisation->GetLocalisation(engine::EnumToString(static_cast<ePickups>(m_Param2)));
        return localisation->FormatLocalisation(key, localisation->FormatNumber(target), pickupName);
    }
    return localisation->FormatLocalisation(key, localisation->FormatNumber(target));
}

std::string Mission::GetSpriteName() const {
    const ObjectiveText* text = TextOf(m_ObjectiveType);
    if (!text) return "Icon_No_Off";
    if (m_ObjectiveType != EObjectiveType::k_collectSpeficicPickup) return std::string(text->sprite);
    switch (static_cast<ePickups>(m_Param2)) {
        case ePickups::Rocket:
            return "Icon_Graphic_Rocket";
        case ePickups::Magnet:
            return "Icon_Graphic_Magnet";
        case ePickups::ScoreMultiplier:
            return "Icon_Graphic_ScoreMultiplier";
        case ePickups::CoinMultiplier:
            return "Icon_Graphic_CoinMultiplier";
        case ePickups::CoinJump:
            return "Icon_Graphic_CoinJump";
        case ePickups::DoubleJump:
            return "Icon_Graphic_DoubleJump";
        default:
            return "Icon_No_Off";
    }
}

void Mission::PushToast() const {
    auto toasts = ToastManager::Instance();
    // The toast is dropped here without a toast manager, yet CheckForCompletion still sets the
    // flag, so it isn't queued later.
    if (!toasts) return;
    toasts->QueueToast(ToastMessageData::CreateMessage(GetMissionText(), GetSpriteName(), "", nullptr, {},
                                                       GetScaledTarget(), static_cast<int32_t>(m_Counter)));
}

// Target, objective and length are left out: they come from the authored record that
// MissionGroup::FromJSON finds by m_Name.
void Mission::ParametersToJSON(JSONBuilder& json) const {
    json.BeginObject();
    json.AppendValue("m_Name", m_Name);
    json.AppendValue("m_Counter", m_Counter);
    json.AppendValue("m_Complete", m_Complete);
    json.AppendValue("m_MissionType", engine::EnumToString(m_MissionType));
    json.EndObject();
}

// Writes the fields directly, so loading a finished mission queues no toast and asks for no save.
void Mission::RestoreFromJSON(const engine::Json& stored) {
    m_Counter = static_cast<float>(stored["m_Counter"].AsDouble());
    m_Complete = stored["m_Complete"].AsBool();
    if (const engine::Json* type = stored.Find("m_MissionType")) {
        // An unknown type name leaves the record's own type in place.
        if (auto parsed = engine::EnumFromString<EMissionType>(type->AsString())) m_MissionType = *parsed;
    }
}

}  // namespace game
