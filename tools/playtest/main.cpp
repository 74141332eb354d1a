// playtest: the real game without a window, driven by a script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#include "backend/session/NetworkInitialiser.h"

#include "engine/scene/World.h"
#include "engine/settings/InstanceLock.h"
#include "engine/settings/Settings.h"
#include "engine/time/FixedWallClock.h"
#include "engine/time/SteppedRealClock.h"
#include "engine/time/SystemWallClock.h"
#include "engine/window/ContentFolder.h"
#include "playtest/PlayerActions.h"
#include "playtest/PlaytestGame.h"
#include "playtest/PlaytestOptions.h"
#include "playtest/PlaytestWindow.h"
#include "playtest/RumbleRunPlaytest.h"
#include "playtest/ScriptRunner.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& why) {
    std::fprintf(stderr, "playtest: %s\n", why.c_str());
    return 1;
}

/// A fresh folder for a save that lives as long as this object.
class TemporaryFolder {
public:
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string. On
    // failure m_Path stays empty, which the caller must check.
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "playtest-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TemporaryFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        if (!m_Path.empty()) fs::remove_all(m_Path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
};

// Plays the script against a world that already has its scene loaded, and returns whether every
// line passed. The runner keeps a reference to the player and a pointer to the game, so both are
// declared before it and outlive it. All three are gone by the time the caller sends the quit.
bool RunScript(engine::World& world, engine::SteppedRealClock& clock, const playtest::PlaytestOptions& options) {
    if (!options.backend.empty()) game::Network::NetworkInitialiser::UseBackendAddress(options.backend);
    std::unique_ptr<playtest::PlaytestGame> game = playtest::PlaytestGame::Make();
    // Without a game the script still runs, and only the lines that need one fail.
    if (game) game->Begin(world, options.backend);
    playtest::PlayerActions player(world, clock, glm::vec2(options.size), game.get());
    playtest::ScriptRunner runner(player, game.get(), std::cout);
    runner.SetSeed(options.seed);
    if (options.script == "-") return runner.Run(std::cin, std::cerr);
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "playtest: cannot read the script " << options.script << '\n';
        return false;
    }
    return runner.Run(script, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    playtest::RumbleRunPlaytest::Install();
    const auto line = playtest::PlaytestCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // No options means there is nothing to play: the parser has left a text to print and the exit
    // code to end with.
    if (!line.options) {
        std::fputs(line.text.c_str(), line.textIsError ? stderr : stdout);
        if (line.textIsError) std::fputc('\n', stderr);
        return line.exitCode;
    }
    const playtest::PlaytestOptions& options = *line.options;

    std::string error;
    const auto content = engine::ContentFolder::Locate({}, engine::ContentFolder::ExecutablePath(), error);
    if (!content) return Fail(error + "; bake it with `make`");
    const auto scenes = engine::ContentFolder::ReadSceneList(*content, error);
    if (!scenes) return Fail(error);

    // Declared ahead of the lock and the world, so the folder is removed after both are gone, on
    // the early returns too. It stays null when the options name a save folder, which is therefore
    // never deleted.
    std::unique_ptr<TemporaryFolder> temporary;
    fs::path saveFolder = options.saveFolder;
    if (saveFolder.empty()) {
        temporary = std::make_unique<TemporaryFolder>();
        if (temporary->Path().empty()) return Fail("cannot make a temporary folder for the save");
        saveFolder = temporary->Path();
    }
    // Held before the world is built on the folder, so a folder that cannot be locked ends the run
    // here.
    auto lock = std::make_unique<engine::InstanceLock>(saveFolder);
    if (!lock->IsHeld()) return Fail(lock->Error());

    engine::WorldOptions worldOptions;
    auto clock = std::make_unique<engine::SteppedRealClock>();
    // Taken before the move below: moving the unique_ptr hands over ownership but leaves the clock
    // at the same address, so RunScript can still step the clock that the world reads.
    engine::SteppedRealClock& stepped = *clock;
    worldOptions.realClock = std::move(clock);
    engine::SystemWallClock machine;
    // Read once, so that the start and the zone offset are worked out for the same moment.
    const int64_t now = machine.UtcTicks();
    if (const std::optional<int64_t> start = options.WallClockStart(now)) {
        // --date is in UTC; a seeded clock without one keeps the machine's zone.
        const int64_t zone = options.dateTicks ? 0 : machine.UtcOffsetTicks(now);
        worldOptions.wallClock = std::make_unique<engine::FixedWallClock>(*start, stepped, zone);
    }
    if (options.seed) worldOptions.seed = *options.seed;
    worldOptions.contentFolder = content->string();
    worldOptions.saveFolder = saveFolder.string();
    worldOptions.logToStandardError = true;
    // The window goes after the world, so that what the world drew with can be freed while the context exists.
    std::unique_ptr<playtest::PlaytestWindow> window;
    if (options.window) {
        window = playtest::PlaytestWindow::Open(options.size, error);
        if (!window) return Fail(error);
    }
    bool passed = false;
    {
        // The inner block ends the world before the window and the temporary folder, which were
        // declared outside it.
        engine::World world(std::move(worldOptions));
        // From here the settings own the lock, so it is no longer released by this function's own
        // variable.
        world.GetSettings().KeepLock(std::move(lock));
        // An empty optional does not equal 0, so this runs only for an explicit seed of 0. It
        // comes before the scene loads, so that loading already draws from the seeded sequence.
        if (options.seed == 0u) world.GetRandom().InitState(0);  // the world's option takes 0 for "from the clock"
        world.SetSceneList(*scenes);
        world.LoadScene(0);
        if (window && !window->Show(world, error)) return Fail(error);
        // The result is kept rather than returned at once, so a failed script still goes through
        // the quit and the commit.
        passed = RunScript(world, stepped, options);
        // The quit goes first, so that settings changed in response to it are included in the
        // commit.
        world.SendApplicationQuit();
        world.GetSettings().Commit();
    }
    return passed ? 0 : 1;
}
