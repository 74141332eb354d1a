#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Json;
class World;
}  // namespace engine

namespace playtest {

class PlayerActions;

/// What only the game knows or does, for the script lines that need it. The game registers one with
/// `PlaytestGame::Register`; without it those lines fail as not available yet. Everything that acts does so as a
/// player would, through `PlayerActions`.
class PlaytestGame {
public:
    virtual ~PlaytestGame() = default;

    /// Once the world exists, before its first frame. `backend` is the --backend address, or empty.
    virtual void Begin(engine::World& world, std::string_view backend) {}

    /// The name of the current game state.
    virtual std::string State() = 0;
    virtual bool IsPanelShowing(std::string_view name) = 0;
    /// The pixel to touch for the visible widget on the object `name`; none, with why in `error`, when there is
    /// no such widget or it is covered.
    virtual std::optional<glm::vec2> TapPoint(std::string_view name, std::string& error) = 0;
    /// Whether the frame that just ran was live running, the frames that the step times cover.
    virtual bool IsLive() = 0;
    /// After every frame that the player's actions run, before anything else looks at it.
    virtual void AfterFrame() {}
    /// From any screen, gets into a run and steers until it has run `metres` further, starting again after a
    /// death. False, with why in `error`, when it cannot.
    virtual bool Autoplay(PlayerActions& player, float metres, std::string& error) = 0;
    /// Random taps on visible buttons, swipes, back keys and focus changes for `seconds`; never confirms quitting.
    /// False, with why in `error`, when the game breaks one of the rules that it watches, but for the rules named
    /// in `ignoring` (a comma-separated list, or empty).
    virtual bool Monkey(PlayerActions& player, float seconds, std::string_view ignoring, std::string& error) = 0;
    /// From any screen, leads back to the main menu as a player would, by the buttons that lead home and the back
    /// key. False, with where it stuck in `error`, when it cannot within `seconds`.
    virtual bool Home(PlayerActions& player, float seconds, std::string& error) = 0;
    /// Fills the game's fields of a report, whose keys are already in place (null until set).
    virtual void Report(engine::Json& report) = 0;

    using Factory = std::function<std::unique_ptr<PlaytestGame>()>;
    /// Registers the game, once, at start-up.
    static void Register(Factory factory);
    /// The registered game, or none.
    static std::unique_ptr<PlaytestGame> Make();
};

}  // namespace playtest
