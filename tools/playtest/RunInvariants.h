#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/log/Logger.h"

namespace engine {
class World;
}
namespace game {
class VrokController;
}

namespace playtest {

/// What a player would check after every frame, while it watches: that the runner stays on the lanes of the piece
/// under him; that a live run moves on; that the game is not left slowed or frozen with nothing on screen to say
/// why; that no balance goes below zero; and that the log records no error or exception. The first breach is kept,
/// with the frame at which it was seen. A rule may be set aside while a fault that breaks it is known and open: its
/// breach is then logged as a warning, and play goes on.
class RunInvariants {
public:
    enum class Rule { Lanes, Moving, Time, Balances, Log };
    /// The rules by the names that a script gives them.
    static constexpr std::string_view kRuleNames[] = {"lanes", "moving", "time", "balances", "log"};

    /// Seconds of live running in which the runner must have moved on.
    static constexpr float kStillSeconds = 5;
    /// Seconds the time may run slow with no pause page, save-me offer or countdown showing.
    static constexpr float kSlowSeconds = 10;
    /// Seconds the runner may be outside the lanes before it counts: a bounce off a wall comes back at once.
    static constexpr float kOffLaneSeconds = 0.5f;
    /// Metres past halfway to the next lane at which the runner is outside every lane.
    static constexpr float kOffLaneMargin = 0.25f;

    explicit RunInvariants(engine::World& world);
    ~RunInvariants();
    RunInvariants(const RunInvariants&) = delete;
    RunInvariants& operator=(const RunInvariants&) = delete;

    /// Starts watching afresh, with every rule but those `ignored`, or stops; a breach found stays until the next
    /// start.
    void Watch(bool watching, std::span<const Rule> ignored = {});
    /// The rule of that name, or none.
    static std::optional<Rule> RuleNamed(std::string_view name);
    /// Checks the frame that just ran, while watching.
    void AfterFrame();
    /// Whether a rule set aside has broken since the last call; its next breach is logged again.
    bool TakeSetAsideBreach();
    /// The first breach since watching began, with its frame, or none.
    const std::optional<std::string>& Breach() const { return m_Breach; }

    /// How far the runner is outside the lanes of the piece under him, in metres sideways past halfway to the
    /// nearest lane, or none while there is no runner or track; positive is outside. The lane width is `width`.
    static std::optional<float> OutsideLanes(float width);
    /// How far the runner has come down the street, metres: it grows in the tutorial too, whose run counts no
    /// distance, and falls back where a lesson starts again.
    static float Travel(const game::VrokController& runner);

private:
    void Break(Rule rule, std::string why);
    void CheckLanes();
    void CheckProgress();
    void CheckTimeScale();
    void CheckBalances();

    engine::World& m_World;
    engine::Logger::ListenerId m_Listener = 0;
    bool m_Watching = false;
    std::optional<std::string> m_Breach;
    uint32_t m_Ignored = 0;  // a bit for each rule set aside
    uint32_t m_Warned = 0;   // a bit for each rule set aside whose breach has been logged
    int m_OffLaneFrames = 0;
    int m_StillFrames = 0;
    int m_SlowFrames = 0;
    std::optional<float> m_LastTravel;
    int64_t m_FramesSinceBalances = 0;
};

}  // namespace playtest
