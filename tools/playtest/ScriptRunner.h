#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/log/Logger.h"

namespace playtest {

class PlayerActions;
class PlaytestGame;
class ScreenShooter;

/// Runs a playtest script line by line: `wait`, `until state|panel`, `tap`, `swipe`, `doubletap`, `back`, `type`,
/// `focus`, `autoplay`, `monkey`, `home`, `shot` and `report`. Blank lines and lines that start with # are skipped.
class ScriptRunner {
public:
    /// `until` gives up after this much unscaled game time.
    static constexpr float kUntilLimitSeconds = 120;
    /// The longest `wait`, `monkey` or `autoplay` span that a line may ask for, in seconds or metres.
    static constexpr float kLongestSpan = 24 * 60 * 60;

    /// `game` may be null: the lines that need it then fail as not available yet. Reports go to `out`.
    ScriptRunner(PlayerActions& player, PlaytestGame* game, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// The seed of the play, named in front of a failure so that it can be played again.
    void SetSeed(std::optional<uint32_t> seed) { m_Seed = seed; }
    /// Runs every line. At the first that fails it writes one line to `errors`, naming the seed, the line and why,
    /// and returns false.
    bool Run(std::istream& script, std::ostream& errors);
    /// Runs one line; false, with why in `error`, when it fails.
    bool RunLine(std::string_view line, std::string& error);

    /// The report as `report` prints it.
    engine::Json MakeReport();

private:
    using Handler = bool (ScriptRunner::*)(std::string_view arguments, std::string& error);
    struct Command {
        std::string_view name;
        Handler handler;
    };
    static const Command kCommands[];

    bool Wait(std::string_view arguments, std::string& error);
    bool Until(std::string_view arguments, std::string& error);
    bool TapObject(std::string_view arguments, std::string& error);
    bool Swipe(std::string_view arguments, std::string& error);
    bool DoubleTap(std::string_view arguments, std::string& error);
    bool Back(std::string_view arguments, std::string& error);
    bool Type(std::string_view arguments, std::string& error);
    bool Focus(std::string_view arguments, std::string& error);
    bool Autoplay(std::string_view arguments, std::string& error);
    bool Monkey(std::string_view arguments, std::string& error);
    bool Home(std::string_view arguments, std::string& error);
    bool Shot(std::string_view arguments, std::string& error);
    bool Report(std::string_view arguments, std::string& error);

    bool NeedsGame(std::string& error) const;
    static bool NoArguments(std::string_view command, std::string_view arguments, std::string& error);
    static bool ReadSpan(std::string_view command, std::string_view unit, std::string_view text, float& value,
                         std::string& error);

    PlayerActions& m_Player;
    PlaytestGame* m_Game;
    std::ostream& m_Out;
    std::unique_ptr<ScreenShooter> m_Shooter;  // opened at the first shot
    engine::Logger& m_Logger;
    engine::Logger::ListenerId m_Listener = 0;
    int64_t m_Errors = 0;
    int64_t m_Exceptions = 0;
    std::optional<uint32_t> m_Seed;
};

}  // namespace playtest
