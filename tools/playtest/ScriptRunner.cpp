/*
 * Plays a script line by line and stops at the first line that fails. Run reads a line, RunLine
 * finds its first word in kCommands, and the handler gets the rest; a handler that fails returns
 * false with a reason, which Run prints with the line's number. Handlers step and touch the game
 * through m_Player, and ask about its screens and runs through m_Game, which may be null.
 * Meanwhile a log listener counts errors and exceptions for the report.
 */
#include "playtest/ScriptRunner.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/platform/ProcessMemory.h"
#include "engine/platform/SystemFacts.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Strings.h"
#include "playtest/PlayerActions.h"
#include "playtest/PlaytestGame.h"
#include "playtest/ScreenShooter.h"

namespace playtest {

namespace {

/// The keys of the report that the game fills, in the order in which it prints them.
constexpr std::string_view kGameKeys[] = {"state",    "panels",   "buttons", "button_rects", "labels",
                                          "position", "distance", "score",   "coins"};
// Kept apart from kGameKeys because these keys are set after the frame count, later in the report.
constexpr std::string_view kLaterGameKeys[] = {"deaths"};
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
/// Unscaled seconds that `tap` waits for its widget to show uncovered.
constexpr float kTapPatienceSeconds = 2;

/// The step time at fraction `rank` of the frames, or null when none ran.
engine::Json Percentile(const StepTimes& times, double rank) {
    // Null keeps a report without frames apart from one whose frames took no time.
    const std::optional<double> milliseconds = times.Percentile(rank);
    return milliseconds ? engine::Json(*milliseconds) : engine::Json();
}

}  // namespace

// RunLine calls through this table, so a new line needs an entry here and its word in RunLine's
// error text, which lists the words by hand.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"wait", &ScriptRunner::Wait},     {"until", &ScriptRunner::Until},         {"tap", &ScriptRunner::TapObject},
    {"swipe", &ScriptRunner::Swipe},   {"doubletap", &ScriptRunner::DoubleTap}, {"back", &ScriptRunner::Back},
    {"type", &ScriptRunner::Type},     {"focus", &ScriptRunner::Focus},         {"autoplay", &ScriptRunner::Autoplay},
    {"monkey", &ScriptRunner::Monkey}, {"home", &ScriptRunner::Home},           {"shot", &ScriptRunner::Shot},
    {"report", &ScriptRunner::Report},
};

// The counting starts here and covers whatever is logged while the runner lives, not only the
// lines of the script. The logger is kept by reference so that the destructor can take the
// listener off again.
ScriptRunner::ScriptRunner(PlayerActions& player, PlaytestGame* game, std::ostream& out)
    : m_Player(player), m_Game(game), m_Out(out), m_Logger(player.World().GetLogger()) {
    m_Listener = m_Logger.AddListener([this](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Assert) ++m_Errors;
        if (entry.level == engine::LogLevel::Exception) ++m_Exceptions;
    });
}

ScriptRunner::~ScriptRunner() {
    m_Shooter.reset();
    // The listener writes to the counters through this, so it has to go before they do.
    m_Logger.RemoveListener(m_Listener);
}

bool ScriptRunner::Run(std::istream& script, std::ostream& errors) {
    std::string line;
    // Blank lines and notes are counted too, so the number printed matches the line in the script.
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        try {
            if (RunLine(line, error)) continue;
        } catch (const GameStopped& stopped) {
            error = stopped.what();
        }
        errors << "playtest: ";
        if (m_Seed) errors << "seed " << *m_Seed << ", ";
        errors << "line " << number << " (" << engine::Strings::Trim(line) << "): " << error << '\n';
        return false;
    }
    return true;
}

