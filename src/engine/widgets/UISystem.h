#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Callback.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/widgets/PointerFeed.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/WidgetDrawList.h"

namespace engine {

class World;
class SceneObject;
class Panel;
class WidgetRect;
class BoxCollider2D;
class UIRoot;
class Widget;
class WidgetScreenPass;

/// One pointer as the widgets see it: a touch, or the mouse.
struct UITouch {
    int id = 0;
    glm::vec2 pixel{0};        ///< from the window's bottom left
    glm::vec2 position{0};     ///< screen units, origin in the middle
    glm::vec2 delta{0};        ///< units moved by the last event
    glm::vec2 totalDelta{0};   ///< units moved since the press
    Ref<SceneObject> pressed;  ///< the object the press went to
    Ref<SceneObject> current;  ///< the object under the pointer
    bool down = false;
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
    double pressTime = 0;  ///< real seconds
};

/// The widget kit's part of each frame: it routes pointer events to the top collider under the pointer (in the
/// frame's first phase, so it works at any time scale), applies anchors, lets panels build what changed, and
/// gathers the draw list. One per world.
class UISystem final : public WorldSystem, public PointerFeed {
public:
    /// A press that moves further than this many pixels starts a drag.
    static constexpr float kDragThreshold = 8;
    /// A touch that moved further than this many pixels in all no longer clicks when judged by movement.
    static constexpr float kClickThreshold = 40;
    /// Two clicks on one object within this many real seconds make a double click.
    static constexpr double kDoubleClickTime = 0.25;

    explicit UISystem(World& world);
    ~UISystem() override;

    /// The current world's system, made on first use.
    static UISystem& Get();
    static UISystem& Of(World& world);

    // PointerFeed: the input system's touches, mouse, wheel, typed text and window size arrive here each frame.
    void PointerDown(int id, glm::vec2 pixel) override;
    void PointerMove(int id, glm::vec2 pixel) override;
    void PointerUp(int id, glm::vec2 pixel) override;
    void Wheel(glm::vec2 pixel, float delta) override;
    void TypeText(std::string_view text) override;
    void PressKey(EditKey key) override;
    void SetScreenSize(glm::ivec2 pixels) override;
    glm::ivec2 GetScreenPixels() const { return m_ScreenPixels; }

    // What handlers may ask while an event is routed.
    /// The pointer whose event is being handled, or none.
    UITouch* CurrentTouch() { return m_CurrentTouch; }
    /// How many pointers are held down.
    int TouchCount() const;
    /// Where the last routed event hit, in the world (on the hit collider's plane, or the root's).
    glm::vec3 LastWorldPosition() const { return m_LastWorldPosition; }
    /// The object hit by the last routed event, or none.
    Ref<SceneObject> LastHit() const { return m_LastHit; }
    /// The ray through a window pixel: origin and direction in the world.
    std::pair<glm::vec3, glm::vec3> ScreenRay(glm::vec2 pixel) const;
    /// The top collider's object under a window pixel, or none.
    SceneObject* Raycast(glm::vec2 pixel, glm::vec3* worldHit = nullptr) const;
    /// Where a touch can reach a collider: its rectangle in window pixels (from the bottom left) cut to the clip
    /// regions of the panels above it, as x, y, width, height. The window's edges do not cut it, so a caller can
    /// tell what lies beyond them. Zero size when clipping leaves nothing, or the collider is under no root.
    glm::vec4 TouchArea(const BoxCollider2D& collider) const;
    /// What a widget draws, in the same terms: the box around its quads in window pixels cut to the clip regions
    /// above it. Zero size when it draws nothing, or is not visible.
    glm::vec4 DrawnArea(Widget& widget) const;

    /// The object that takes typed text, or none.
    SceneObject* GetSelectedObject() const { return m_Selected.Get(); }
    void SetSelectedObject(SceneObject* object);

    /// True the first time a problem of that key is seen in this world: bad content is logged once.
    bool ReportOnce(const std::string& key);

    /// Replaces how interface sounds (clip path, volume, pitch) are played; by default a source of the widget
    /// system's own plays them, so a game with a sound pool can route them through it instead.
    void SetSoundPlayer(Callback<std::string_view, float, float> player) { m_SoundPlayer = std::move(player); }
    void PlaySound(std::string_view clip, float volume, float pitch);

    /// Hands back the geometry that the hidden widgets and panels under `page` keep (it included), so that a page
    /// out of sight costs no memory until it shows again and builds it anew. For pages that stay hidden a good
    /// while, not for a popup that comes and goes every few seconds: each show allocates again.
    static void ReleaseHiddenGeometry(const SceneObject& page);

    /// The draw list of the last frame.
    const WidgetDrawList& GetDrawList() const { return m_DrawList; }
    /// Lays out and gathers the draw list now, outside a frame (tests and screenshots).
    void BuildDrawList();

    // Registration, by the components themselves.
    void AddPanel(Panel& panel);
    void RemovePanel(Panel& panel);
    void AddCollider(BoxCollider2D& collider);
    void RemoveCollider(BoxCollider2D& collider);
    void AddAnchored(WidgetRect& rect);
    void RemoveAnchored(WidgetRect& rect);
    void AddRoot(UIRoot& root);
    void RemoveRoot(UIRoot& root);
    /// Panels in drawing order.
    const std::vector<Panel*>& Panels();

    void BeforeFrame() override;
    void Render() override;
    /// Before the renderer, which draws the screen pass that this system fills.
    int Order() const override { return 90; }

private:
    struct PendingEvent {
        enum class Kind : uint8_t { Down, Move, Up, Wheel, Text, Key } kind;
        int id = 0;
        glm::vec2 pixel{0};
        float amount = 0;
        EditKey key = EditKey::Submit;
        std::string text;
    };

    void Route(const PendingEvent& event);
    void PullInput();
    void RouteDown(UITouch& touch);
    void RouteMove(UITouch& touch);
    void RouteUp(UITouch& touch);
    void RouteWheel(glm::vec2 pixel, float delta);
    void ScrollListUnder(glm::vec2 pixel, float delta, const SceneObject* hit);
    void RouteKey(const PendingEvent& event);
    UITouch& TouchFor(int id);
    void UpdateTouchPosition(UITouch& touch, glm::vec2 pixel);
    template <class F>
    void Notify(SceneObject* object, F&& call);
    void SortPanels();

    World& m_World;
    glm::ivec2 m_ScreenPixels{1280, 720};
    std::vector<PendingEvent> m_Pending;
    std::vector<PendingEvent> m_Routing;
    std::vector<UITouch> m_Touches;
    UITouch* m_CurrentTouch = nullptr;
    Ref<SceneObject> m_Hovered;
    Ref<SceneObject> m_Selected;
    Ref<SceneObject> m_LastClicked;
    Ref<SceneObject> m_LastHit;
    double m_LastClickTime = -1;
    glm::vec3 m_LastWorldPosition{0};

    std::vector<Panel*> m_Panels;
    bool m_PanelsSorted = true;
    std::vector<BoxCollider2D*> m_Colliders;
    std::vector<WidgetRect*> m_Anchored;
    std::vector<UIRoot*> m_Roots;
    WidgetDrawList m_DrawList;
    std::unique_ptr<WidgetScreenPass> m_ScreenPass;
    std::unordered_set<std::string> m_Reported;
    Callback<std::string_view, float, float> m_SoundPlayer;
    Ref<SceneObject> m_SoundObject;  // holds the default player's source, made on the first sound
};

}  // namespace engine
