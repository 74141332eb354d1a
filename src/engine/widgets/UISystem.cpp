/*
 * Routes pointer, wheel, text and key events to widgets, and builds the list of draw calls that
 * shows them. Input is queued first and routed in BeforeFrame: each pointer event is cast against
 * the registered colliders, and the handlers on the object found are called. Touches keep their
 * state between events, so that presses, drags and clicks can be told apart. Render runs the other
 * half: it updates scales, anchors and panel geometry in that order, then turns the panels'
 * batches into calls from low depth to high. Handlers may destroy objects, so objects are held by
 * Ref across most calls.
 */
#include "engine/widgets/UISystem.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/widgets/BoxCollider2D.h"
#include "engine/widgets/Font.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetBounds.h"
#include "engine/widgets/WidgetScreenPass.h"

namespace engine {

namespace {
// The value is of no use in itself; initialising it runs the lambda, which registers the factory
// that gives a world its UISystem.
[[maybe_unused]] const bool kRegistered = [] {
    WorldSystem::Register([](World& world) { return std::make_unique<UISystem>(world); });
    return true;
}();

// Rays through the screen start this far in front of the root (world units).
constexpr float kRayStart = 1000;

// Appends at the end and ignores an item already listed, so the list keeps the order of
// registration. Raycast relies on that order to settle ties between colliders.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Does nothing for an item that is not listed, and keeps the order of the rest.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    auto found = std::find(list.begin(), list.end(), &item);
    if (found != list.end()) list.erase(found);
}

// Which of two colliders lies on top: the one drawn by the later interface camera, then the higher panel, then
// the higher widget.
std::tuple<int, int, int> DepthOf(const BoxCollider2D& collider, RenderSystem* renderer) {
    const Transform& transform = collider.GetTransform();
    const Panel* panel = Panel::Find(transform);
    // The panel's layer decides, not the collider's own, which counts only where no panel is
    // found.
    const int layer = (panel ? panel->GetSceneObject() : collider.GetSceneObject()).GetLayer();
    const int place = renderer ? renderer->InterfacePlace(layer) : 0;
    int widgetDepth = 0;
    if (const auto* widget = collider.GetSceneObject().FindComponent<Widget>()) {
        widgetDepth = widget->GetDepth();
    } else {
        // A collider without a widget of its own ranks by the highest widget below it. The first
        // child sets the value outright, so depths of -5 and -3 give -3 rather than the initial 0.
        std::vector<Widget*> below;
        collider.GetSceneObject().GetComponentsInChildren(below);
        bool any = false;
        for (const Widget* child : below) {
            widgetDepth = any ? std::max(widgetDepth, child->GetDepth()) : child->GetDepth();
            any = true;
        }
    }
    return {place, panel ? panel->GetDepth() : 0, widgetDepth};
}
}  // namespace

UISystem::UISystem(World& world) : m_World(world) {
    // Room for eight pointers up front, so the vector need not grow for ordinary use.
    m_Touches.reserve(8);
}

UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
    return Of(World::Get());
}

// Creates the system on first request when the world has none, so callers never have to test for
// it.
UISystem& UISystem::Of(World& world) {
    if (auto* system = world.GetSystem<UISystem>()) return *system;
    auto made = std::make_unique<UISystem>(world);
    // Taken before the move below empties the pointer; the object itself stays at its address.
    UISystem& system = *made;
    world.AddSystem(std::move(made));
    return system;
}

// Like the other feeding methods, this only queues. Nothing is hit or notified until BeforeFrame
// routes the queue in the order it was fed.
void UISystem::PointerDown(int id, glm::vec2 pixel) {
    m_Pending.push_back({.kind = PendingEvent::Kind::Down, .id = id, .pixel = pixel});
}

void UISystem::PointerMove(int id, glm::vec2 pixel) {
    m_Pending.push_back({.kind = PendingEvent::Kind::Move, .id = id, .pixel = pixel});
}

void UISystem::PointerUp(int id, glm::vec2 pixel) {
    m_Pending.push_back({.kind = PendingEvent::Kind::Up, .id = id, .pixel = pixel});
}

void UISystem::Wheel(glm::vec2 pixel, float delta) {
    m_Pending.push_back({.kind = PendingEvent::Kind::Wheel, .pixel = pixel, .amount = delta});
}