bool ScriptRunner::RunLine(std::string_view line, std::string& error) {
    const std::string text = engine::Strings::Trim(line);
    // Blank lines and those that start with # succeed without running a frame.
    if (text.empty() || text.front() == '#') return true;
    const size_t space = text.find_first_of(" \t");
    // A line of one word has no space, and the substring then takes all of it. For "wait  2.5" the
    // name is "wait" and the arguments, once trimmed, are "2.5".
    const std::string_view name = std::string_view(text).substr(0, space);
    const std::string arguments =
        space == std::string::npos ? std::string() : engine::Strings::Trim(text.substr(space));
    for (const Command& command : kCommands) {
        if (command.name == name) return (this->*command.handler)(arguments, error);
    }
    error =
        "no such line; a line is one of wait, until, tap, swipe, doubletap, back, type, focus, autoplay, "
        "monkey, home, shot, report";
    return false;
}

bool ScriptRunner::Wait(std::string_view arguments, std::string& error) {
    float seconds = 0;
    if (!ReadSpan("wait", "seconds", arguments, seconds, error)) return false;
    m_Player.StepFrames(PlayerActions::FramesFor(seconds));
    return true;
}

bool ScriptRunner::Until(std::string_view arguments, std::string& error) {
    const size_t space = arguments.find_first_of(" \t");
    const std::string_view what = arguments.substr(0, space);
    const std::string name =
        space == std::string_view::npos ? std::string() : engine::Strings::Trim(arguments.substr(space));
    // The name is everything after the first word, so it may hold spaces.
    if ((what != "state" && what != "panel") || name.empty()) {
        error = "until wants \"state NAME\" or \"panel NAME\"";
        return false;
    }
    if (!NeedsGame(error)) return false;
    const bool byState = what == "state";
    const auto reached = [&] { return byState ? m_Game->State() == name : m_Game->IsPanelShowing(name); };
    // The goal is tested before the first step, so one already met costs no frame, and once more
    // after the last step, so one met on the final frame still counts.
    for (int frames = PlayerActions::FramesFor(kUntilLimitSeconds); !reached(); --frames) {
        if (frames == 0) {
            error = fmt::format("not reached within {} s (the state is {})", kUntilLimitSeconds, m_Game->State());
            return false;
        }
        m_Player.Step();
    }
    return true;
}

bool ScriptRunner::TapObject(std::string_view arguments, std::string& error) {
    if (arguments.empty()) {
        error = "tap wants the name of an object";
        return false;
    }
    if (!NeedsGame(error)) return false;
    // As a player does, wait a moment for a screen that is still arriving (a fade, a slide) before giving up.
    for (int frame = 0;; ++frame) {
        // Each failed try may leave its reason in error, and the one there when patience runs out
        // is what the script reports. After a success any old reason is ignored, because Run reads
        // error only on failure.
        const std::optional<glm::vec2> point = m_Game->TapPoint(arguments, error);
        if (point) {
            m_Player.Tap(*point);
            return true;
        }
        if (frame >= PlayerActions::FramesFor(kTapPatienceSeconds)) return false;
        m_Player.Step();
    }
}

bool ScriptRunner::Swipe(std::string_view arguments, std::string& error) {
    constexpr std::pair<std::string_view, SwipeDirection> kDirections[] = {{"left", SwipeDirection::Left},
                                                                           {"right", SwipeDirection::Right},
                                                                           {"up", SwipeDirection::Up},
                                                                           {"down", SwipeDirection::Down}};
    // The whole argument must equal one of the words, so anything after the direction makes the
    // line fail.
    for (const auto& [word, direction] : kDirections) {
        if (arguments != word) continue;
        m_Player.Swipe(direction);
        return true;
    }
    error = "swipe wants left, right, up or down";
    return false;
}

bool ScriptRunner::DoubleTap(std::string_view arguments, std::string& error) {
    if (!NoArguments("doubletap", arguments, error)) return false;
    m_Player.DoubleTap();
    return true;
}

bool ScriptRunner::Back(std::string_view arguments, std::string& error) {
    if (!NoArguments("back", arguments, error)) return false;
    m_Player.Back();
    return true;
}

