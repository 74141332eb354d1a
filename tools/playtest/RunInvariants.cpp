/*
 * Judges each frame of a run against a set of rules and keeps the first breach as text. Breaches
 * come in two ways: AfterFrame polls the lanes, the travel, the time scale and the balances, while
 * a log listener reports errors as they are logged. Both end in Break, which records the breach
 * or, for a rule set aside, logs a warning. The checks of lanes, travel and time count bad frames
 * in a row and speak up only at a limit, so a short lapse passes. Nothing is judged until Watch
 * turns watching on.
 */
#include "playtest/RunInvariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/settings/Settings.h"
#include "engine/text/Strings.h"
#include "engine/widgets/Panel.h"
#include "playtest/PlayerActions.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "track/builder/TrackBuilder.h"
#include "track/endless/EndlessTrackController.h"
#include "track/node/TrackNode.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefSpline.h"
#include "ui/manager/UI.h"

namespace playtest {

namespace {
/// The panels that explain a slowed or frozen game, by the start of their names: the pause page and the settings
/// page that it opens in its place, the save-me offer (and its gems popup) and the countdown back into the run.
constexpr std::string_view kPanelsThatHoldTime[] = {"PauseInternal", "Settings", "SaveMe", "Resume"};
/// The lines that the game logs at error level in its normal course, by their start: notes of a purchase, of the
/// daily challenges read from the shipped cache and of the visit achievements, none of them a fault.
constexpr std::string_view kNotesAtErrorLevel[] = {"shopbuy ", "Caching Daily Challenges from init from file cache.",
                                                   "Achievement: "};
/// Balances are read this often, in frames: the save is a few hundred keys.
constexpr int kBalanceFrames = 30;
/// The least step forward that counts as moving on, metres.
constexpr float kProgressEpsilon = 1e-4f;

// The limits are in seconds but the counters are in frames; this is the same conversion that
// script waits use, so both measure time alike.
int FramesOf(float seconds) {
    return PlayerActions::FramesFor(seconds);
}

/// The runner's feet on the lanes: the root keeps to the lane while the model rises with jumps and roofs.
glm::vec3 RunnerPosition(const game::VrokController& runner) {
    const engine::Transform* root = runner.m_VrokTransformRoot.Get();
    return root ? root->GetPosition() : runner.GetTransform().GetPosition();
}

/// Where a lane that runs down the street crosses `z`, by halving its span: none when it does not reach `z`.
std::optional<glm::vec3> LaneAt(const game::TrackRefSpline& lane, float z) {
    // Twenty halvings narrow the span to about a millionth of the lane's 0 to 1 range.
    constexpr int kHalvings = 20;
    float low = 0;
    float high = 1;
    const float startZ = lane.InterpolateFast(low).z;
    const float endZ = lane.InterpolateFast(high).z;
    // Only the two ends are compared, which relies on z running one way along the lane.
    if (z < std::min(startZ, endZ) || z > std::max(startZ, endZ)) return std::nullopt;
    const bool forward = endZ >= startZ;
    for (int i = 0; i < kHalvings; ++i) {
        const float middle = (low + high) / 2;
        // Works for lanes laid in either direction. Looking for z 175 on a lane from 100 to 200,
        // the middle is at 150, short of it, so the lower half goes. On a lane from 200 to 100 the
        // middle is also at 150, but that is now past it, so the upper half goes.
        if ((lane.InterpolateFast(middle).z < z) == forward) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return lane.InterpolateFast((low + high) / 2);
}

/// The sideways distance from `point` to the nearest lane of `node`'s piece that runs past it, or infinity.
float SidewaysToLanes(game::TrackNode* node, const glm::vec3& point) {
    // An empty node, or a piece without lanes, gives infinity, which drops out when the caller
    // takes the minimum over the pieces.
    game::TrackBase* piece = node ? node->trackInstance.Get() : nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    if (!piece || !piece->laneSplines) return nearest;
    for (const game::TrackRefSpline* lane : *piece->laneSplines) {
        if (const std::optional<glm::vec3> on = LaneAt(*lane, point.z)) {
            nearest = std::min(nearest, std::abs(on->x - point.x));
        }
    }
    return nearest;
}

bool IsNote(std::string_view text) {
    return std::ranges::any_of(kNotesAtErrorLevel,
                               [text](std::string_view note) { return engine::Strings::StartsWith(text, note); });
}

// Picks balances by key name alone, case included; CheckBalances then passes over those whose
// stored kind is not a whole number.
bool IsBalance(std::string_view key) {
    return engine::Strings::StartsWith(key, "Currency") || engine::Strings::StartsWith(key, "Boost") ||
           key.find("Count") != std::string_view::npos || key.find("Amount") != std::string_view::npos;
}
}  // namespace

// The listener is in place from construction and captures this, so the object must stay where it
// is and the destructor must remove it. The note list excuses errors and asserts only: an
// exception counts whatever its text. A warning logged by Break is below the levels tested, so it
// cannot come back as a breach.
RunInvariants::RunInvariants(engine::World& world) : m_World(world) {
    m_Listener = world.GetLogger().AddListener([this](const engine::LogEntry& entry) {
        if (!m_Watching) return;
        if ((entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Assert) &&
            !IsNote(entry.text)) {
            Break(Rule::Log, "the log holds an error: " + entry.text);
        } else if (entry.level == engine::LogLevel::Exception) {
            Break(Rule::Log, "the log holds an exception: " + entry.text);
        }
    });
}

RunInvariants::~RunInvariants() {
    m_World.GetLogger().RemoveListener(m_Listener);
}

// State is cleared only on the change from off to on. A second start while watching keeps the
// counters, the breach and the old set of ignored rules; stopping leaves the breach to be read.
void RunInvariants::Watch(bool watching, std::span<const Rule> ignored) {
    if (watching && !m_Watching) {
        m_Breach.reset();
        m_OffLaneFrames = m_StillFrames = m_SlowFrames = 0;
        m_LastTravel.reset();
        // Starts at the limit so that the first frame watched already reads the balances.
        m_FramesSinceBalances = kBalanceFrames;
        m_Ignored = m_Warned = 0;
        // One bit for each rule by its place in the enum: ignoring Lanes (0) and Log (4) gives 1 |
        // 16 = 17.
        for (const Rule rule : ignored) m_Ignored |= 1u << static_cast<uint32_t>(rule);
    }
    m_Watching = watching;
}

bool RunInvariants::TakeSetAsideBreach() {
    if (m_Warned == 0) return false;
    m_Warned = 0;
    // Without this a counter already past its limit would report again on the very next frame; now
    // the rule must be broken for its full time once more.
    m_OffLaneFrames = m_StillFrames = m_SlowFrames = 0;
    return true;
}

std::optional<RunInvariants::Rule> RunInvariants::RuleNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kRuleNames); ++i) {
        // The index becomes the rule, so kRuleNames must keep the order of the enum.
        if (kRuleNames[i] == name) return static_cast<Rule>(i);
    }
    return std::nullopt;
}