void UISystem::TypeText(std::string_view text) {
    // The text is copied because the event outlives this call, and the view's buffer may not.
    m_Pending.push_back({.kind = PendingEvent::Kind::Text, .text = std::string(text)});
}

void UISystem::PressKey(EditKey key) {
    m_Pending.push_back({.kind = PendingEvent::Kind::Key, .key = key});
}

void UISystem::SetScreenSize(glm::ivec2 pixels) {
    // At least one pixel each way, as the height is a divisor elsewhere; a size of 0x0 becomes
    // 1x1.
    pixels = glm::max(pixels, glm::ivec2(1));
    // Render calls this every time, so without this exit all widgets would be marked as changed on
    // each frame.
    if (pixels == m_ScreenPixels) return;
    m_ScreenPixels = pixels;
    // Anchors to the screen move, and text is rasterised for the new pixel size.
    for (Panel* panel : m_Panels) {
        for (Widget* widget : panel->Widgets()) widget->MarkAsChanged();
    }
}

int UISystem::TouchCount() const {
    // The list also holds the mouse while it merely hovers, so its size would count too many.
    return static_cast<int>(std::count_if(m_Touches.begin(), m_Touches.end(), [](const UITouch& t) { return t.down; }));
}

// Returns the ray's start and direction. With several roots the first one registered sets the
// plane.
std::pair<glm::vec3, glm::vec3> UISystem::ScreenRay(glm::vec2 pixel) const {
    const UIRoot* root = m_Roots.empty() ? nullptr : m_Roots.front();
    if (!root) {
        // Without a root the screen is taken as centred on the world origin, 2 units high and
        // facing along z. In a 1280x720 window, pixel (640, 720) gives (0, 1).
        const glm::vec2 units =
            (pixel - glm::vec2(m_ScreenPixels) * 0.5f) * UIRoot::kWorldHeight / static_cast<float>(m_ScreenPixels.y);
        return {glm::vec3(units, -kRayStart), glm::vec3(0, 0, 1)};
    }
    const Transform& transform = root->GetTransform();
    const glm::vec3 onPlane = transform.TransformPoint(glm::vec3(root->PixelToUnits(pixel), 0));
    const glm::vec3 forward = transform.Forward();
    return {onPlane - forward * kRayStart, forward};
}

// Finds the topmost collider under the pixel by testing all of them and keeping the greatest
// depth. Each is tested on the plane of its own root, so roots at different places in the world
// can be hit by the same pixel.
SceneObject* UISystem::Raycast(glm::vec2 pixel, glm::vec3* worldHit) const {
    const BoxCollider2D* best = nullptr;
    std::tuple<int, int, int> bestDepth{0, 0, 0};
    RenderSystem* renderer = m_World.GetSystem<RenderSystem>();
    glm::vec3 bestPoint(0);
    for (const BoxCollider2D* collider : m_Colliders) {
        if (!collider->IsActiveAndEnabled()) continue;
        const UIRoot* root = UIRoot::Find(collider->GetTransform());
        glm::vec3 point(0);
        if (root) {
            point = root->GetTransform().TransformPoint(glm::vec3(root->PixelToUnits(pixel), 0));
        } else {
            point = ScreenRay(pixel).first;
            // The fallback ray keeps x and y constant, so moving the point to the collider's depth
            // keeps it on that ray.
            point.z = collider->GetTransform().GetPosition().z;
        }
        if (!collider->Contains(point)) continue;
        // A point that the collider's panel does not show cannot hit it, and whatever lies behind
        // gets its turn.
        if (const Panel* panel = Panel::Find(collider->GetTransform()); panel && !panel->IsVisible(point)) continue;
        const std::tuple<int, int, int> depth = DepthOf(*collider, renderer);
        // Later colliders win ties, as they were enabled later and draw later.
        if (!best || depth >= bestDepth) {
            best = collider;
            bestDepth = depth;
            bestPoint = point;
        }
    }
    // On a miss, going forward by the distance the ray starts back lands on the screen plane
    // again.
    if (worldHit) *worldHit = best ? bestPoint : ScreenRay(pixel).first + ScreenRay(pixel).second * kRayStart;
    return best ? &best->GetSceneObject() : nullptr;
}

