#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

class World;

/// Where a touch is in its life. Each frame shows at most one change of phase per touch.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger on the screen, or the left mouse button held down.
struct Touch {
    int fingerId = 0;            ///< the lowest id free when it began; stable while it lasts
    glm::vec2 position{0};       ///< pixels from the bottom left of the window
    glm::vec2 deltaPosition{0};  ///< pixels moved since the last frame
    float deltaTime = 0;         ///< unscaled seconds since the touch last changed
    int tapCount = 1;            ///< quick taps at about this spot in a row, this one included
    TouchPhase phase = TouchPhase::Began;
};

/// The player's input for one world: touches, mouse, keys, axes, typed text, the accelerometer and focus.
/// Events are injected as they arrive (by the window's event pump, by playtest, by tests) and take effect at the
/// start of the next frame, so every reader sees the same state for a whole frame. Game code reads it through the
/// static accessors, which answer "nothing held" when the current world has no input.
class Input {
public:
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;
    static constexpr int kMiddleButton = 2;
    static constexpr int kButtonCount = 3;
    /// A touch that begins this soon after the last tap ended, this close to it, counts as a further tap.
    static constexpr float kMultiTapSeconds = 0.4f;
    static constexpr float kMultiTapPixels = 40;
    /// The "Mouse ScrollWheel" axis moves this much per notch of the wheel.
    static constexpr float kScrollAxisPerNotch = 0.1f;

    explicit Input(World& world);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Gives `world` an input and the system that brings it up to date at the start of each frame. Every world
    /// made with its systems has one; others (tests, tools) attach it themselves. Returns the existing one if any.
    static Input& Attach(World& world);
    /// The current world's input, or null.
    static Input* Current();

    // Reading, for game code: each value holds for the whole frame.
    static int TouchCount();
    /// Touches in the order in which they began; std::out_of_range for a bad index.
    static const Touch& GetTouch(int index);
    static std::span<const Touch> Touches();
    /// Held now; went down this frame; came up this frame. `button` is kLeftButton, kRightButton or kMiddleButton.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels from the bottom left of the window.
    static glm::vec2 MousePosition();
    /// Notches the wheel turned this frame; positive y is away from the player.
    static glm::vec2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// "Horizontal" (arrows left and right, A and D), "Vertical" (arrows up and down, W and S): -1, 0 or 1,
    /// unsmoothed. "Mouse ScrollWheel": the wheel's turn this frame. Any other name logs an error once and is 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    /// The device's acceleration in g; zero on a desktop.
    static glm::vec3 Acceleration();
    /// Text typed this frame, in UTF-8.
    static const std::string& InputString();
    static bool HasFocus();

    // Feeding. `source` tells fingers apart as the device numbers them; each gets a small `fingerId` of its own.
    void InjectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel);
    /// The left button also makes a touch at the mouse position, unless the press comes from a touch already.
    void InjectMouseButton(int button, bool down, bool asTouch = true);
    void InjectMouseMove(glm::vec2 pixel);
    void InjectWheel(glm::vec2 notches);
    void InjectKey(KeyCode key, bool down);
    void InjectText(std::string_view utf8);
    /// Losing focus cancels the touches, releases what is held and pauses the application; regaining resumes it.
    void InjectFocus(bool focused);
    void InjectAcceleration(glm::vec3 acceleration);

    /// Applies the events that arrived since the last frame. Called by the input system before any hook runs.
    void BeginFrame();

private:
    enum class EventKind : uint8_t { Touch, MouseButton, MouseMove, Wheel, Key, Text, Focus, Acceleration };
    struct Event {
        EventKind kind;
        int64_t source = 0;  // finger, button or key
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        bool asTouch = true;
        glm::vec3 value{0};
        std::string text;
    };
    struct TouchTrack {
        int64_t source = 0;
        glm::vec2 start{0};
        float changedAt = 0;
    };
    struct LastTap {
        glm::vec2 at{0};
        float endedAt = -1;
        int count = 0;
    };

    /// The left button's touch; fingers come with the device's own numbers, which are never this.
    static constexpr int64_t kMouseSource = INT64_MIN;

    void AgeTouches();
    /// Whether the event was applied; false leaves it for the next frame.
    bool Apply(const Event& event);
    bool ApplyTouch(int64_t source, TouchPhase phase, glm::vec2 pixel);
    bool ApplyKey(KeyCode key, bool down);
    bool ApplyButton(int button, bool down, bool asTouch);
    bool ApplyMouseMove(glm::vec2 pixel);
    bool ApplyFocus(bool focused);
    void ReleaseEverything();
    int FindTouch(int64_t source) const;
    int FreeFingerId() const;
    float Now() const;
    static uint64_t SourceKey(EventKind kind, int64_t source);
    bool IsDeferred(uint64_t key) const;

    World& m_World;
    std::vector<Event> m_Queue;
    std::vector<Event> m_Deferred;
    std::vector<Event> m_Applying;
    std::vector<uint64_t> m_DeferredSources;  // once one event of a source waits, its later ones wait too
    bool m_ChangedThisFrame = false;

    std::vector<Touch> m_Touches;
    std::vector<TouchTrack> m_Tracks;  // parallel to m_Touches
    LastTap m_LastTap;

    std::bitset<static_cast<size_t>(KeyCode::Count)> m_Keys;
    std::bitset<static_cast<size_t>(KeyCode::Count)> m_KeysDown;
    std::bitset<static_cast<size_t>(KeyCode::Count)> m_KeysUp;
    std::array<bool, kButtonCount> m_Buttons{};
    std::array<bool, kButtonCount> m_ButtonsDown{};
    std::array<bool, kButtonCount> m_ButtonsUp{};
    glm::vec2 m_Mouse{0};
    glm::vec2 m_Scroll{0};
    glm::vec3 m_Acceleration{0};
    std::string m_Text;
    bool m_Focused = true;
    std::vector<std::string> m_UnknownAxes;  // logged once each
};

}  // namespace engine
