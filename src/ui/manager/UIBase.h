#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/TextHash.h"

namespace engine {
class Panel;
class Sprite;
class TextureWidget;
class Label;
class Button;
}  // namespace engine

namespace game {

class UI;

/// The panel registry of the UI manager. When the manager is created it registers every widget-kit panel under
/// the UI root's parent by object name and hides it, and indexes the widgets whose names begin with "Managed".
/// Screens show and hide their panels through `DisplayPanel`, which tells listeners of both changes.
class UIBase : public SingletonComponent<UI> {
    DESCRIBED(UIBase);

public:
    /// Raised with a panel as `DisplayPanel` shows or hides it.
    using PanelChanged = engine::Event<engine::Panel*>;

    /// Registers the manager, then builds the registry.
    void OnCreated() override;
    /// Builds the registry: every registered panel is hidden afterwards.
    void Init();

    /// Whether the panel has been announced as shown and not hidden since.
    bool IsPanelActive(std::string_view name) const;
    /// All registered panels, in registration order.
    std::vector<engine::Panel*> GetAllPanels() const;
    /// The registered panel of that name, or none.
    virtual engine::Panel* GetPanel(std::string_view name);
    /// Shows or hides a registered panel and tells the listeners; none when the name is not registered.
    virtual engine::Panel* DisplayPanel(std::string_view panelName, bool show);
    /// The names of the panels shown and not hidden since, oldest first.
    std::vector<std::string>& GetActivePanels() { return m_ActivePanelList; }
    /// Hides the listed panels, oldest first.
    void DisableAllPanels();

    virtual engine::Sprite* GetSprite(std::string_view name);
    virtual engine::TextureWidget* GetTexture(std::string_view name);
    virtual engine::Label* GetLabel(std::string_view name);
    virtual engine::Button* GetButton(std::string_view name);

    /// For kit events in content: deactivates the panel above each of the kit's current senders (the tween
    /// finishing, the button clicked, the event trigger firing), without telling anyone.
    void DisablePanelCallback();
    /// The panel the player sees on top: the last registered one that shows, leaving out the fade, toast,
    /// tutorial and window-frame panels.
    engine::Panel* GetTopPanel() const;

    /// Deactivates, detaches and destroys an object.
    static void DestroyItemKit(engine::SceneObject* object);
    static void DestroyItemKit(engine::Transform* transform);

    PanelChanged OnPanelEnabled;
    PanelChanged OnPanelDisabled;

    /// Every component of type W below the UI root's parent (below every root when the UI sits at the top),
    /// inactive objects included, in hierarchy order. Screens and panels are found through it.
    template <class W>
    void FindUnderUIRoot(std::vector<W*>& out) const;

protected:
    /// Looked up by name every frame by the pages, so probed without building a string.
    template <class W>
    using ManagedList = std::unordered_map<std::string, engine::Ref<W>, engine::TextHash, std::equal_to<>>;

    /// The "Managed" widgets of type W under the UI root's parent, by object name.
    template <class W>
    ManagedList<W> CollectManagedUI() const;

    ManagedList<engine::Panel> m_PanelList;
    std::vector<std::string> m_PanelOrder;  // m_PanelList's names in registration order
    ManagedList<engine::Sprite> m_SpriteList;
    ManagedList<engine::TextureWidget> m_TextureList;
    ManagedList<engine::Label> m_LabelList;
    ManagedList<engine::Button> m_ButtonList;
    std::vector<std::string> m_ActivePanelList;
};

template <class W>
void UIBase::FindUnderUIRoot(std::vector<W*>& out) const {
    if (engine::SceneObject* parent = GetSceneObject().GetParent()) {
        for (engine::SceneObject* child : parent->GetChildren()) child->GetComponentsInChildren(out, true);
        return;
    }
    for (engine::SceneObject* root : engine::World::Get().GetRoots()) root->GetComponentsInChildren(out, true);
}

}  // namespace game
