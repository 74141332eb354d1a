/*
 * Collects injected events in a queue and applies them once at the start of each frame, so the
 * static accessors give steady answers until the next. BeginFrame ages the touches, clears what
 * lasts one frame, then replays the events that waited, followed by the new ones. An Apply method
 * that returns false has changed nothing, and its event is kept for the next frame. m_Touches and
 * m_Tracks are parallel, so they must grow and shrink together.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

namespace {

/// Brings the world's input up to date before any hook of the frame runs.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(Input& input) : m_Input(input) {}
    void BeforeFrame() override { m_Input.BeginFrame(); }
    // First of all systems, so that the widgets and everyone after them read this frame's input.
    int Order() const override { return -1000; }

private:
    // The input was handed to the world as a service, so this is a plain reference and must not be
    // used after that service is gone.
    Input& m_Input;
};

[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) -> std::unique_ptr<WorldSystem> {
        // Making the system also creates the input: SetService stores it and returns the reference
        // that the system keeps.
        return std::make_unique<InputSystem>(world.SetService(std::make_unique<Input>(world)));
    });
    return true;
}();

[[noreturn]] void ThrowNoTouch(int index) {
    throw std::out_of_range(fmt::format("no touch has index {}", index));
}

size_t KeyIndex(KeyCode key) {
    return static_cast<size_t>(key);
}

bool IsButton(int button) {
    return button >= 0 && button < Input::kButtonCount;
}

}  // namespace

Input::Input(World& world) : m_World(world) {}

Input& Input::Attach(World& world) {
    // A second InputSystem on the same world would call BeginFrame twice a frame, and the second
    // call would wipe the presses and releases the first had just set.
    if (Input* existing = world.GetService<Input>()) return *existing;
    Input& input = world.SetService(std::make_unique<Input>(world));
    world.AddSystem(std::make_unique<InputSystem>(input));
    return input;
}

Input* Input::Current() {
    World* world = World::Current();
    return world ? world->GetService<Input>() : nullptr;
}

int Input::TouchCount() {
    const Input* input = Current();
    return input ? static_cast<int>(input->m_Touches.size()) : 0;
}

// The reference points into m_Touches, so it must not be kept past the next BeginFrame, which may
// erase or add touches. With no current input every index throws.
const Touch& Input::GetTouch(int index) {
    const Input* input = Current();
    if (!input || index < 0 || index >= static_cast<int>(input->m_Touches.size())) ThrowNoTouch(index);
    return input->m_Touches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    const Input* input = Current();
    return input ? std::span<const Touch>(input->m_Touches) : std::span<const Touch>();
}

bool Input::GetMouseButton(int button) {
    const Input* input = Current();
    // The range test comes before the array access, so an unknown button reads as not held.
    return input && IsButton(button) && input->m_Buttons[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    const Input* input = Current();
    return input && IsButton(button) && input->m_ButtonsDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    const Input* input = Current();
    return input && IsButton(button) && input->m_ButtonsUp[static_cast<size_t>(button)];
}

glm::vec2 Input::MousePosition() {
    const Input* input = Current();
    return input ? input->m_Mouse : glm::vec2(0);
}

glm::vec2 Input::MouseScrollDelta() {
    const Input* input = Current();
    return input ? input->m_Scroll : glm::vec2(0);
}

bool Input::GetKey(KeyCode key) {
    const Input* input = Current();
    // KeyCode::Count and above lie outside the bitset and read as not held.
    return input && key < KeyCode::Count && input->m_Keys[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    const Input* input = Current();
    return input && key < KeyCode::Count && input->m_KeysDown[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    const Input* input = Current();
    return input && key < KeyCode::Count && input->m_KeysUp[KeyIndex(key)];
}

float Input::GetAxis(std::string_view name) {
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    // Opposite keys cancel out: A with the right arrow gives 1 - 1 = 0, while A with the left
    // arrow is still -1.
    const auto pair = [](KeyCode negative, KeyCode negativeToo, KeyCode positive, KeyCode positiveToo) {
        const float minus = GetKey(negative) || GetKey(negativeToo) ? 1.0f : 0.0f;
        const float plus = GetKey(positive) || GetKey(positiveToo) ? 1.0f : 0.0f;
        return plus - minus;
    };
    if (name == "Horizontal") return pair(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D);
    if (name == "Vertical") return pair(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W);
    if (name == "Mouse ScrollWheel") return MouseScrollDelta().y * kScrollAxisPerNotch;
    if (Input* input = Current()) {
        auto& unknown = input->m_UnknownAxes;
        // Remembered per input, so a misspelt name asked for every frame logs one error per world.
        // Without a current input nothing is logged.
        if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) {
            unknown.emplace_back(name);
            Log::Error("there is no input axis \"{}\"", name);
        }
    }
    return 0;
}

glm::vec3 Input::Acceleration() {
    const Input* input = Current();
    return input ? input->m_Acceleration : glm::vec3(0);
}

const std::string& Input::InputString() {
    // Static, so that the returned reference stays valid when there is no input.
    static const std::string kNone;
    const Input* input = Current();
    return input ? input->m_Text : kNone;
}

bool Input::HasFocus() {
    const Input* input = Current();
    // Unlike the other accessors this one answers true when there is no input.
    return !input || input->m_Focused;
}

void Input::InjectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel) {
    if (phase == TouchPhase::Stationary) return;  // standing still is what a touch does between events
    m_Queue.push_back({.kind = EventKind::Touch, .source = source, .phase = phase, .value = {pixel, 0}});
}

void Input::InjectMouseButton(int button, bool down, bool asTouch) {
    // ApplyButton indexes its arrays unchecked and relies on bad buttons being dropped here.
    if (!IsButton(button)) return;
    m_Queue.push_back({.kind = EventKind::MouseButton, .source = button, .down = down, .asTouch = asTouch});
}

void Input::InjectMouseMove(glm::vec2 pixel) {
    m_Queue.push_back({.kind = EventKind::MouseMove, .value = {pixel, 0}});
}

void Input::InjectWheel(glm::vec2 notches) {
    m_Queue.push_back({.kind = EventKind::Wheel, .value = {notches, 0}});
}

void Input::InjectKey(KeyCode key, bool down) {
    // Keeps the bitset indices in ApplyKey within range.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    m_Queue.push_back({.kind = EventKind::Key, .source = static_cast<int64_t>(key), .down = down});
}

void Input::InjectText(std::string_view utf8) {
    if (utf8.empty()) return;
    m_Queue.push_back({.kind = EventKind::Text, .text = std::string(utf8)});
}

void Input::InjectFocus(bool focused) {
    m_Queue.push_back({.kind = EventKind::Focus, .down = focused});
}

void Input::InjectAcceleration(glm::vec3 acceleration) {
    m_Queue.push_back({.kind = EventKind::Acceleration, .value = acceleration});
}

void Input::BeginFrame() {
    // Must run before any event is applied: ApplyTouch takes Stationary to mean that the touch has
    // not changed yet this frame.
    AgeTouches();
    // Only the changes are cleared; what is held carries over from frame to frame.
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_ButtonsDown.fill(false);
    m_ButtonsUp.fill(false);
    m_Scroll = glm::vec2(0);
    m_Text.clear();
    m_ChangedThisFrame = false;

    // Events that waited come first, in their order. A source changes once per frame (moves merge), so a press
    // and its release never fall into one frame; once one event of a source waits, its later ones wait too. A
    // focus change waits for a frame of its own, and everything after it waits with it.
    // The buffers are swapped, never given up, so a frame of input allocates nothing once they have grown.
    m_Applying.clear();
    // Leaves m_Deferred empty, ready to collect the events that must wait again.
    m_Applying.swap(m_Deferred);
    m_Applying.insert(m_Applying.end(), std::make_move_iterator(m_Queue.begin()),
                      std::make_move_iterator(m_Queue.end()));
    m_Queue.clear();
    m_DeferredSources.clear();
    bool barrier = false;
    for (Event& event : m_Applying) {
        const uint64_t key = SourceKey(event.kind, event.source);
        // If a key goes down, up and down between two frames, the first press applies now, the
        // release is refused, and the second press waits because its source is already deferred.
        // The three show in three successive frames.
        if (!barrier && !IsDeferred(key) && Apply(event)) continue;
        // Events deferred ahead of a focus change are replayed before it, so it may wait for more
        // than one frame.
        if (event.kind == EventKind::Focus) barrier = true;
        m_DeferredSources.push_back(key);
        m_Deferred.push_back(std::move(event));
    }
}

void Input::AgeTouches() {
    for (size_t i = 0; i < m_Touches.size();) {
        Touch& touch = m_Touches[i];
        // An ended touch has been visible for one whole frame by now. After the erase i stays put,
        // since the next touch has moved into its place.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_Tracks.erase(m_Tracks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0);
        // Grows for as long as the touch stands still, because changedAt is only set when it
        // changes.
        touch.deltaTime = Now() - m_Tracks[i].changedAt;
        ++i;
    }
}

bool Input::Apply(const Event& event) {
    bool applied = true;
    switch (event.kind) {
        case EventKind::Touch:
            applied = ApplyTouch(event.source, event.phase, glm::vec2(event.value));
            break;
        case EventKind::MouseButton:
            applied = ApplyButton(static_cast<int>(event.source), event.down, event.asTouch);
            break;
        case EventKind::MouseMove:
            applied = ApplyMouseMove(glm::vec2(event.value));
            break;
        case EventKind::Wheel:
            // Wheel, text and acceleration are never refused: turns add up (1 and 2 notches give
            // 3), text is appended, and the last acceleration wins. They can still wait behind a
            // focus change.
            m_Scroll += glm::vec2(event.value);
            break;
        case EventKind::Key:
            applied = ApplyKey(static_cast<KeyCode>(event.source), event.down);
            break;
        case EventKind::Text:
            m_Text += event.text;
            break;
        case EventKind::Focus:
            applied = ApplyFocus(event.down);
            break;
        case EventKind::Acceleration:
            m_Acceleration = event.value;
            break;
    }
    // Set for accepted repeats that changed nothing too; ApplyFocus reads it to find out whether
    // the frame is still untouched.
    if (applied) m_ChangedThisFrame = true;
    return applied;
}

bool Input::ApplyTouch(int64_t source, TouchPhase phase, glm::vec2 pixel) {
    const int index = FindTouch(source);
    const float now = Now();
    if (phase == TouchPhase::Began) {
        if (index >= 0) {
            // A finger already down is not new; one that began or ended this frame begins again in the next.
            const TouchPhase current = m_Touches[static_cast<size_t>(index)].phase;
            return current == TouchPhase::Stationary || current == TouchPhase::Moved;
        }
        Touch touch{.fingerId = FreeFingerId(), .position = pixel, .phase = TouchPhase::Began};
        // If a tap ended at 1.0 s at (100, 100), a touch at 1.3 s at (110, 100) is 0.3 s and 10
        // pixels away and counts as tap 2. At 1.5 s it would count as 1 again.
        const bool again = m_LastTap.count > 0 && now - m_LastTap.endedAt <= kMultiTapSeconds &&
                           glm::distance(pixel, m_LastTap.at) <= kMultiTapPixels;
        touch.tapCount = again ? m_LastTap.count + 1 : 1;
        m_Touches.push_back(touch);
        m_Tracks.push_back({.source = source, .start = pixel, .changedAt = now});
        return true;
    }
    if (index < 0) return true;  // the device lost track of a touch that we never saw begin: nothing to do
    Touch& touch = m_Touches[static_cast<size_t>(index)];
    TouchTrack& track = m_Tracks[static_cast<size_t>(index)];
    if (phase == TouchPhase::Moved) {
        // A touch that began this frame must be seen as Began, so its first move waits; further
        // moves merge.
        if (touch.phase != TouchPhase::Stationary && touch.phase != TouchPhase::Moved) return false;
        if (pixel == touch.position) return true;
    } else if (touch.phase != TouchPhase::Stationary) {
        return false;  // ends in a frame of its own, so the last move is seen
    }
    // Added up, since several moves may merge: from 100 to 104 to 110 gives 4 + 6 = 10. AgeTouches
    // has reset it to zero.
    touch.deltaPosition += pixel - touch.position;
    touch.position = pixel;
    touch.deltaTime = now - track.changedAt;
    touch.phase = phase;
    track.changedAt = now;
    if (phase == TouchPhase::Ended) {
        // Measured from where the touch began, not from its last move. A drag clears the record,
        // so the next touch starts counting at 1.
        const bool tapped = glm::distance(pixel, track.start) <= kMultiTapPixels;
        m_LastTap = tapped ? LastTap{.at = track.start, .endedAt = now, .count = touch.tapCount} : LastTap{};
    }
    return true;
}

bool Input::ApplyKey(KeyCode key, bool down) {
    const size_t index = KeyIndex(key);
    if (m_Keys[index] == down) return true;  // a repeat
    // One change per key and frame; otherwise a quick press and release would leave the key up
    // with nobody having seen it held.
    if (m_KeysDown[index] || m_KeysUp[index]) return false;
    m_Keys[index] = down;
    (down ? m_KeysDown : m_KeysUp)[index] = true;
    return true;
}

bool Input::ApplyButton(int button, bool down, bool asTouch) {
    const auto index = static_cast<size_t>(button);
    if (m_Buttons[index] == down) return true;
    if (m_ButtonsDown[index] || m_ButtonsUp[index]) return false;
    // The touch is asked before the button state is written. If the button were set first and the
    // touch then refused, the retry would look like a repeat and be dropped.
    if (button == kLeftButton && asTouch &&
        !ApplyTouch(kMouseSource, down ? TouchPhase::Began : TouchPhase::Ended, m_Mouse)) {
        return false;
    }
    m_Buttons[index] = down;
    (down ? m_ButtonsDown : m_ButtonsUp)[index] = true;
    return true;
}

bool Input::ApplyMouseMove(glm::vec2 pixel) {
    // m_Mouse moves only once the touch accepts the move, so the two stay at the same spot while
    // the button is held.
    if (FindTouch(kMouseSource) >= 0 && !ApplyTouch(kMouseSource, TouchPhase::Moved, pixel)) return false;
    m_Mouse = pixel;
    return true;
}

bool Input::ApplyFocus(bool focused) {
    if (focused == m_Focused) return true;
    // ReleaseEverything overwrites this frame's releases, so nothing else may have changed before
    // it.
    if (m_ChangedThisFrame) return false;
    m_Focused = focused;
    // The state is settled before the world is told, so focus and pause hooks already find nothing
    // held and HasFocus up to date.
    if (!focused) ReleaseEverything();
    m_World.SendApplicationFocus(focused);
    m_World.SendApplicationPause(!focused);
    return true;
}

void Input::ReleaseEverything() {
    for (size_t i = 0; i < m_Touches.size(); ++i) {
        // The cancelled touches stay visible for this frame; the next AgeTouches removes them.
        m_Touches[i].phase = TouchPhase::Cancelled;
        m_Tracks[i].changedAt = Now();
    }
    // Copied before the reset, so each key that was held reports a release. The device's own
    // release, if it comes later, is then a repeat and has no effect.
    m_KeysUp = m_Keys;
    m_Keys.reset();
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        m_ButtonsUp[i] = m_Buttons[i];
        m_Buttons[i] = false;
    }
    // A tap from before the focus was lost does not count towards a later double tap.
    m_LastTap = {};
}

// The index returned is good for both m_Touches and m_Tracks; -1 means the source has no touch.
int Input::FindTouch(int64_t source) const {
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        if (m_Tracks[i].source == source) return static_cast<int>(i);
    }
    return -1;
}

int Input::FreeFingerId() const {
    // With ids 0 and 2 in use the next touch gets 1. The search ends because the list of touches
    // is finite.
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(m_Touches.begin(), m_Touches.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

float Input::Now() const {
    return m_World.UnscaledNow();
}

uint64_t Input::SourceKey(EventKind kind, int64_t source) {
    // The mouse moves its touch, so its moves and the left button share a source with it.
    if (kind == EventKind::MouseMove || kind == EventKind::MouseButton) kind = EventKind::MouseButton;
    // The kind fills the top byte, so finger 5 and a key numbered 5 stay apart. Moves carry source
    // 0, the left button's number: a press, move and release arriving together therefore keep
    // their order and spread over three frames.
    return (static_cast<uint64_t>(kind) << 56) ^ static_cast<uint64_t>(source);
}

bool Input::IsDeferred(uint64_t key) const {
    return std::find(m_DeferredSources.begin(), m_DeferredSources.end(), key) != m_DeferredSources.end();
}

}  // namespace engine