namespace {
/// The box around a rectangle of `transform`'s space, in window pixels of `root`.
WidgetBounds PixelBox(const UIRoot& root, const Transform& transform, glm::vec2 low, glm::vec2 high) {
    const Transform& rootTransform = root.GetTransform();
    WidgetBounds bounds;
    // All four corners are needed: under a rotation, the two opposite ones alone could give too
    // small a box.
    for (const glm::vec2 corner : {low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)}) {
        const glm::vec3 units = rootTransform.InverseTransformPoint(transform.TransformPoint(glm::vec3(corner, 0)));
        bounds.Encapsulate(glm::vec3(root.UnitsToPixel(glm::vec2(units)), 0));
    }
    return bounds;
}

/// `area` cut to the clip regions of `panel` and every panel above it, as x, y, width, height.
glm::vec4 ClipToPanels(const UIRoot& root, WidgetBounds area, const Panel* panel) {
    for (; panel; panel = panel->GetParentPanel()) {
        if (!panel->ClipsContent()) continue;
        const glm::vec4 region = panel->GetFinalClipRegion();
        const glm::vec2 centre(region.x, region.y);
        const glm::vec2 extent(region.z * 0.5f, region.w * 0.5f);
        const WidgetBounds clip = PixelBox(root, panel->GetTransform(), centre - extent, centre + extent);
        area.min = glm::max(area.min, clip.min);
        // Holding the maximum at or above the minimum keeps sizes from going negative. An area
        // from 0 to 100 against a clip from 150 to 200 ends as 150 to 150, a width of 0.
        area.max = glm::max(glm::min(area.max, clip.max), area.min);
    }
    return {area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y};
}
}  // namespace

// Measures the collider in window pixels, less what clipping panels hide. The result is all zeros
// when no root lies above it.
glm::vec4 UISystem::TouchArea(const BoxCollider2D& collider) const {
    const UIRoot* root = UIRoot::Find(collider.GetTransform());
    if (!root) return glm::vec4(0);
    // A negative size would swap the low and high corners, hence the absolute value.
    const glm::vec2 half = glm::abs(collider.GetSize()) * 0.5f;
    const WidgetBounds area =
        PixelBox(*root, collider.GetTransform(), collider.GetCenter() - half, collider.GetCenter() + half);
    return ClipToPanels(*root, area, Panel::Find(collider.GetTransform()));
}

// Measures what the widget's geometry covers rather than its nominal rectangle. A widget that is
// hidden, has no vertices or has no root gives all zeros.
glm::vec4 UISystem::DrawnArea(Widget& widget) const {
    const UIRoot* root = UIRoot::Find(widget.GetTransform());
    if (!root || !widget.IsVisible()) return glm::vec4(0);
    WidgetBounds local;
    for (const WidgetVertex& vertex : widget.GetGeometry().Vertices()) local.Encapsulate(vertex.position);
    if (!local.valid) return glm::vec4(0);
    const WidgetBounds area = PixelBox(*root, widget.GetTransform(), glm::vec2(local.min), glm::vec2(local.max));
    return ClipToPanels(*root, area, widget.GetPanel());
}

void UISystem::SetSelectedObject(SceneObject* object) {
    SceneObject* previous = m_Selected.Get();
    if (previous == object) return;
    // Stored before either notice goes out, so a handler that looks at the selection sees the new
    // object.
    m_Selected = Ref<SceneObject>(object);
    if (previous) Notify(previous, [](PointerHandler& handler) { handler.OnPointerSelect(false); });
    if (object) Notify(object, [](PointerHandler& handler) { handler.OnPointerSelect(true); });
}

bool UISystem::ReportOnce(const std::string& key) {
    // The insertion succeeds only for a key not seen before, so just the first call with a given
    // key returns true.
    return m_Reported.insert(key).second;
}

void UISystem::AddPanel(Panel& panel) {
    AddOnce(m_Panels, panel);
    // A panel appended at the end may be out of order; removal keeps the order, so RemovePanel
    // leaves the flag alone.
    m_PanelsSorted = false;
}

void UISystem::RemovePanel(Panel& panel) {
    RemoveFrom(m_Panels, panel);
}

void UISystem::AddCollider(BoxCollider2D& collider) {
    AddOnce(m_Colliders, collider);
}

void UISystem::RemoveCollider(BoxCollider2D& collider) {
    RemoveFrom(m_Colliders, collider);
}

