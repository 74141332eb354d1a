#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "playtest/PlaytestGame.h"
#include "playtest/RunInvariants.h"

namespace engine {
class Button;
class SceneObject;
class UIRoot;
}  // namespace engine

namespace playtest {

/// What playtest asks of Rumble Run: its state, screens and run, read from the game's managers.
class RumbleRunPlaytest final : public PlaytestGame {
public:
    /// Registers this game with playtest.
    static void Install();

    void Begin(engine::World& world, std::string_view backend) override;
    std::string State() override;
    bool IsPanelShowing(std::string_view name) override;
    std::optional<glm::vec2> TapPoint(std::string_view name, std::string& error) override;
    bool IsLive() override;
    void AfterFrame() override;
    bool Autoplay(PlayerActions& player, float metres, std::string& error) override;
    bool Monkey(PlayerActions& player, float seconds, std::string_view ignoring, std::string& error) override;
    bool Home(PlayerActions& player, float seconds, std::string& error) override;
    void Report(engine::Json& report) override;

private:
    /// Counts a death when the game enters its death state; the state is polled after every frame that reads it.
    void NoteState();
    /// The UI root, or none before the game scene.
    engine::UIRoot* Root() const;
    /// Where a finger touches the object: the middle of the part of its collider that shows inside the window
    /// (its position when it has no collider). None, with why in `error`, when no part of it shows there.
    std::optional<glm::vec2> TouchPoint(const engine::SceneObject& object, std::string& error) const;
    /// Whether a touch at `pixel` reaches the object (or its children).
    bool IsReachable(const engine::SceneObject& object, glm::vec2 pixel) const;
    /// The buttons that a touch can reach now.
    std::vector<engine::Button*> TappableButtons() const;
    /// Everything that a touch can reach now and that answers it: buttons, tabs, text fields.
    std::vector<engine::SceneObject*> TappableWidgets() const;
    /// What hides the tappable widgets' drawing, a line each: a widget drawn over part of one, or one that it is
    /// drawn over in part (a widget wholly behind it is its backdrop).
    std::vector<std::string> CoveredButtons(std::span<engine::SceneObject* const> tappable) const;
    /// The texts read at a glance that their labels shrink below four fifths of their size to fit, a line each:
    /// those on the tappable widgets and those in the font of titles, names and figures. A word too long for its
    /// button, tab or counter, which the player would have to squint at.
    std::vector<std::string> ShrunkTexts(std::span<engine::SceneObject* const> tappable) const;
    /// The texts that the window's edges cut, a line each: a word the player never reads whole.
    std::vector<std::string> TextsBeyondTheWindow() const;
    /// Taps the first of `names` that shows uncovered; false when none does.
    bool TapFirstOf(PlayerActions& player, std::span<const std::string_view> names);
    /// The monkey's random actions, `actions` of them, failing at the first breach of the invariants.
    bool MonkeyAbout(PlayerActions& player, int actions, std::string& error);
    /// Taps the button that a guided step of the purchase tutorial points at; false when none shows.
    bool TapGuidedStep(PlayerActions& player);
    /// From the main menu, taps Play and waits for a run that moves on.
    bool StartRunThatMoves(PlayerActions& player, std::string& error);
    /// Fails, with the breach and the monkey's step in `error`, once an invariant has broken.
    bool Kept(std::string_view step, std::string& error) const;

    engine::World* m_World = nullptr;
    std::unique_ptr<RunInvariants> m_Invariants;
    std::string m_LastState;
    int64_t m_Deaths = 0;
    engine::Random m_MonkeyRandom{1};
};

}  // namespace playtest
