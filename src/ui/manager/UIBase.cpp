/*
 * Keeps the registry of panels and named widgets that the screens look up by object name. Init
 * fills it from the scene and hides each panel it registers; after that DisplayPanel is the route
 * that switches a panel, raises the events and keeps the list of active names in step. Lookups
 * give null for an unknown name, so callers check the result. The registration order is shared
 * state too: it decides which panel counts as the top one.
 */
#include "ui/manager/UIBase.h"

#include <algorithm>
#include <climits>

#include "core/scene/Generic.h"
#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventTrigger.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/Tween.h"
#include "ui/manager/UI.h"

namespace game {

namespace {
// An object with this tag stays out of the registry: GetPanel does not find it and Init does not
// hide it.
constexpr std::string_view kIgnorePanelTag = "IgnorePanel";
constexpr std::string_view kManagedPrefix = "Managed";
// Panels that never count as the one on top: the cover, toasts, the purchase tutorial and borrowed window frames.
constexpr std::string_view kNeverOnTop[] = {"Fade", "PurchaseTutorial", "ToastMessage", "TapInstruction"};
constexpr std::string_view kWindowFramePrefix = "Window0";

// Gives null both for a name that was not registered and for an entry whose reference no longer
// yields a widget; callers cannot tell the two apart.
template <class W>
W* Lookup(const std::unordered_map<std::string, engine::Ref<W>, engine::TextHash, std::equal_to<>>& list,
          std::string_view name) {
    auto found = list.find(name);
    return found == list.end() ? nullptr : found->second.Get();
}

// Switches the object off directly, so no event is raised and m_ActivePanelList is not touched.
void DeactivatePanelAbove(engine::Component* sender) {
    if (!sender) return;
    if (auto* panel = sender->GetSceneObject().FindComponentInParent<engine::Panel>(true)) {
        panel->GetSceneObject().SetActive(false);
    }
}
}  // namespace

DESCRIBE(UIBase, engine::Component) {
    METHOD(DisablePanelCallback);
    METHOD(DisableAllPanels);
}

void UIBase::OnCreated() {
    SingletonComponent<UI>::OnCreated();
    Init();
}

// The lists are emptied first and the widget lists replaced below, so a second call rebuilds the
// registry instead of adding to it. Panels are hidden here without raising OnPanelDisabled.
void UIBase::Init() {
    m_PanelList.clear();
    m_PanelOrder.clear();
    m_ActivePanelList.clear();

    std::vector<engine::Panel*> panels;
    FindUnderUIRoot(panels);
    for (engine::Panel* panel : panels) {
        engine::SceneObject& object = panel->GetSceneObject();
        if (object.CompareTag(kIgnorePanelTag)) continue;
        // The first object with a name keeps it. A second object of that name is logged and passed
        // over, so it is neither registered nor hidden here; a second panel component on the same
        // object is skipped silently.
        auto registered = m_PanelList.find(object.GetName());
        if (registered != m_PanelList.end()) {
            engine::Panel* original = registered->second.Get();
            if (original && &original->GetSceneObject() != &object) {
                engine::Log::Error("Duplicate panel:{}\nOriginal - {}\nDuplicate - {}", object.GetName(),
                                   Generic::SceneObjectPath(original->GetSceneObject()),
                                   Generic::SceneObjectPath(object));
            }
            continue;
        }
        m_PanelList.emplace(object.GetName(), engine::Ref<engine::Panel>(panel));
        // The map has no order of its own, so this list supplies the one that GetAllPanels and
        // GetTopPanel depend on.
        m_PanelOrder.push_back(object.GetName());
        object.SetActive(false);
    }

    // The panels are already hidden by now, but the search includes inactive objects, so widgets
    // inside them are still found.
    m_SpriteList = CollectManagedUI<engine::Sprite>();
    m_TextureList = CollectManagedUI<engine::TextureWidget>();
    m_LabelList = CollectManagedUI<engine::Label>();
    m_ButtonList = CollectManagedUI<engine::Button>();
}

// The key is the whole object name, prefix included: "ManagedSprite Fade" is stored and looked up
// as such, while an object named "Background" is left out.
template <class W>
UIBase::ManagedList<W> UIBase::CollectManagedUI() const {
    ManagedList<W> list;
    std::vector<W*> widgets;
    FindUnderUIRoot(widgets);
    for (W* widget : widgets) {
        const engine::SceneObject& object = widget->GetSceneObject();
        if (!object.GetName().starts_with(kManagedPrefix)) continue;
        // try_emplace leaves an existing entry alone, so the first widget in hierarchy order keeps
        // the name.
        auto [entry, added] = list.try_emplace(object.GetName(), engine::Ref<W>(widget));
        if (added) continue;
        W* original = entry->second.Get();
        // Two components of one type on one object are one entry, not a clash.
        if (original && &original->GetSceneObject() != &object) {
            engine::Log::Error("({})Duplicate Name = {}\nOriginal = {}", W::StaticType().Name(),
                               Generic::SceneObjectPath(object), Generic::SceneObjectPath(original->GetSceneObject()));
        }
    }
    return list;
}

bool UIBase::IsPanelActive(std::string_view name) const {
    // Goes by the list, not by whether the object is active.
    return std::ranges::find(m_ActivePanelList, name) != m_ActivePanelList.end();
}

std::vector<engine::Panel*> UIBase::GetAllPanels() const {
    std::vector<engine::Panel*> panels;
    panels.reserve(m_PanelOrder.size());
    for (const std::string& name : m_PanelOrder) {
        // A panel that no longer exists is left out, so the result can be shorter than
        // m_PanelOrder.
        if (engine::Panel* panel = Lookup(m_PanelList, name)) panels.push_back(panel);
    }
    return panels;
}

engine::Panel* UIBase::GetPanel(std::string_view name) {
    return Lookup(m_PanelList, name);
}

engine::Panel* UIBase::DisplayPanel(std::string_view panelName, bool show) {
    engine::Panel* panel = GetPanel(panelName);
    if (!panel) return nullptr;
    // Listeners may show and hide panels themselves, and the name may live in the list that changes.
    const std::string name(panelName);
    // Code run by the switch or by a listener may destroy the panel, so the return value is read
    // back through this reference and not from the raw pointer.
    const engine::Ref<engine::Panel> kept(panel);
    Wispcat::Log(fmt::format("[UI]DisplayPanel {} = {}", name, show ? "True" : "False"));
    panel->GetSceneObject().SetActive(show);
    if (show) {
        // Announcing and listing go together: showing a listed panel again raises nothing and adds
        // no second entry, and without a listener the panel is shown but not listed.
        if (!OnPanelEnabled.IsEmpty() && !IsPanelActive(name)) {
            OnPanelEnabled.Raise(panel);
            m_ActivePanelList.push_back(name);
        }
    } else {
        // Raised even when the name is not listed. The list is searched only afterwards, because a
        // listener may have changed it and an earlier iterator could be invalid.
        if (!OnPanelDisabled.IsEmpty()) OnPanelDisabled.Raise(panel);
        if (auto listed = std::ranges::find(m_ActivePanelList, name); listed != m_ActivePanelList.end()) {
            m_ActivePanelList.erase(listed);
        }
    }
    return kept.Get();
}

void UIBase::DisableAllPanels() {
    // Takes the front entry afresh on each pass, since listeners may add or remove names; a panel
    // they show meanwhile is hidden as well.
    while (!m_ActivePanelList.empty()) {
        // A copy, because DisplayPanel erases the entry and the name may be needed again below.
        const std::string first = m_ActivePanelList.front();
        if (!DisplayPanel(first, false)) {
            // A listed panel that went away can no longer be hidden by name; drop it so the loop ends.
            std::erase(m_ActivePanelList, first);
        }
    }
}

engine::Sprite* UIBase::GetSprite(std::string_view name) {
    return Lookup(m_SpriteList, name);
}

engine::TextureWidget* UIBase::GetTexture(std::string_view name) {
    return Lookup(m_TextureList, name);
}

engine::Label* UIBase::GetLabel(std::string_view name) {
    return Lookup(m_LabelList, name);
}

engine::Button* UIBase::GetButton(std::string_view name) {
    return Lookup(m_ButtonList, name);
}

void UIBase::DisablePanelCallback() {
    // Each sender may be null, which the helper ignores, so one callback serves all three kinds of
    // event.
    DeactivatePanelAbove(engine::Tween::Current());
    DeactivatePanelAbove(engine::Button::Current());
    DeactivatePanelAbove(engine::EventTrigger::Current());
}

// The last match in registration order wins, and depths are not compared with each other. With two
// ordinary panels and then ToastMessage showing, the result is the second ordinary panel; with
// none showing it is null.
engine::Panel* UIBase::GetTopPanel() const {
    engine::Panel* top = nullptr;
    for (engine::Panel* panel : GetAllPanels()) {
        const std::string& name = panel->GetSceneObject().GetName();
        // A panel that is switched on under an inactive parent does not count as showing.
        if (!panel->GetSceneObject().IsActiveInHierarchy() || panel->GetDepth() == INT_MIN) continue;
        if (std::ranges::find(kNeverOnTop, name) != std::end(kNeverOnTop) || name.starts_with(kWindowFramePrefix)) {
            continue;
        }
        top = panel;
    }
    return top;
}

void UIBase::DestroyItemKit(engine::SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    // Detached before it is destroyed, so the old parent no longer has it among its children,
    // whenever the destruction itself takes place.
    object->SetParent({}, true);
    engine::SceneObject::Destroy(engine::Ref<engine::SceneObject>(object));
}

void UIBase::DestroyItemKit(engine::Transform* transform) {
    if (transform) DestroyItemKit(&transform->GetSceneObject());
}

}  // namespace game
