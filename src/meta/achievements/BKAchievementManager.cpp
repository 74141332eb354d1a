/*
 * Connects the game's challenge and leaderboard names to the platform's games service through two
 * tables that map each name to a service ID. SignIn leads to OnAuthCB, which records the outcome
 * and, on success, loads the achievements into OnLoadAC. Completing a challenge or showing a
 * service screen needs that sign-in to have succeeded first. Answers from the service come back
 * through lambdas that hold a Ref and test it, so one that finds the manager gone is dropped.
 */
#include "meta/achievements/BKAchievementManager.h"

#include <fmt/format.h>

#include "backend/leaderboards/LeaderboardMessages.h"
#include "core/save/User.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/World.h"

namespace game {

DESCRIBE_NAMED(BKAchievementManager::FAchievement, void, "BKAchievementManager.FAchievement") {
    FIELD(m_Name);
    FIELD(m_ID);
    FIELD(m_LocalisationID);
    FIELD(m_Count);
    FIELD(m_CountScale);
}

DESCRIBE_NAMED(BKAchievementManager::FLeaderboard, void, "BKAchievementManager.FLeaderboard") {
    FIELD(m_Name);
    FIELD(m_ID);
    FIELD(m_LocalisationID);
}

// The sign-in state, the loaded progress and the scores are left out of the description; only the
// two tables are listed as fields.
DESCRIBE(BKAchievementManager, engine::Component) {
    FIELD(m_Achievements);
    FIELD(m_Leaderboards);
    METHOD(ShowAchievements);
    METHOD(ShowLeaderboards);
    METHOD(SignOut);
}

namespace {
constexpr std::string_view kGuestName = "Guest";
constexpr double kFullProgress = 100;

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void BKAchievementManager::DebugLog(std::string_view log) {
    Wispcat::Log(fmt::format("[Achievment]{}", log));
}

// The pointer is borrowed from the platform and can be null, so callers test it on each use and do
// not keep it.
engine::GamesService* BKAchievementManager::Service() {
    return engine::World::Get().GetPlatform().gamesService.get();
}

// The return value is true on both paths and says nothing about the outcome, which arrives through
// `callback`. With no service the callback runs with false before this method returns, so the
// caller must be ready for it by then.
bool BKAchievementManager::SignIn(AchievmentCallback callback) {
    engine::Log::Error("AchievementManager: Try sign in");
    m_Callback = std::move(callback);
    // Signing in is marked before asking: a service may answer within the call.
    m_LoggingIn = true;
    engine::GamesService* service = Service();
    if (!service) {
        OnAuthCB(false);
        return true;
    }
    const engine::Ref<BKAchievementManager> self(this);
    service->SignIn([self](engine::ServiceResult result) {
        if (BKAchievementManager* manager = self.Get()) manager->OnAuthCB(result == engine::ServiceResult::Success);
    });
    return true;
}

// The flags are set before the callback runs, so a callback that completes a challenge straight
// away already passes the login check. A failed attempt also overwrites the saved setting, with
// false.
void BKAchievementManager::OnAuthCB(bool result) {
    m_LoggingIn = false;
    if (User* user = User::Instance().Get()) user->SetSetting(kSignInKey, result);
    m_Loggedin = result;
    if (result) {
        engine::Log::Error("AchievementManager: Log in success");
        if (engine::GamesService* service = Service()) {
            const engine::Ref<BKAchievementManager> self(this);
            service->LoadAchievements(
                [self](engine::ServiceResult, const std::vector<engine::AchievementProgress>& achievements) {
                    if (BKAchievementManager* manager = self.Get()) manager->OnLoadAC(achievements);
                });
        }
    } else {
        engine::Log::Error("AchievementManager: Log in failed?!?");
    }
    if (m_Callback) {
        // The callback is moved out and the member cleared before the call. If the callback starts
        // another SignIn, the new callback it stores is then not wiped here, and no callback is
        // called twice.
        AchievmentCallback callback = std::move(m_Callback);
        m_Callback = nullptr;
        callback(result);
    }
    DebugLog(fmt::format("Got Login Response: {}", BoolText(result)));
}

// Only the local flags change: the service is not called, and the saved setting and the loaded
// achievements stay as they are.
void BKAchievementManager::SignOut() {
    m_Loggedin = false;
    m_LoggingIn = false;
}

void BKAchievementManager::OnLoadAC(const std::vector<engine::AchievementProgress>& achievements) {
    // Each load replaces the whole list, so pointers handed out earlier by GetIAchievement must
    // not be kept across it.
    m_AchievementList = achievements;
    engine::Log::Error("AchievementManager: got {} achievements ", achievements.size());
    DebugLog(fmt::format("Loaded Achievements: {}", achievements.size()));
}

// Matches the exact name, and the first entry wins among duplicates. The result points into the
// table and is null for an unknown name.
const BKAchievementManager::FAchievement* BKAchievementManager::GetAchievement(std::string_view challenge) const {
    for (const FAchievement& achievement : m_Achievements) {
        if (achievement.m_Name == challenge) return &achievement;
    }
    return nullptr;
}

// Goes from name to table entry to service ID, then searches the loaded progress for that ID. Null
// therefore means either an unknown name or an achievement that the service has not delivered, as
// before sign-in.
const engine::AchievementProgress* BKAchievementManager::GetIAchievement(std::string_view challenge) const {
    const FAchievement* achievement = GetAchievement(challenge);
    if (!achievement) return nullptr;
    for (const engine::AchievementProgress& loaded : m_AchievementList) {
        if (loaded.id == achievement->m_ID) return &loaded;
    }
    return nullptr;
}

const BKAchievementManager::FLeaderboard* BKAchievementManager::GetLeaderboard(std::string_view name) const {
    for (const FLeaderboard& leaderboard : m_Leaderboards) {
        if (leaderboard.m_Name == name) return &leaderboard;
    }
    return nullptr;
}

// Without a service the report is dropped silently. The service's answer is only logged by
// OnUnlockAC; a failed report is not queued or retried.
void BKAchievementManager::Report(const std::string& id, double percent) {
    engine::GamesService* service = Service();
    if (!service) return;
    const engine::Ref<BKAchievementManager> self(this);
    service->ReportProgress(id, percent, [self](engine::ServiceResult result) {
        if (BKAchievementManager* manager = self.Get()) manager->OnUnlockAC(result == engine::ServiceResult::Success);
    });
}

void BKAchievementManager::CompleteChallenge(std::string_view challenge) {
    if (!m_Loggedin || challenge.empty()) {
        engine::Log::Error("AchievementManager: not logged in");
        return;
    }
    DebugLog(challenge);
    const FAchievement* achievement = GetAchievement(challenge);
    if (!achievement) {
        engine::Log::Error("AchievementManager: Cannot find Achievement {}", challenge);
        return;
    }
    // This overload skips the entry's count and reports 100 percent at once; the one below works
    // out partial progress.
    Report(achievement->m_ID, kFullProgress);
}

// Reports `current` as a percentage of m_Count times m_CountScale. With a count of 5 and a scale
// of 10, a `current` of 20 gives 100 / 5 * 20 / 10 = 40 percent. Both table values are divisors,
// so an entry used here needs them to be nonzero.
void BKAchievementManager::CompleteChallenge(std::string_view challenge, int32_t current) {
    if (!m_Loggedin || challenge.empty()) return;
    const FAchievement* achievement = GetAchievement(challenge);
    if (!achievement) {
        engine::Log::Error("Connot find Achievement {}", challenge);
        return;
    }
    // In single precision, as the platform's progress is kept.
    const float progress = (100.0f / static_cast<float>(achievement->m_Count)) * static_cast<float>(current) /
                           static_cast<float>(achievement->m_CountScale);
    Report(achievement->m_ID, progress);
}

void BKAchievementManager::OnUnlockAC(bool result) {
    DebugLog(fmt::format("OnUnlockAC {}", BoolText(result)));
}

void BKAchievementManager::ShowAchievements() {
    if (!m_Loggedin) {
        engine::Log::Error("achimanager: show achi - not logged in");
        return;
    }
    engine::Log::Error("AchievementManager : Show achis");
    if (engine::GamesService* service = Service()) service->ShowAchievements();
}

void BKAchievementManager::ShowLeaderboards() {
    if (!m_Loggedin) {
        engine::Log::Error("AchievementManager: Show leaderboards - Not logged in");
        return;
    }
    engine::Log::Error("AchievementManager: Show leaderboards");
    if (engine::GamesService* service = Service()) service->ShowLeaderboards();
}

void BKAchievementManager::UpdateLeaderboard(std::string_view name, int64_t score) {
    if (m_Loggedin && !GetLeaderboard(name)) {
        engine::Log::Error("AchievementManager: Show leaderboards - error {}", name);
    }
}

// Compares the enum value's reflected name with the table, so an entry's m_Name must be spelled
// exactly like the enumerator. This lookup works without being signed in.
std::optional<std::string> BKAchievementManager::GetLeaderboardId(
    TamNetClient::Rumblerun2::Leaderboard::LeaderboardType type) const {
    const std::string name = engine::EnumToString(type);
    for (const FLeaderboard& leaderboard : m_Leaderboards) {
        if (leaderboard.m_Name == name) return leaderboard.m_ID;
    }
    engine::Log::Error("[Achievement]Could not find leaderboard with friendly name '{}'.", name);
    return std::nullopt;
}

void BKAchievementManager::OnLoadLB(const std::vector<engine::LeaderboardScore>& scoreList) {
    // The scores are stored under the first leaderboard's name; an empty table has no such name,
    // and calling front() on it would be undefined.
    if (m_Leaderboards.empty()) return;
    m_ScoreList.insert_or_assign(m_Leaderboards.front().m_Name, scoreList);
}

// Gives the guest name in three cases: not signed in, no service, or a service that reports an
// empty user name. Callers therefore get a name they can display in each of them.
std::string BKAchievementManager::GetName() const {
    engine::GamesService* service = Service();
    if (!m_Loggedin || !service) return std::string(kGuestName);
    std::string name = service->UserName();
    return name.empty() ? std::string(kGuestName) : name;
}

int32_t BKAchievementManager::playServicesInstallState() const {
    // Only the phone platform has the games services' availability check.
    return static_cast<int32_t>(PlayGamesInstallState::INVALID_PLATFORM);
}

}  // namespace game
