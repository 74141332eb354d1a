#include "playtest/RumbleRunPlaytest.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Strings.h"
#include "engine/time/Time.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CenterOnClick.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/Widget.h"
#include "playtest/AutoplayBot.h"
#include "playtest/PlayerActions.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "store/shop/PurchaseTutorial.h"
#include "ui/manager/UI.h"

namespace playtest {

namespace {
/// The buttons that would leave the game or wipe progress: the monkey never presses them.
constexpr std::string_view kNeverPressed[] = {"Yes", "QuitButton"};
/// The buttons that lead back into a run, from the menu, from every page at the end of one (the save-me offer is
/// skipped, prizes collected, the top runs tapped away) and from the pause page, whose question to leave the run is
/// answered no. A prize is collected before anything is skipped: the daily word's page is one "Skip" button over
/// the whole window, which does nothing while its prize waits.
constexpr std::string_view kWaysIntoARun[] = {"PlayButton", "Play", "Collect", "Skip",        "Continue",
                                              "Claim",      "Tap",  "No",      "ResumeButton"};
/// Seconds between runs with none of the ways into a run showing before autoplay closes what covers them.
constexpr float kAutoplayStuckSeconds = 3;
/// Autoplay gives up when it has run this slowly on average, metres a second, beyond a start-up allowance.
constexpr float kAutoplaySlowestSpeed = 4;
constexpr float kAutoplayGraceSeconds = 120;
/// Seconds between the monkey's actions.
constexpr float kMonkeyActionSeconds = 0.4f;
/// How often the monkey picks each kind of action, as shares of the whole.
struct MonkeyOdds {
    int tap;
    int swipe;
    int back;
    int focus;
};
constexpr MonkeyOdds kMonkeyOddsOnPages{.tap = 10, .swipe = 6, .back = 2, .focus = 2};
constexpr MonkeyOdds kMonkeyOddsRunning{.tap = 1, .swipe = 45, .back = 1, .focus = 1};
/// The buttons that lead towards the main menu, the first that shows tapped first: a run's pause page leads home,
/// popups and pages close.
constexpr std::string_view kWaysHome[] = {"Home",       "HomeButton", "Close", "CloseButton", "Back",
                                          "BackButton", "Cancel",     "No",    "Ok",          "Okay"};
/// The ways home that only close what covers the way on, for autoplay between runs.
constexpr std::string_view kWaysHomeFromPopups[] = {"Close",  "CloseButton", "Back", "BackButton",
                                                    "Cancel", "No",          "Ok",   "Okay"};
/// A text that must be read at a glance, drawn at less than this share of its size, reads too small: a button's,
/// a tab's, or one in the font of titles, names and figures.
constexpr float kSmallestGlanceText = 0.8f;
/// The font of titles, item names and figures. Labels in the text font hold sentences, which may shrink to fit.
constexpr std::string_view kGlanceFont = "Fonts/Titles.json";
/// Seconds between the steps that lead home, long enough for a panel to finish showing.
constexpr float kHomeStepSeconds = 0.5f;
/// After the monkey's play the way home may take this long, and then a run must move on this far within its time,
/// metres and seconds: the time covers the first run's tutorial intro.
constexpr float kHomeSeconds = 120;
constexpr float kRunMovesMetres = 10;
constexpr float kRunStartSeconds = 60;

game::GameController* Controller() {
    return game::GameController::Instance().Get();
}

game::UI* Manager() {
    return game::UI::Instance().Get();
}

/// The objects of that name under `root` that show, in the order of the hierarchy. "ABOVE/NAME" names one of
/// several alike by an object above it (each shop tile holds a "Buy"; each settings row an "Action").
std::vector<engine::SceneObject*> FindShowing(const engine::Transform& root, std::string_view name) {
    std::vector<engine::Transform*> all;
    root.GetSceneObject().GetComponentsInChildren(all, false);
    const size_t slash = name.rfind('/');
    const std::string_view above = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const auto under = [above](const engine::SceneObject& object) {
        if (above.empty()) return true;
        for (const engine::SceneObject* at = object.GetParent(); at; at = at->GetParent()) {
            if (at->GetName() == above) return true;
        }
        return false;
    };
    std::vector<engine::SceneObject*> showing;
    for (engine::Transform* transform : all) {
        engine::SceneObject& object = transform->GetSceneObject();
        if (transform->GetName() == own && object.IsActiveInHierarchy() && under(object)) showing.push_back(&object);
    }
    return showing;
}

/// The path of names from the scene's root down to `object`.
std::string PathOf(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.GetParent();
    return parent ? PathOf(*parent) + "/" + object.GetName() : object.GetName();
}

/// Pixels two rectangles may share, at each edge, before they count as overlapping: rounding.
constexpr float kOverlapSlack = 2;

/// How far two x, y, width, height rectangles overlap, as width and height; negative where they do not.
glm::vec2 Overlap(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec2 low = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 high = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return high - low;
}
bool Overlaps(const glm::vec4& a, const glm::vec4& b) {
    return glm::all(glm::greaterThan(Overlap(a, b), glm::vec2(kOverlapSlack)));
}
/// Whether `inner` lies wholly inside `outer`.
bool Contains(const glm::vec4& outer, const glm::vec4& inner) {
    return inner.x >= outer.x - kOverlapSlack && inner.y >= outer.y - kOverlapSlack &&
           inner.x + inner.z <= outer.x + outer.z + kOverlapSlack &&
           inner.y + inner.w <= outer.y + outer.w + kOverlapSlack;
}
std::string RectText(const glm::vec4& area) {
    return fmt::format("[{}, {}, {}, {}]", std::lround(area.x), std::lround(area.y), std::lround(area.z),
                       std::lround(area.w));
}
/// A widget's name with its parent's, enough to find it in the content.
std::string ShortPath(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.GetParent();
    return parent ? parent->GetName() + "/" + object.GetName() : object.GetName();
}

/// Logs where the runner died and what it ran into, so that an unfair stretch of track can be found again.
void LogDeath(const game::VrokController& runner, const AutoplayBot& bot) {
    const engine::Collider* collider = runner.DamageCollider().Get();
    const std::string what =
        collider ? fmt::format("{} ({})", PathOf(collider->GetSceneObject()), collider->GetSceneObject().GetTag())
                 : std::string("nothing known");
    engine::Log::Info("[Autoplay] died at {:.0f} m, {:.1f} m/s, on {}; last {}", runner.m_Distance,
                      runner.CurrentVelocity(), what, bot.Sight());
}
}  // namespace

void RumbleRunPlaytest::Install() {
    PlaytestGame::Register([] { return std::make_unique<RumbleRunPlaytest>(); });
}

void RumbleRunPlaytest::Begin(engine::World& world, std::string_view /*backend*/) {
    m_World = &world;
    m_Invariants = std::make_unique<RunInvariants>(world);
    m_MonkeyRandom = engine::Random(static_cast<uint32_t>(world.GetRandom().Range(0, 1 << 30)));
}

void RumbleRunPlaytest::NoteState() {
    const game::GameController* controller = Controller();
    const std::string state = controller ? engine::EnumToString(controller->state()) : std::string("None");
    if (state != m_LastState && state == "Death") ++m_Deaths;
    m_LastState = state;
}

std::string RumbleRunPlaytest::State() {
    NoteState();
    return m_LastState;
}

bool RumbleRunPlaytest::IsPanelShowing(std::string_view name) {
    NoteState();
    game::UI* ui = Manager();
    engine::Panel* panel = ui ? ui->GetPanel(name) : nullptr;
    return panel && panel->GetSceneObject().IsActiveInHierarchy();
}

engine::UIRoot* RumbleRunPlaytest::Root() const {
    game::UI* ui = Manager();
    return ui ? engine::UIRoot::Find(ui->GetTransform()) : nullptr;
}

std::optional<glm::vec2> RumbleRunPlaytest::TouchPoint(const engine::SceneObject& object, std::string& error) const {
    const engine::UIRoot* root = Root();
    const engine::UISystem& ui = engine::UISystem::Of(*m_World);
    const glm::vec2 window(ui.GetScreenPixels());
    const engine::BoxCollider2D* collider = object.FindComponent<engine::BoxCollider2D>();
    if (!collider) {
        const glm::vec3 local = root->GetTransform().InverseTransformPoint(object.GetTransform().GetPosition());
        const glm::vec2 pixel = root->UnitsToPixel(glm::vec2(local));
        if (glm::all(glm::greaterThanEqual(pixel, glm::vec2(0))) && glm::all(glm::lessThan(pixel, window))) {
            return pixel;
        }
        error = "\"" + object.GetName() + "\" lies outside the window";
        return std::nullopt;
    }
    const glm::vec4 area = ui.TouchArea(*collider);
    if (area.z <= 0 || area.w <= 0) {
        error = "\"" + object.GetName() + "\" is clipped out of sight";
        return std::nullopt;
    }
    const glm::vec2 low = glm::max(glm::vec2(area), glm::vec2(0));
    const glm::vec2 high = glm::min(glm::vec2(area) + glm::vec2(area.z, area.w), window);
    if (high.x <= low.x || high.y <= low.y) {
        error = fmt::format("\"{}\" lies outside the window, at {} {} {} {}", object.GetName(), area.x, area.y, area.z,
                            area.w);
        return std::nullopt;
    }
    return (low + high) * 0.5f;
}

bool RumbleRunPlaytest::IsReachable(const engine::SceneObject& object, glm::vec2 pixel) const {
    const engine::SceneObject* hit = engine::UISystem::Of(*m_World).Raycast(pixel);
    return hit && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

std::optional<glm::vec2> RumbleRunPlaytest::TapPoint(std::string_view name, std::string& error) {
    const engine::UIRoot* root = Root();
    if (!root) {
        error = "there is no interface yet";
        return std::nullopt;
    }
    const std::vector<engine::SceneObject*> objects = FindShowing(root->GetTransform(), name);
    if (objects.empty()) {
        error = "no widget \"" + std::string(name) + "\" shows";
        return std::nullopt;
    }
    // Of several that show (a guide's copy over the original), the first that a finger reaches.
    std::string firstError;
    for (const engine::SceneObject* object : objects) {
        const std::optional<glm::vec2> pixel = TouchPoint(*object, error);
        if (pixel && IsReachable(*object, *pixel)) return pixel;
        if (pixel) error = "\"" + std::string(name) + "\" is covered";
        if (firstError.empty()) firstError = error;
    }
    error = firstError;
    return std::nullopt;
}

bool RumbleRunPlaytest::IsLive() {
    const game::GameController* controller = Controller();
    return controller && controller->state() == game::GameController::State::Endless && engine::Time::Scale() > 0;
}

void RumbleRunPlaytest::AfterFrame() {
    if (m_Invariants) m_Invariants->AfterFrame();
}

bool RumbleRunPlaytest::TapFirstOf(PlayerActions& player, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        std::string unused;
        if (const std::optional<glm::vec2> pixel = TapPoint(name, unused)) {
            player.Tap(*pixel);
            return true;
        }
    }
    return false;
}

std::vector<engine::Button*> RumbleRunPlaytest::TappableButtons() const {
    std::vector<engine::Button*> buttons;
    const engine::UIRoot* root = Root();
    if (!root) return buttons;
    root->GetSceneObject().GetComponentsInChildren(buttons, false);
    std::erase_if(buttons, [this](engine::Button* button) {
        if (!button->IsEnabled() || !button->IsButtonEnabled()) return true;
        std::string unused;
        const std::optional<glm::vec2> pixel = TouchPoint(button->GetSceneObject(), unused);
        return !pixel || !IsReachable(button->GetSceneObject(), *pixel);
    });
    return buttons;
}

namespace {
/// Whether a tap on the object does something: a button that is on, a tab that turns its wheel, a text field, or
/// a trigger of a press or a click.
bool AnswersTap(const engine::SceneObject& object) {
    if (const engine::Button* button = object.FindComponent<engine::Button>()) {
        return button->IsEnabled() && button->IsButtonEnabled();
    }
    if (const engine::CenterOnClick* tab = object.FindComponent<engine::CenterOnClick>()) return tab->IsEnabled();
    if (const engine::TextInput* field = object.FindComponent<engine::TextInput>()) return field->IsEnabled();
    if (const engine::EventTrigger* trigger = object.FindComponent<engine::EventTrigger>()) {
        return trigger->IsEnabled() && (!trigger->onClick.empty() || !trigger->onPress.empty());
    }
    return false;
}
}  // namespace

std::vector<engine::SceneObject*> RumbleRunPlaytest::TappableWidgets() const {
    std::vector<engine::SceneObject*> tappable;
    const engine::UIRoot* root = Root();
    if (!root) return tappable;
    std::vector<engine::Transform*> all;
    root->GetSceneObject().GetComponentsInChildren(all, false);
    for (engine::Transform* transform : all) {
        engine::SceneObject& object = transform->GetSceneObject();
        if (!AnswersTap(object)) continue;
        std::string unused;
        const std::optional<glm::vec2> pixel = TouchPoint(object, unused);
        if (pixel && IsReachable(object, *pixel)) tappable.push_back(&object);
    }
    return tappable;
}

bool RumbleRunPlaytest::Autoplay(PlayerActions& player, float metres, std::string& error) {
    AutoplayBot bot;
    float covered = 0;
    // Metres are counted from where the run stands now.
    const game::VrokController* atStart = game::VrokController::Instance().Get();
    float lastDistance = atStart && IsLive() ? atStart->m_Distance : 0;
    const int frameLimit = PlayerActions::FramesFor(kAutoplayGraceSeconds + metres / kAutoplaySlowestSpeed);
    int framesStuck = 0;
    for (int frame = 0; frame < frameLimit; ++frame) {
        const int64_t deaths = m_Deaths;
        NoteState();
        const game::GameController* controller = Controller();
        const game::VrokController* runner = game::VrokController::Instance().Get();
        if (m_Deaths > deaths && runner) LogDeath(*runner, bot);
        if (controller && runner && controller->state() == game::GameController::State::Endless) {
            const float distance = runner->m_Distance;
            // A new run starts its distance again from nothing.
            if (distance >= lastDistance) covered += distance - lastDistance;
            lastDistance = distance;
            if (covered >= metres) return true;
        } else {
            lastDistance = 0;
        }
        using State = game::GameController::State;
        const State state = controller ? controller->state() : State::Null;
        // Between runs a page may be still arriving; in a run the countdown back into it has no button.
        const bool betweenRuns = state != State::Endless && state != State::Intro;
        if (IsLive() && runner) {
            bot.Steer(*runner, player);
            framesStuck = 0;
        } else if (state != State::Intro && !TapFirstOf(player, kWaysIntoARun) && betweenRuns &&
                   ++framesStuck >= PlayerActions::FramesFor(kAutoplayStuckSeconds)) {
            // Between runs with no way on showing: a popup covers it, and closes as the monkey's way home does.
            if (!TapFirstOf(player, kWaysHomeFromPopups) && !TapGuidedStep(player)) player.Back();
            framesStuck = 0;
        }
        player.Step();
    }
    error = fmt::format("autoplay ran {:.0f} m of {:.0f} m before its time ran out", covered, metres);
    return false;
}

bool RumbleRunPlaytest::Monkey(PlayerActions& player, float seconds, std::string_view ignoring, std::string& error) {
    const int actions = std::max(1, static_cast<int>(seconds / kMonkeyActionSeconds));
    std::vector<RunInvariants::Rule> ignored;
    for (const std::string& name : engine::Strings::Split(ignoring, ',')) {
        const std::string trimmed = engine::Strings::Trim(name);
        if (trimmed.empty()) continue;
        const std::optional<RunInvariants::Rule> rule = RunInvariants::RuleNamed(trimmed);
        if (!rule) {
            error = fmt::format("the monkey watches no rule \"{}\"; its rules are {}", trimmed,
                                fmt::join(RunInvariants::kRuleNames, ", "));
            return false;
        }
        ignored.push_back(*rule);
    }
    m_Invariants->Watch(true, ignored);
    // After its play the game must still lead home, and from there into a run that moves.
    bool kept = MonkeyAbout(player, actions, error);
    if (kept) {
        kept = Home(player, kHomeSeconds, error);
        if (!kept) error = "after the monkey's play, " + error;
        kept = kept && Kept("on the way home", error);
    }
    if (kept) kept = StartRunThatMoves(player, error) && Kept("starting a run", error);
    m_Invariants->Watch(false);
    return kept;
}

bool RumbleRunPlaytest::MonkeyAbout(PlayerActions& player, int actions, std::string& error) {
    const int framesBetween = PlayerActions::FramesFor(kMonkeyActionSeconds);
    for (int action = 1; action <= actions; ++action) {
        // In a live run a tap or the back key pauses it: mostly the monkey swipes there, as a runner does, so that
        // runs last until a crash and the pages at their end are met too.
        const MonkeyOdds& odds = IsLive() ? kMonkeyOddsRunning : kMonkeyOddsOnPages;
        const int choice = m_MonkeyRandom.Range(0, odds.tap + odds.swipe + odds.back + odds.focus);
        if (choice < odds.tap) {
            std::vector<engine::Button*> buttons = TappableButtons();
            std::erase_if(buttons, [](engine::Button* button) {
                const std::string& name = button->GetSceneObject().GetName();
                return std::ranges::find(kNeverPressed, name) != std::end(kNeverPressed);
            });
            if (!buttons.empty()) {
                const int index = m_MonkeyRandom.Range(0, static_cast<int>(buttons.size()));
                std::string unused;
                // Tappable buttons all have a point in the window.
                if (const auto point = TouchPoint(buttons[static_cast<size_t>(index)]->GetSceneObject(), unused)) {
                    player.Tap(*point);
                }
            }
        } else if (choice < odds.tap + odds.swipe) {
            player.Swipe(static_cast<SwipeDirection>(m_MonkeyRandom.Range(0, 4)));
        } else if (choice < odds.tap + odds.swipe + odds.back) {
            player.Back();
        } else {
            player.Focus(false);
            player.StepFrames(2);
            player.Focus(true);
        }
        player.StepFrames(framesBetween);
        NoteState();
        if (!Kept(fmt::format("at its step {}", action), error)) return false;
        // A rule set aside has broken: the run is spoilt (a runner off the street never crashes), so the monkey
        // leads home and plays on from there.
        if (m_Invariants->TakeSetAsideBreach() && !Home(player, kHomeSeconds, error)) {
            error =
                fmt::format("the monkey, at its step {}, could not lead home from a rule set aside: {}", action, error);
            return false;
        }
    }
    return true;
}

bool RumbleRunPlaytest::StartRunThatMoves(PlayerActions& player, std::string& error) {
    std::string why;
    const std::optional<glm::vec2> play = TapPoint("PlayButton", why);
    if (!play) {
        error = "after the monkey's play, the main menu cannot start a run: " + why;
        return false;
    }
    player.Tap(*play);
    std::optional<float> from;
    for (int frames = PlayerActions::FramesFor(kRunStartSeconds); frames > 0; --frames) {
        const game::VrokController* runner = game::VrokController::Instance().Get();
        if (runner && IsLive()) {
            const float travel = RunInvariants::Travel(*runner);
            if (!from) from = travel;
            if (travel - *from >= kRunMovesMetres) return true;
        }
        player.Step();
    }
    error = fmt::format("after the monkey's play, Play started no run that moved {} m within {} s (the state is {})",
                        kRunMovesMetres, kRunStartSeconds, State());
    return false;
}

bool RumbleRunPlaytest::Kept(std::string_view step, std::string& error) const {
    const std::optional<std::string>& breach = m_Invariants->Breach();
    if (!breach) return true;
    error = fmt::format("the monkey, {}, saw a rule broken at {}", step, *breach);
    return false;
}

bool RumbleRunPlaytest::TapGuidedStep(PlayerActions& player) {
    const game::PurchaseTutorial* tutorial = game::PurchaseTutorial::Instance().Get();
    const engine::Button* button = tutorial && tutorial->IsTutorialActive() ? tutorial->button.Get() : nullptr;
    if (!button) return false;
    std::string unused;
    const std::optional<glm::vec2> pixel = TouchPoint(button->GetSceneObject(), unused);
    if (!pixel || !IsReachable(button->GetSceneObject(), *pixel)) return false;
    player.Tap(*pixel);
    return true;
}

bool RumbleRunPlaytest::Home(PlayerActions& player, float seconds, std::string& error) {
    const int framesBetween = PlayerActions::FramesFor(kHomeStepSeconds);
    // A question that follows a tap on a way home (leaving the run) is answered yes; any other is answered no.
    bool askedToGoHome = false;
    for (int frames = PlayerActions::FramesFor(seconds); frames > 0; frames -= framesBetween) {
        std::string unused;
        // Home is the main menu with nothing over its Play button.
        if (State() == "MainMenu" && TapPoint("PlayButton", unused)) return true;
        bool tapped = false;
        if (askedToGoHome) {
            if (const std::optional<glm::vec2> yes = TapPoint("Yes", unused)) {
                player.Tap(*yes);
                tapped = true;
            }
        }
        askedToGoHome = false;
        for (const std::string_view name : kWaysHome) {
            if (tapped) break;
            if (const std::optional<glm::vec2> pixel = TapPoint(name, unused)) {
                player.Tap(*pixel);
                tapped = true;
                askedToGoHome = name == "Home" || name == "HomeButton";
            }
        }
        // A guided step of the purchase tutorial blocks the back key and lets only its own button act: the way on
        // is where its hand points.
        if (!tapped) tapped = TapGuidedStep(player);
        // A run pauses on the back key, and its pause page leads home; other pages close on it.
        if (!tapped) player.Back();
        player.StepFrames(framesBetween);
    }
    std::vector<std::string> showing;
    if (const game::UI* ui = Manager()) {
        for (engine::Panel* panel : ui->GetAllPanels()) {
            if (panel->GetSceneObject().IsActiveInHierarchy()) showing.push_back(panel->GetSceneObject().GetName());
        }
    }
    error = fmt::format("the main menu was not reached within {} s (the state is {}; showing {})", seconds, State(),
                        fmt::join(showing, ", "));
    return false;
}

std::vector<std::string> RumbleRunPlaytest::ShrunkTexts(std::span<engine::SceneObject* const> tappable) const {
    const engine::UISystem& ui = engine::UISystem::Of(*m_World);
    const glm::vec4 window(0, 0, glm::vec2(ui.GetScreenPixels()));
    std::vector<std::string> faults;
    // A label is told once: on the innermost widget that holds it, or by itself.
    std::vector<const engine::Label*> told;
    const auto check = [&](const engine::Label& label, const engine::SceneObject* widget) {
        if (!label.IsEnabled() || label.GetText().empty() || std::ranges::count(told, &label) > 0) return;
        const float asked = static_cast<float>(label.GetFontSize());
        if (label.GetPrintedSize() >= kSmallestGlanceText * asked) return;
        const std::string on = widget ? " on " + widget->GetName() : std::string();
        faults.push_back(fmt::format("{}{} draws \"{}\" at {:.0f} of its {:.0f}", ShortPath(label.GetSceneObject()), on,
                                     label.GetText(), label.GetPrintedSize(), asked));
        told.push_back(&label);
    };
    std::vector<engine::Label*> labels;
    // Innermost first, so that a label on a button inside another is told on its own button.
    for (auto widget = tappable.rbegin(); widget != tappable.rend(); ++widget) {
        // A backdrop's labels are the page's, not a button's.
        const engine::BoxCollider2D* collider = (*widget)->FindComponent<engine::BoxCollider2D>();
        if (collider && Contains(ui.TouchArea(*collider), window)) continue;
        labels.clear();
        (*widget)->GetComponentsInChildren(labels, false);
        for (const engine::Label* label : labels) check(*label, *widget);
    }
    const engine::UIRoot* root = Root();
    if (!root) return faults;
    const std::shared_ptr<engine::Font> glance = m_World->GetResources().Load<engine::Font>(kGlanceFont);
    labels.clear();
    root->GetSceneObject().GetComponentsInChildren(labels, false);
    for (const engine::Label* label : labels) {
        if (glance && label->GetFont() == glance) check(*label, nullptr);
    }
    return faults;
}

std::vector<std::string> RumbleRunPlaytest::CoveredButtons(std::span<engine::SceneObject* const> tappable) const {
    struct Drawn {
        engine::Widget* widget;
        size_t order;  // in drawing order: later is on top
        glm::vec4 area;
    };
    engine::UISystem& ui = engine::UISystem::Of(*m_World);
    std::vector<Drawn> drawn;
    for (const engine::Panel* panel : ui.Panels()) {
        for (engine::Widget* widget : panel->Widgets()) {
            const glm::vec4 area = ui.DrawnArea(*widget);
            if (area.z > 0 && area.w > 0) drawn.push_back({widget, drawn.size(), area});
        }
    }
    const glm::vec4 window(0, 0, glm::vec2(ui.GetScreenPixels()));
    std::vector<std::string> faults;
    for (const engine::SceneObject* button : tappable) {
        const engine::Transform& own = button->GetTransform();
        const auto isOwn = [&own](const Drawn& entry) {
            const engine::Transform& at = entry.widget->GetTransform();
            return &at == &own || at.IsChildOf(own);
        };
        // What the button itself draws, and from where in the drawing order; a button that draws nothing is a
        // hit area over other widgets, and has nothing to hide.
        std::optional<glm::vec4> area;
        size_t lowest = drawn.size();
        for (const Drawn& entry : drawn) {
            if (!isOwn(entry)) continue;
            lowest = std::min(lowest, entry.order);
            if (!area) {
                area = entry.area;
                continue;
            }
            const glm::vec2 low = glm::min(glm::vec2(*area), glm::vec2(entry.area));
            const glm::vec2 high = glm::max(glm::vec2(*area) + glm::vec2(area->z, area->w),
                                            glm::vec2(entry.area) + glm::vec2(entry.area.z, entry.area.w));
            area = glm::vec4(low, high - low);
        }
        // A button over the whole window is a backdrop: what is drawn on it is meant to be.
        if (!area || Contains(*area, window)) continue;
        const glm::vec2 centre = glm::vec2(*area) + glm::vec2(area->z, area->w) * 0.5f;
        const std::string& name = button->GetName();
        for (const Drawn& entry : drawn) {
            if (isOwn(entry) || !Overlaps(entry.area, *area)) continue;
            const std::string other = ShortPath(entry.widget->GetSceneObject());
            if (entry.order > lowest) {
                faults.push_back(
                    fmt::format("{} at {} lies under {} at {}", name, RectText(*area), other, RectText(entry.area)));
                continue;
            }
            // Drawn below: a widget that the button stands on (as a close button on a window's corner) is its
            // backdrop, and one that something between them hides is not seen anyway.
            if (Contains(entry.area, glm::vec4(centre, 0, 0))) continue;
            const glm::vec2 low = glm::max(glm::vec2(entry.area), glm::vec2(*area));
            const glm::vec4 shared(low, Overlap(entry.area, *area));
            const bool hidden = std::ranges::any_of(drawn, [&](const Drawn& between) {
                return between.order > entry.order && between.order < lowest && !isOwn(between) &&
                       Contains(between.area, shared);
            });
            if (!hidden) {
                faults.push_back(
                    fmt::format("{} at {} hides part of {} at {}", name, RectText(*area), other, RectText(entry.area)));
            }
        }
    }
    return faults;
}

std::vector<std::string> RumbleRunPlaytest::TextsBeyondTheWindow() const {
    engine::UISystem& ui = engine::UISystem::Of(*m_World);
    const glm::vec4 window(0, 0, glm::vec2(ui.GetScreenPixels()));
    std::vector<std::string> faults;
    for (const engine::Panel* panel : ui.Panels()) {
        for (engine::Widget* widget : panel->Widgets()) {
            const auto* label = dynamic_cast<const engine::Label*>(widget);
            if (!label || label->GetText().empty()) continue;
            // What the glyphs cover, clipped by the panels that hold them, as a scroll view clips its rows.
            const glm::vec4 area = ui.DrawnArea(*widget);
            // A text wholly beyond the window has slid away; one that the edge cuts is misplaced.
            if (area.z <= 0 || area.w <= 0 || Contains(window, area) || !Overlaps(window, area)) continue;
            faults.push_back(fmt::format("{} draws \"{}\" at {}, beyond the window", ShortPath(label->GetSceneObject()),
                                         label->GetText(), RectText(area)));
        }
    }
    return faults;
}

void RumbleRunPlaytest::Report(engine::Json& report) {
    NoteState();
    report.Set("state", m_LastState);
    game::UI* ui = Manager();
    engine::Json panels = engine::Json::MakeArray();
    if (ui) {
        for (engine::Panel* panel : ui->GetAllPanels()) {
            if (panel->GetSceneObject().IsActiveInHierarchy()) panels.Push(panel->GetSceneObject().GetName());
        }
    }
    report.Set("panels", std::move(panels));
    engine::Json buttons = engine::Json::MakeArray();
    engine::Json rects = engine::Json::MakeArray();
    const engine::UISystem& widgets = engine::UISystem::Of(*m_World);
    const std::vector<engine::SceneObject*> tappable = TappableWidgets();
    for (engine::SceneObject* widget : tappable) {
        buttons.Push(widget->GetName());
        // Where a finger reaches it, in whole window pixels from the bottom left; beyond the window too.
        const engine::BoxCollider2D* collider = widget->FindComponent<engine::BoxCollider2D>();
        const glm::vec4 area = collider ? widgets.TouchArea(*collider) : glm::vec4(0);
        engine::Json rect = engine::Json::MakeArray();
        for (int i = 0; i < 4; ++i) rect.Push(static_cast<int64_t>(std::lround(area[i])));
        rects.Push(std::move(rect));
    }
    report.Set("buttons", std::move(buttons));
    report.Set("button_rects", std::move(rects));
    engine::Json covered = engine::Json::MakeArray();
    for (const std::string& fault : CoveredButtons(tappable)) covered.Push(fault);
    report.Set("covered", std::move(covered));
    engine::Json shrunk = engine::Json::MakeArray();
    for (const std::string& fault : ShrunkTexts(tappable)) shrunk.Push(fault);
    report.Set("shrunk", std::move(shrunk));
    engine::Json beyond = engine::Json::MakeArray();
    for (const std::string& fault : TextsBeyondTheWindow()) beyond.Push(fault);
    report.Set("beyond", std::move(beyond));
    engine::Json labels = engine::Json::MakeArray();
    if (const engine::UIRoot* root = Root()) {
        std::vector<engine::Label*> all;
        root->GetSceneObject().GetComponentsInChildren(all, false);
        for (engine::Label* label : all) {
            if (label->IsEnabled() && !label->GetText().empty()) labels.Push(label->GetText());
        }
    }
    report.Set("labels", std::move(labels));
    if (const game::VrokController* player = game::VrokController::Instance().Get()) {
        const engine::Transform* root = player->m_VrokTransformRoot.Get();
        const glm::vec3 position = root ? root->GetPosition() : player->GetTransform().GetPosition();
        engine::Json xyz = engine::Json::MakeArray();
        for (int axis = 0; axis < 3; ++axis) xyz.Push(position[axis]);
        report.Set("position", std::move(xyz));
    }
    if (ui) {
        report.Set("distance", ui->m_Distance);
        report.Set("score", ui->m_Score);
        report.Set("coins", ui->m_Coins);
    }
    report.Set("deaths", m_Deaths);
}

}  // namespace playtest