void UISystem::AddAnchored(WidgetRect& rect) {
    AddOnce(m_Anchored, rect);
}

void UISystem::RemoveAnchored(WidgetRect& rect) {
    RemoveFrom(m_Anchored, rect);
}

void UISystem::AddRoot(UIRoot& root) {
    AddOnce(m_Roots, root);
}

void UISystem::RemoveRoot(UIRoot& root) {
    RemoveFrom(m_Roots, root);
}

const std::vector<Panel*>& UISystem::Panels() {
    SortPanels();
    return m_Panels;
}

void UISystem::SortPanels() {
    if (m_PanelsSorted) return;
    // Stable, so panels of equal depth keep their relative order from one sort to the next.
    std::stable_sort(m_Panels.begin(), m_Panels.end(),
                     [](const Panel* a, const Panel* b) { return a->GetDepth() < b->GetDepth(); });
    m_PanelsSorted = true;
}

// Calls every active pointer handler on one object. The handlers are gathered before the first
// call, because a call may change the very component list being walked. A null object is ignored.
template <class F>
void UISystem::Notify(SceneObject* object, F&& call) {
    if (!object) return;
    // A handler may remove components or destroy the object: hold them by Ref.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->GetComponents()) {
        if (dynamic_cast<PointerHandler*>(component.get())) targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        // Checked just before the call, since an earlier handler may have destroyed or disabled
        // this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        // The cast cannot give null here, as only components that passed it were gathered.
        GuardedCall(*component, "pointer event", [&] { call(*dynamic_cast<PointerHandler*>(component)); });
    }
}

// Finds the touch by id or adds one. The reference points into m_Touches, so it lasts only until
// that vector grows or loses an entry.
UITouch& UISystem::TouchFor(int id) {
    for (UITouch& touch : m_Touches) {
        if (touch.id == id) return touch;
    }
    UITouch& touch = m_Touches.emplace_back();
    touch.id = id;
    return touch;
}

void UISystem::UpdateTouchPosition(UITouch& touch, glm::vec2 pixel) {
    const UIRoot* root = m_Roots.empty() ? nullptr : m_Roots.front();
    const float unitsPerPixel = root ? root->GetUnitsPerPixel()
                                     : static_cast<float>(UIRoot::kScreenHeight) / static_cast<float>(m_ScreenPixels.y);
    // The units are those of a 720-unit screen centred on the origin. In a window 1440 pixels
    // high, a move of 10 pixels is 5 units.
    const glm::vec2 position = (pixel - glm::vec2(m_ScreenPixels) * 0.5f) * unitsPerPixel;
    // Has to be taken before the old position is overwritten on the next line.
    touch.delta = position - touch.position;
    touch.position = position;
    touch.pixel = pixel;
}

void UISystem::PlaySound(std::string_view clip, float volume, float pitch) {
    // An installed player replaces the built-in path entirely, so no clip is loaded and no source
    // is made.
    if (m_SoundPlayer) {
        m_SoundPlayer(clip, volume, pitch);
        return;
    }
    std::shared_ptr<AudioClip> sound = m_World.GetResources().Load<AudioClip>(clip);
    if (!sound) return;  // the loader has said what is missing
    if (!m_SoundObject) {
        // Made at the first sound and kept across scene loads, so that changing the scene need not
        // cut a click short.
        m_SoundObject = SceneObject::Create("UI Sounds");
        m_SoundObject->DontDestroyOnLoad();
        m_SoundObject->AddComponent<AudioSource>();
    }
    AudioSource& source = *m_SoundObject->GetComponent<AudioSource>();
    source.SetPitch(pitch);
    source.PlayOneShot(std::move(sound), volume);
}