void RunInvariants::AfterFrame() {
    // After a recorded breach the checks stop. When several rules fail in one frame, the order of
    // the calls below decides which is kept.
    if (!m_Watching || m_Breach) return;
    CheckLanes();
    CheckProgress();
    CheckTimeScale();
    if (++m_FramesSinceBalances >= kBalanceFrames) {
        m_FramesSinceBalances = 0;
        CheckBalances();
    }
}

void RunInvariants::Break(Rule rule, std::string why) {
    if (m_Breach) return;
    const uint32_t bit = 1u << static_cast<uint32_t>(rule);
    if ((m_Ignored & bit) == 0) {
        m_Breach = fmt::format("frame {}: {}", m_World.FrameCount(), why);
        return;
    }
    // The counters stay past their limits while a fault lasts, so without this bit the warning
    // would be logged every frame.
    if ((m_Warned & bit) != 0) return;
    m_Warned |= bit;
    engine::Log::Warning("[Monkey] the rule set aside ({}) is broken at frame {}: {}",
                         kRuleNames[static_cast<size_t>(rule)], m_World.FrameCount(), why);
}

std::optional<float> RunInvariants::OutsideLanes(float width) {
    const game::GameController* controller = game::GameController::Instance().Get();
    const game::VrokController* runner = game::VrokController::Instance().Get();
    const game::EndlessTrackController* track = controller ? controller->endlessController.Get() : nullptr;
    const game::TrackBuilder* builder = track ? track->builder.Get() : nullptr;
    if (!runner || !builder) return std::nullopt;
    const glm::vec3 feet = RunnerPosition(*runner);
    // Pieces overlap where they join, and a lane may begin a little past a piece's start: every piece laid counts.
    float sideways = std::numeric_limits<float>::infinity();
    for (const engine::Ref<game::TrackNode>& node : builder->activeTracks) {
        sideways = std::min(sideways, SidewaysToLanes(node.Get(), feet));
    }
    // No lane runs past the runner's z, so his distance is unknown; CheckLanes treats that as
    // inside.
    if (std::isinf(sideways)) return std::nullopt;
    // With lanes 3 m apart, a runner 1.2 m from the nearest gives -0.3, inside; at 2 m he gives
    // 0.5, which is over kOffLaneMargin.
    return sideways - width / 2;
}

