#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Arg.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;
class TypeInfo;
class World;

/// An object of a scene: a name, a tag, a layer, an ordered list of children, a transform and components.
/// Its own active flag and its activity in the hierarchy are two things; a template is never active.
class SceneObject final : public Referent {
    DESCRIBED(SceneObject);

public:
    /// A new active object, at the root of the current world's scene, or under `parent` with a clean local pose.
    static Ref<SceneObject> Create(std::string_view name, Ref<SceneObject> parent = {});
    ~SceneObject() override;

    /// The name that Find and FindChild match.
    const std::string& GetName() const { return m_Name; }
    /// Renames the object.
    void SetName(std::string_view name) { m_Name = name; }
    /// A label that game code compares, empty when none.
    const std::string& GetTag() const { return m_Tag; }
    /// Sets the label that game code compares.
    void SetTag(std::string_view tag) { m_Tag = tag; }
    /// Whether the object carries this tag.
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    /// 0 to 31.
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// Enabled and disabled hooks fire synchronously through the subtree whose activity changes.
    void SetActive(bool active);

    /// Outside any scene: a loaded template or its copy in the making. Never active in the hierarchy.
    bool IsTemplate() const { return m_Template; }
    /// Kept when another scene loads. Applies to a root object.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return m_Persistent; }

    Transform& GetTransform() const { return *m_Transform; }

    // Hierarchy: children are ordered.
    SceneObject* GetParent() const { return m_Parent; }
    /// Moves under `parent` (none: to the root), at the end of its children. With `keepWorldPose` the world
    /// position, rotation and scale stay as they were.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    size_t GetChildCount() const { return m_Children.size(); }
    SceneObject& GetChild(size_t index) const { return *m_Children.at(index); }
    const std::vector<SceneObject*>& GetChildren() const { return m_Children; }
    /// Room for `count` children in all, so that attaching up to that many allocates nothing.
    void ReserveChildren(size_t count) { m_Children.reserve(count); }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    /// The direct child of that name, or none.
    SceneObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names: "Panel/Button/Label".
    SceneObject* Find(std::string_view path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;
    SceneObject& GetRoot();

    // Components.
    template <class T>
    Ref<T> AddComponent();
    /// Adds a component by type name; none when there is no such component type.
    Ref<Component> AddComponent(std::string_view typeName);
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_Components; }

    /// The first component that is a T (a class or an interface), or none.
    template <class T>
    T* FindComponent() const;
    template <class T>
    Ref<T> GetComponent() const {
        return Ref<T>(FindComponent<T>());
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// Depth first in child order, this object first. Inactive objects only when asked.
    template <class T>
    T* FindComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Ref<T>(FindComponentInChildren<T>(includeInactive));
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object, then upward to the root.
    template <class T>
    T* FindComponentInParent(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Ref<T>(FindComponentInParent<T>(includeInactive));
    }

    // Messages by name: every component of the object (or of the subtree) whose type has the operation.
    /// Returns whether any component took it.
    bool SendMessage(std::string_view method, const Arg& argument = {});
    bool BroadcastMessage(std::string_view method, const Arg& argument = {}, bool includeInactive = false);
    bool SendMessageUpwards(std::string_view method, const Arg& argument = {});

    /// A copy of this object and everything below it, under `parent` (none: at the root). References inside the
    /// tree move to the copies; references outside stay. The copy is active when its source is active-self.
    Ref<SceneObject> Clone(Ref<SceneObject> parent = {}) const;

    /// Destroys at the end of the frame. Safe from inside any hook of the object itself.
    static void Destroy(Ref<SceneObject> object);
    /// Destroys now, children first.
    static void DestroyImmediate(Ref<SceneObject> object);
    bool IsDestroyPending() const { return m_DestroyPending; }
    /// Being destroyed now, itself or through an ancestor: its disabled hooks are the ones of its destruction.
    bool IsBeingDestroyed() const;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class SceneLoader;
    friend class SceneCloner;

    SceneObject();
    void Attach(SceneObject* parent, size_t index);
    void Detach();
    void RefreshActivity(bool parentActive);
    bool ParentActiveInHierarchy() const;
    void GatherActivation(bool activating, std::vector<SceneObject*>& order);
    template <class T>
    static T* FindInSubtree(const SceneObject& object, bool includeInactive);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Template = false;
    bool m_Persistent = false;
    bool m_DestroyPending = false;
    bool m_Destroying = false;
    World* m_World = nullptr;
    SceneObject* m_Parent = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<SceneObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T>
Ref<T> SceneObject::AddComponent() {
    return Ref<T>(static_cast<T*>(AddComponent(T::StaticType())));
}

template <class T>
T* SceneObject::FindComponent() const {
    for (const auto& component : m_Components) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : m_Components) {
        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
}

template <class T>
T* SceneObject::FindInSubtree(const SceneObject& object, bool includeInactive) {
    if (!includeInactive && !object.m_ActiveInHierarchy) return nullptr;
    if (T* match = object.FindComponent<T>()) return match;
    for (SceneObject* child : object.m_Children) {
        if (T* match = FindInSubtree<T>(*child, includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
T* SceneObject::FindComponentInChildren(bool includeInactive) const {
    return FindInSubtree<T>(*this, includeInactive || m_Template);
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_Template && !m_ActiveInHierarchy) return;
    GetComponents(out);
    for (SceneObject* child : m_Children) child->GetComponentsInChildren(out, includeInactive || m_Template);
}

template <class T>
T* SceneObject::FindComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->m_Parent) {
        if (!includeInactive && !object->m_Template && !object->m_ActiveInHierarchy) continue;
        if (T* match = object->FindComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
Ref<T> Component::GetComponent() const {
    return m_Object->GetComponent<T>();
}

}  // namespace engine