bool ScriptRunner::Type(std::string_view arguments, std::string& error) {
    if (arguments.empty()) {
        error = "type wants the text to type";
        return false;
    }
    // Spaces within the text are kept, but RunLine has trimmed its ends, so a script cannot type a
    // leading or trailing space.
    m_Player.Type(arguments);
    return true;
}

bool ScriptRunner::Focus(std::string_view arguments, std::string& error) {
    if (arguments != "on" && arguments != "off") {
        error = "focus wants on or off";
        return false;
    }
    m_Player.Focus(arguments == "on");
    return true;
}

bool ScriptRunner::Autoplay(std::string_view arguments, std::string& error) {
    float metres = 0;
    if (!ReadSpan("autoplay", "metres", arguments, metres, error)) return false;
    // The number is read first, so a malformed line is reported as such even when there is no
    // game.
    return NeedsGame(error) && m_Game->Autoplay(m_Player, metres, error);
}

bool ScriptRunner::Monkey(std::string_view arguments, std::string& error) {
    // monkey SECONDS [ignoring RULE,RULE...]
    const size_t space = arguments.find_first_of(" \t");
    const std::string rest =
        space == std::string_view::npos ? std::string() : engine::Strings::Trim(arguments.substr(space));
    // For "60 ignoring lanes,log" the rest is "ignoring lanes,log" and the rules are "lanes,log".
    // The rules are handed to the game as text; nothing here checks their names.
    const size_t restSpace = rest.find_first_of(" \t");
    const std::string ignoring =
        restSpace == std::string::npos ? std::string() : engine::Strings::Trim(rest.substr(restSpace));
    // Nothing after the seconds is fine; another word there, or "ignoring" with no rules, is
    // refused before any frame runs.
    if (!rest.empty() && (rest.substr(0, restSpace) != "ignoring" || ignoring.empty())) {
        error = "monkey wants seconds, then nothing or \"ignoring\" and the names of rules";
        return false;
    }
    float seconds = 0;
    if (!ReadSpan("monkey", "seconds", arguments.substr(0, space), seconds, error)) return false;
    return NeedsGame(error) && m_Game->Monkey(m_Player, seconds, ignoring, error);
}

bool ScriptRunner::Home(std::string_view arguments, std::string& error) {
    // The chain stops at the first failure, so error holds the reason of that step and the game is
    // not asked when it is missing.
    return NoArguments("home", arguments, error) && NeedsGame(error) &&
           m_Game->Home(m_Player, kUntilLimitSeconds, error);
}

bool ScriptRunner::Shot(std::string_view arguments, std::string& error) {
    // The size test refuses a bare ".png", which has the ending but no name.
    if (!engine::Strings::EndsWith(arguments, ".png") || arguments.size() == 4) {
        error = "shot wants the name of a .png file";
        return false;
    }
    // Made at the first shot, with the screen size of that moment, and kept so that later shots
    // reuse its window.
    if (!m_Shooter) m_Shooter = std::make_unique<ScreenShooter>(glm::ivec2(m_Player.ScreenSize()));
    return m_Shooter->Shoot(m_Player, std::string(arguments), error);
}

bool ScriptRunner::Report(std::string_view arguments, std::string& error) {
    if (!NoArguments("report", arguments, error)) return false;
    // Flushed at once, so that a program reading the output gets the report while the script is
    // still running.
    m_Out << MakeReport().Dump() << '\n' << std::flush;
    return true;
}