void RunInvariants::CheckLanes() {
    const game::GameController* controller = game::GameController::Instance().Get();
    const game::VrokController* runner = game::VrokController::Instance().Get();
    const bool running = controller && runner && controller->state() == game::GameController::State::Endless;
    // The runner is read only once running has shown that he exists.
    const std::optional<float> outside = running ? OutsideLanes(runner->m_LaneWidth) : std::nullopt;
    if (!outside || *outside <= kOffLaneMargin) {
        m_OffLaneFrames = 0;
        return;
    }
    if (++m_OffLaneFrames < FramesOf(kOffLaneSeconds)) return;
    const glm::vec3 feet = RunnerPosition(*runner);
    Break(Rule::Lanes,
          fmt::format("the runner is {:.1f} m outside the lanes of the piece under him, at x {:.2f} z {:.1f}", *outside,
                      feet.x, feet.z));
}

void RunInvariants::CheckProgress() {
    const game::GameController* controller = game::GameController::Instance().Get();
    const game::VrokController* runner = game::VrokController::Instance().Get();
    const bool live =
        controller && runner && controller->state() == game::GameController::State::Endless && m_World.TimeScale() > 0;
    const std::optional<float> travel = runner ? std::optional(Travel(*runner)) : std::nullopt;
    // Compares with the frame before, not with the farthest point reached, so after a fall back
    // the next step forward counts at once. The first frame has nothing to compare with and counts
    // as still.
    const bool movedOn = travel && m_LastTravel && *travel > *m_LastTravel + kProgressEpsilon;
    // Stored even when the run is not live, so that the comparison is with the previous frame when
    // play resumes.
    m_LastTravel = travel;
    if (!live || !travel || movedOn) {
        m_StillFrames = 0;
        return;
    }
    if (++m_StillFrames < FramesOf(kStillSeconds)) return;
    Break(Rule::Moving,
          fmt::format("the run has not moved on for {} s of live running, at {:.1f} m (the runner's state is {})",
                      kStillSeconds, *travel, engine::EnumToString(runner->VrokState())));
}

float RunInvariants::Travel(const game::VrokController& runner) {
    return RunnerPosition(runner).z;
}

void RunInvariants::CheckTimeScale() {
    if (m_World.TimeScale() >= 1) {
        m_SlowFrames = 0;
        return;
    }
    if (const game::UI* ui = game::UI::Instance().Get()) {
        for (const engine::Panel* panel : ui->GetAllPanels()) {
            if (!panel->GetSceneObject().IsActiveInHierarchy()) continue;
            const std::string& name = panel->GetSceneObject().GetName();
            for (const std::string_view holder : kPanelsThatHoldTime) {
                if (!engine::Strings::StartsWith(name, holder)) continue;
                // A panel that explains the slow time starts the count again, so the full limit
                // runs from the moment it closes.
                m_SlowFrames = 0;
                return;
            }
        }
    }
    if (++m_SlowFrames < FramesOf(kSlowSeconds)) return;
    const game::GameController* controller = game::GameController::Instance().Get();
    Break(Rule::Time,
          fmt::format("the time has run at scale {:.2f} for {} s with no pause page, save-me offer or countdown "
                      "showing (the state is {})",
                      m_World.TimeScale(), kSlowSeconds,
                      controller ? engine::EnumToString(controller->state()) : std::string("None")));
}

void RunInvariants::CheckBalances() {
    engine::Settings& settings = m_World.GetSettings();
    for (const std::string& key : settings.Keys()) {
        if (!IsBalance(key)) continue;
        const std::optional<engine::SettingKind> kind = settings.KindOf(key);
        std::optional<int64_t> value;
        // Each whole-number kind is read by its own getter and widened to 64 bits; any other kind
        // leaves the value empty and is not judged.
        if (kind == engine::SettingKind::Int) {
            if (const std::optional<int32_t> small = settings.GetInt(key)) value = *small;
        } else if (kind == engine::SettingKind::Long) {
            value = settings.GetLong(key);
        }
        if (value && *value < 0) {
            Break(Rule::Balances, fmt::format("the balance {} is {}", key, *value));
            // One negative balance is enough; later keys are not read in this pass.
            return;
        }
    }
}

}  // namespace playtest