// Input has read this frame's events already (its system runs first), so a tap answers in the same frame.
void UISystem::PullInput() {
    Input* input = Input::Current();
    // Events fed directly through PointerDown and its kin are still routed without an Input.
    if (!input) return;
    if (const RenderSystem* render = m_World.GetSystem<RenderSystem>()) {
        const glm::ivec2 pixels(render->GetScreenSize());
        // Done before the touches are routed, because turning their pixels into units depends on
        // the window's size.
        if (pixels != m_ScreenPixels) SetScreenSize(pixels);
    }
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                PointerUp(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    const glm::vec2 wheel = Input::MouseScrollDelta();
    if (wheel.y != 0) Wheel(Input::MousePosition(), wheel.y);
    if (!Input::InputString().empty()) TypeText(Input::InputString());
    static constexpr std::pair<KeyCode, EditKey> kEditKeys[] = {
        {KeyCode::Backspace, EditKey::Backspace}, {KeyCode::Delete, EditKey::Delete}, {KeyCode::Left, EditKey::Left},
        {KeyCode::Right, EditKey::Right},         {KeyCode::Home, EditKey::Home},     {KeyCode::End, EditKey::End},
        {KeyCode::Return, EditKey::Submit}};
    // Edit keys are queued only while something is selected. Text is queued regardless, and
    // RouteKey drops it if nobody is there to receive it.
    if (m_Selected) {
        for (auto [key, edit] : kEditKeys) {
            if (Input::GetKeyDown(key)) PressKey(edit);
        }
    }
}

void UISystem::BeforeFrame() {
    PullInput();
    // Events pulled from Input just now and those fed since the last frame share this queue.
    if (m_Pending.empty()) return;
    // Handlers may feed more events; those wait for the next frame.
    m_Routing.swap(m_Pending);
    for (const PendingEvent& event : m_Routing) Route(event);
    // Must be empty before the next swap, or these events would come back as pending and be routed
    // twice.
    m_Routing.clear();
}

void UISystem::Route(const PendingEvent& event) {
    switch (event.kind) {
        case PendingEvent::Kind::Down: {
            UITouch& touch = TouchFor(event.id);
            UpdateTouchPosition(touch, event.pixel);
            // A press starts a new gesture, so the jump from the last known position must not
            // count as movement.
            touch.delta = glm::vec2(0);
            RouteDown(touch);
            break;
        }
        case PendingEvent::Kind::Move: {
            UITouch& touch = TouchFor(event.id);
            UpdateTouchPosition(touch, event.pixel);
            RouteMove(touch);
            break;
        }
        case PendingEvent::Kind::Up: {
            UITouch& touch = TouchFor(event.id);
            UpdateTouchPosition(touch, event.pixel);
            RouteUp(touch);
            break;
        }
        case PendingEvent::Kind::Wheel:
            RouteWheel(event.pixel, event.amount);
            break;
        case PendingEvent::Kind::Text:
        case PendingEvent::Kind::Key:
            RouteKey(event);
            break;
    }
    // The pointer refers into m_Touches, where RouteUp may just have erased the entry; it holds
    // only while an event is being routed.
    m_CurrentTouch = nullptr;
}

// Begins a gesture: the object hit becomes the one that receives the drag and release, wherever
// the pointer goes later.
void UISystem::RouteDown(UITouch& touch) {
    // Held by Ref: a press handler may destroy the object at once.
    const Ref<SceneObject> hit(Raycast(touch.pixel, &m_LastWorldPosition));
    m_LastHit = hit;
    touch.down = true;
    touch.dragStarted = false;
    touch.totalDelta = glm::vec2(0);
    // Reset before the press is announced, so that a choice made by a press handler holds for this
    // gesture and does not leak into the next.
    touch.clickNotification = ClickNotification::Always;
    touch.pressTime = Time::RealtimeSinceStartupAsDouble();
    touch.pressed = hit;
    touch.current = hit;
    m_CurrentTouch = &touch;
    Notify(hit.Get(), [](PointerHandler& handler) { handler.OnPointerPress(true); });
    m_CurrentTouch = &touch;
    // A press on nothing passes null, which clears the selection.
    SetSelectedObject(hit.Get());
}

// With the pointer up, a move only changes the hover; with it down, it feeds the drag of the
// pressed object and leaves the hover as it was.
void UISystem::RouteMove(UITouch& touch) {
    // Held by Ref: a hover-out handler may destroy the object under the pointer.
    const Ref<SceneObject> hit(Raycast(touch.pixel, &m_LastWorldPosition));
    m_LastHit = hit;
    m_CurrentTouch = &touch;
    if (!touch.down) {
        touch.current = hit;
        if (m_Hovered.Get() != hit.Get()) {
            SceneObject* previous = m_Hovered.Get();
            // Updated before the notices, so handlers already find the new state.
            m_Hovered = hit;
            Notify(previous, [](PointerHandler& handler) { handler.OnPointerHover(false); });
            Notify(hit.Get(), [](PointerHandler& handler) { handler.OnPointerHover(true); });
        }
        return;
    }
    // Sums the displacement, not the path: 10 units right and 10 back left add up to 0.
    touch.totalDelta += touch.delta;
    touch.current = hit;
    SceneObject* pressed = touch.pressed.Get();
    // Either the press hit nothing or its object has since been destroyed, so there is nothing to
    // drag.
    if (!pressed) return;
    // Turns units back into window pixels, so the threshold means the same hand movement in any
    // window size. At a height of 1440, 3 units are 6 pixels.
    const float pixelsPerUnit = static_cast<float>(m_ScreenPixels.y) / static_cast<float>(UIRoot::kScreenHeight);
    if (!touch.dragStarted && glm::length(touch.totalDelta) * pixelsPerUnit > kDragThreshold) {
        touch.dragStarted = true;
        Notify(pressed, [](PointerHandler& handler) { handler.OnPointerDragStart(); });
    }
    // The move that crosses the threshold also delivers its own delta; movement before it is not
    // made up for.
    if (touch.dragStarted) {
        const glm::vec2 delta = touch.delta;
        // Read afresh, because the drag-start handler may have destroyed the object.
        Notify(touch.pressed.Get(), [delta](PointerHandler& handler) { handler.OnPointerDrag(delta); });
    }
}

// Ends the gesture in a fixed order: release, drag end, click, double click. The first two go to
// the pressed object even if the pointer has left it; a click needs both ends on the same object.
void UISystem::RouteUp(UITouch& touch) {
    // Held by Ref: release, drag-end and click handlers may destroy either object at once.
    const Ref<SceneObject> hit(Raycast(touch.pixel, &m_LastWorldPosition));
    m_LastHit = hit;
    m_CurrentTouch = &touch;
    touch.totalDelta += touch.delta;
    touch.current = hit;
    touch.down = false;
    const Ref<SceneObject> pressed = touch.pressed;
    Notify(pressed.Get(), [](PointerHandler& handler) { handler.OnPointerPress(false); });
    if (touch.dragStarted) Notify(touch.pressed.Get(), [](PointerHandler& handler) { handler.OnPointerDragEnd(); });
    const float pixels = glm::length(touch.totalDelta) * static_cast<float>(m_ScreenPixels.y) /
                         static_cast<float>(UIRoot::kScreenHeight);
    // Always allows a click even after a long drag, BasedOnDelta only within the threshold, and
    // any other setting gives none.
    const bool clicks = touch.clickNotification == ClickNotification::Always ||
                        (touch.clickNotification == ClickNotification::BasedOnDelta && pixels <= kClickThreshold);
    if (pressed && pressed.Get() == hit.Get() && clicks) {
        const double now = Time::RealtimeSinceStartupAsDouble();
        const bool isDouble = m_LastClicked.Get() == hit.Get() && now - m_LastClickTime <= kDoubleClickTime;
        Notify(hit.Get(), [](PointerHandler& handler) { handler.OnPointerClick(); });
        if (isDouble) {
            Notify(hit.Get(), [](PointerHandler& handler) { handler.OnPointerDoubleClick(); });
            // Forgetting the object makes the next click start a new pair: of four quick clicks,
            // the second and fourth are double, the third is not.
            m_LastClicked.Reset();
        } else {
            m_LastClicked = hit;
            m_LastClickTime = now;
        }
    }
    touch.pressed.Reset();
    touch.dragStarted = false;
    // A lifted touch is forgotten; the mouse stays to hover.
    if (touch.id >= 0) {
        // Copied out because the touch lives in the vector whose entries are shifted by the
        // erasure.
        const int id = touch.id;
        std::erase_if(m_Touches, [id](const UITouch& t) { return t.id == id; });
    }
}

void UISystem::RouteWheel(glm::vec2 pixel, float delta) {
    SceneObject* hit = Raycast(pixel, &m_LastWorldPosition);
    m_LastHit = Ref<SceneObject>(hit);
    // A button in a list takes no wheel: the turn goes up to the list that holds it.
    bool taken = false;
    for (Ref<SceneObject> at(hit); at && !taken; at = Ref<SceneObject>(at->GetParent())) {
        // The handler is called before the flag is tested, so every handler on this object gets
        // the turn even after one has taken it. Only the climb to the parent stops.
        Notify(at.Get(), [delta, &taken](PointerHandler& handler) { taken = handler.OnPointerScroll(delta) || taken; });
    }
    if (!taken) ScrollListUnder(pixel, delta, hit);
}

void UISystem::ScrollListUnder(glm::vec2 pixel, float delta, const SceneObject* hit) {
    // Between a list's items (its padding, a heading that takes no touch) the pointer meets whatever lies behind
    // the list. The turn goes to the topmost list whose clip region holds the pointer, unless what was hit is drawn
    // over it, as a popup's backdrop is.
    RenderSystem* renderer = m_World.GetSystem<RenderSystem>();
    const auto placeOf = [renderer](const Panel& panel) {
        return std::pair(renderer ? renderer->InterfacePlace(panel.GetSceneObject().GetLayer()) : 0, panel.GetDepth());
    };
    std::optional<std::pair<int, int>> cover;
    if (const BoxCollider2D* collider = hit ? hit->FindComponent<BoxCollider2D>() : nullptr) {
        const std::tuple<int, int, int> depth = DepthOf(*collider, renderer);
        // Only camera place and panel depth are compared, as a list has no widget depth to set
        // against the third value.
        cover = std::pair(std::get<0>(depth), std::get<1>(depth));
    }
    std::vector<ScrollView*> views;
    m_World.FindComponents(views);
    ScrollView* best = nullptr;
    std::pair<int, int> bestPlace;
    for (ScrollView* view : views) {
        const Panel* panel = Panel::Find(view->GetTransform());
        const UIRoot* root = UIRoot::Find(view->GetTransform());
        // A list counts only if its panel clips, since the clip region is what says whether the
        // pointer is over it.
        if (!view->IsActiveAndEnabled() || !panel || !panel->ClipsContent() || !root) continue;
        const glm::vec3 point = root->GetTransform().TransformPoint(glm::vec3(root->PixelToUnits(pixel), 0));
        if (!panel->IsVisible(point)) continue;
        const std::pair<int, int> place = placeOf(*panel);
        // Only something strictly above blocks the list. With a cover of (1, 5), a list at (1, 4)
        // is skipped, while one at (1, 5) may still scroll.
        if (cover && *cover > place) continue;
        // On equal places the view found later wins.
        if (!best || place >= bestPlace) {
            best = view;
            bestPlace = place;
        }
    }
    if (best) best->Scroll(delta);
}

void UISystem::RouteKey(const PendingEvent& event) {
    SceneObject* selected = m_Selected.Get();
    // Typing with nothing selected is dropped, not kept for a later selection.
    if (!selected) return;
    if (event.kind == PendingEvent::Kind::Text) {
        const std::string& text = event.text;
        Notify(selected, [&text](PointerHandler& handler) { handler.OnTextInput(text); });
    } else {
        const EditKey key = event.key;
        Notify(selected, [key](PointerHandler& handler) { handler.OnKey(key); });
    }
}

void UISystem::Render() {
    RenderSystem* renderer = m_World.GetSystem<RenderSystem>();
    // The window's size is the renderer's to know when there is one.
    if (renderer) SetScreenSize(glm::ivec2(renderer->GetScreenSize()));
    BuildDrawList();
    // The draw list is complete by now even without a renderer; only its submission is skipped.
    if (!renderer) return;
    if (!m_ScreenPass) m_ScreenPass = std::make_unique<WidgetScreenPass>();
    m_ScreenPass->Submit(m_DrawList, *renderer);
}

// Frees geometry below the page for widgets and panels that are not active, and leaves the active
// ones untouched.
void UISystem::ReleaseHiddenGeometry(const SceneObject& page) {
    std::vector<Widget*> widgets;
    page.GetComponentsInChildren(widgets, true);
    for (Widget* widget : widgets) {
        if (!widget->IsActiveAndEnabled()) widget->ReleaseGeometry();
    }
    std::vector<Panel*> panels;
    page.GetComponentsInChildren(panels, true);
    for (Panel* panel : panels) {
        if (!panel->IsActiveAndEnabled()) panel->ReleaseGeometry();
    }
}

// The order matters: anchors depend on the roots' scales, and geometry on where the anchors have
// put the rectangles. Panels are sorted before they are walked, so calls are added from the lowest
// depth up.
void UISystem::BuildDrawList() {
    for (UIRoot* root : m_Roots) root->UpdateScale();
    // Anchoring may enable or disable rectangles: walk by index.
    for (size_t i = 0; i < m_Anchored.size(); ++i) m_Anchored[i]->UpdateAnchors();
    SortPanels();
    // Remembered so that a change made by the first pass can be told afterwards.
    const uint64_t atlasChanges = Font::AtlasChanges();
    for (size_t i = 0; i < m_Panels.size(); ++i) m_Panels[i]->UpdateGeometry();
    // A font's atlas that grew or was cleared while they were built moved the glyphs of the texts built before:
    // those draw again now, not a frame late.
    if (Font::AtlasChanges() != atlasChanges) {
        // One more pass only; the counter is not tested again.
        for (size_t i = 0; i < m_Panels.size(); ++i) m_Panels[i]->UpdateGeometry();
    }

    m_DrawList.Clear();
    m_DrawList.windowPixels = m_ScreenPixels;
    const UIRoot* mainRoot = m_Roots.empty() ? nullptr : m_Roots.front();
    // Without a root the same rule applies: 720 units high, and as wide as the window's shape
    // makes it.
    m_DrawList.screenSize =
        mainRoot ? mainRoot->GetScreenSize()
                 : glm::vec2(static_cast<float>(UIRoot::kScreenHeight) * static_cast<float>(m_ScreenPixels.x) /
                                 static_cast<float>(m_ScreenPixels.y),
                             static_cast<float>(UIRoot::kScreenHeight));
    for (const Panel* panel : m_Panels) {
        if (panel->Batches().empty()) continue;
        const Transform& transform = panel->GetTransform();
        const UIRoot* root = UIRoot::Find(transform);
        // Goes from the panel's space through the world into the root's, where coordinates are
        // screen units.
        const glm::mat4 toScreen =
            root ? root->GetTransform().GetWorldToLocal() * transform.GetLocalToWorld() : transform.GetLocalToWorld();
        // The clip rectangle is where every clipping panel from this one up overlaps, on the screen.
        bool clipped = false;
        // Holds the least x and y, then the greatest x and y, not a centre and size.
        glm::vec4 clip(0);
        glm::vec2 softness(0);
        for (const Panel* at = panel; at; at = at->GetParentPanel()) {
            if (!at->ClipsContent()) continue;
            const glm::mat4 atToScreen =
                root ? root->GetTransform().GetWorldToLocal() * at->GetTransform().GetLocalToWorld()
                     : at->GetTransform().GetLocalToWorld();
            // The clip is an upright rectangle, so a rotated panel is replaced by the box around
            // its four corners.
            WidgetBounds bounds;
            for (const glm::vec3& corner : at->GetLocalCorners()) {
                bounds.Encapsulate(glm::vec3(atToScreen * glm::vec4(corner, 1)));
            }
            const glm::vec4 rect(bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y);
            if (!clipped) {
                clip = rect;
                // The nearest clipping panel alone sets the softness; those further up only shrink
                // the rectangle. The lengths of the matrix's columns are its scales, so a panel at
                // double scale gets double the softness on screen.
                softness = at->GetClipSoftness() *
                           glm::vec2(glm::length(glm::vec3(atToScreen[0])), glm::length(glm::vec3(atToScreen[1])));
                clipped = true;
            } else {
                // The overlap takes the greater minimum and the lesser maximum: -100 to 100 with
                // -50 to 150 leaves -50 to 100.
                clip = {std::max(clip.x, rect.x), std::max(clip.y, rect.y), std::min(clip.z, rect.z),
                        std::min(clip.w, rect.w)};
            }
        }
        for (const Panel::Batch& batch : panel->Batches()) {
            WidgetDrawCall call;
            call.panel = panel;
            call.image = batch.image;
            // Points into the panel's own vertices instead of copying them, so the call is good
            // only until the panel rebuilds them or goes away.
            call.vertices = panel->Vertices().data() + batch.first;
            call.vertexCount = batch.count;
            call.panelToScreen = toScreen;
            call.clipped = clipped;
            call.clipRect = clip;
            call.clipSoftness = softness;
            call.depth = panel->GetDepth();
            m_DrawList.Add(call);
        }
    }
}

}  // namespace engine