// Builds the report in printing order, and sets a figure that has nothing to measure to null. The
// error and exception counts run from the runner's construction and are not reset here.
engine::Json ScriptRunner::MakeReport() {
    engine::World& world = m_Player.World();
    // Taken once, so that the step times, allocations and drawing figures below describe the same
    // frames.
    StepStats stats = m_Player.TakeStats();
    const int64_t liveFrames = stats.stepMilliseconds.Count();

    engine::Json report = engine::Json::MakeObject();
    // Nulls hold the places of the game's keys, so the report has the same keys when there is no
    // game to fill them.
    for (std::string_view key : kGameKeys) report.Set(key, nullptr);
    report.Set("time_scale", world.TimeScale());
    engine::Json window = engine::Json::MakeArray();
    window.Push(static_cast<int64_t>(m_Player.ScreenSize().x));
    window.Push(static_cast<int64_t>(m_Player.ScreenSize().y));
    report.Set("window", std::move(window));
    // Rounds to a tenth: 812.34 becomes 8123.4, then 8123, then 812.3.
    report.Set("rss_mib", std::round(engine::SystemFacts::ResidentMiB() * 10) / 10);
    report.Set("heap_mib",
               std::round(static_cast<double>(engine::ProcessMemory::HeapInUseBytes()) / kBytesPerMiB * 10) / 10);
    report.Set("live_objects", static_cast<int64_t>(world.LiveReferents()));
    report.Set("frames", world.FrameCount());
    for (std::string_view key : kLaterGameKeys) report.Set(key, nullptr);
    report.Set("exceptions", m_Exceptions);
    report.Set("errors", m_Errors);
    report.Set("step_ms_p50", Percentile(stats.stepMilliseconds, 0.5));
    report.Set("step_ms_p999", Percentile(stats.stepMilliseconds, 0.999));
    report.Set("step_ms_max", Percentile(stats.stepMilliseconds, 1));
    // In a playtest window a step also draws and shows its frame: its times are the window's frame times.
    const auto* render = world.GetSystem<engine::RenderSystem>();
    const bool windowed = render && render->HasGraphics();
    report.Set("frame_ms_p50", windowed ? Percentile(stats.stepMilliseconds, 0.5) : engine::Json());
    report.Set("frame_ms_p99", windowed ? Percentile(stats.stepMilliseconds, 0.99) : engine::Json());
    report.Set("rss_peak_mib", std::round(engine::SystemFacts::PeakResidentMiB() * 10) / 10);
    // An average over the frames stepped, so 1200 allocations in 600 frames give 2; with no frames
    // it is null rather than a division by zero.
    report.Set("allocations_per_frame",
               liveFrames > 0 ? engine::Json(static_cast<double>(stats.allocations) / static_cast<double>(liveFrames))
                              : engine::Json());
    const bool drew = liveFrames > 0 && world.GetSystem<engine::RenderSystem>();
    report.Set("draw_calls_max", drew ? engine::Json(stats.drawCallsMax) : engine::Json());
    report.Set("triangles_max", drew ? engine::Json(stats.trianglesMax) : engine::Json());
    // Last, so that the game's values replace the nulls set above.
    if (m_Game) m_Game->Report(report);
    return report;
}

// Handlers call this before they touch m_Game, since a runner may be built without one.
bool ScriptRunner::NeedsGame(std::string& error) const {
    if (m_Game) return true;
    error = "this line needs the game's playtest hooks, which are not available yet";
    return false;
}

bool ScriptRunner::NoArguments(std::string_view command, std::string_view arguments, std::string& error) {
    if (arguments.empty()) return true;
    error = fmt::format("{} takes nothing after it", command);
    return false;
}

bool ScriptRunner::ReadSpan(std::string_view command, std::string_view unit, std::string_view text, float& value,
                            std::string& error) {
    const std::optional<float> parsed = engine::Strings::ParseFloat(text);
    // Both ends are allowed: 0 and kLongestSpan themselves pass.
    if (!parsed || *parsed < 0 || *parsed > kLongestSpan) {
        error = fmt::format("{} wants {} from 0 to {}, not \"{}\"", command, unit, kLongestSpan, text);
        return false;
    }
    // Written only on success, so a refused text leaves the caller's value as it was.
    value = *parsed;
    return true;
}

}  // namespace playtest
