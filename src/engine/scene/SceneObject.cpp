/*
 * Keeps the tree of scene objects, their components and their activity consistent, and delivers
 * messages by name through that tree. An object sits either in its parent's child list or among
 * the world's roots, while a template's root is in neither. Attach and Detach make the raw link
 * changes, SetParent adds the cycle check and pose keeping, and changes of activity go through
 * RefreshActivity, which calls the World only when the state in the hierarchy flips. Handlers and
 * creation hooks may destroy objects, so the code that runs them holds Ref handles and tests them
 * again.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <optional>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/SceneCloner.h"
#include "engine/scene/ScratchLists.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

DESCRIBE(SceneObject, void) {}

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() {
    // Components go before the object's own slot, in reverse order of adding, the transform last.
    while (!m_Components.empty()) m_Components.pop_back();
}

Ref<SceneObject> SceneObject::Create(std::string_view name, Ref<SceneObject> parent) {
    World& world = World::Get();
    SceneObject* object = world.NewObject(name);
    if (SceneObject* target = parent.Get()) {
        object->Attach(target, target->m_Children.size());
        object->m_Transform->ResetLocal();
    } else {
        world.AddRoot(object);
    }
    // A new object starts with its hierarchy flag off, so this step is what makes it active, and
    // it must follow the linking because the parent decides the outcome.
    object->RefreshActivity(object->ParentActiveInHierarchy());
    return Ref<SceneObject>(object);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer {} of {} is outside 0 to 31", layer, m_Name);
        return;
    }
    m_Layer = layer;
}

// A root counts as having an active parent unless it is a template; below a template the inactive
// state is inherited through the parent's own flag.
bool SceneObject::ParentActiveInHierarchy() const {
    if (m_Parent) return m_Parent->m_ActiveInHierarchy;
    return !m_Template;
}

// The flag is stored even under an inactive ancestor. Nothing fires then, and the object becomes
// active when that ancestor does.
void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActivity(ParentActiveInHierarchy());
}

void SceneObject::RefreshActivity(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf && !m_Template;
    if (now == m_ActiveInHierarchy) return;
    if (now) {
        m_World->Activate(*this);
    } else {
        m_World->Deactivate(*this);
    }
}

// Flips the hierarchy flag of this subtree and lists the changed objects, parents before children.
// Activating stops at a child switched off by itself, so with A on, B off below it and C on below
// B, only A is listed. Deactivating stops at an object already inactive, since nothing below it
// can be active.
void SceneObject::GatherActivation(bool activating, std::vector<SceneObject*>& order) {
    if (activating) {
        if (!m_ActiveSelf || m_ActiveInHierarchy) return;
    } else if (!m_ActiveInHierarchy) {
        return;
    }
    m_ActiveInHierarchy = activating;
    order.push_back(this);
    for (SceneObject* child : m_Children) child->GatherActivation(activating, order);
}

void SceneObject::DontDestroyOnLoad() {
    if (m_Parent) {
        Log::Warning("DontDestroyOnLoad only works on root objects; {} has a parent", m_Name);
        return;
    }
    m_Persistent = true;
}

// The object must already be out of its former list, as only the new one is touched here. An index
// past the end appends.
void SceneObject::Attach(SceneObject* parent, size_t index) {
    // A first child makes room for a few: most parents hold several, and pooled ones take them again and again.
    constexpr size_t kFirstChildRoom = 4;
    m_Parent = parent;
    auto& siblings = parent->m_Children;
    if (siblings.capacity() == 0) siblings.reserve(kFirstChildRoom);
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())), this);
    m_Transform->MarkDirty();
}

// Leaves the transform's cached world matrix alone; whoever links the object again has to mark it
// dirty, as Attach does and SetParent does for a root.
void SceneObject::Detach() {
    if (m_Parent) {
        std::erase(m_Parent->m_Children, this);
        m_Parent = nullptr;
    } else if (m_World) {
        m_World->RemoveRoot(this);
    }
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPose) {
    SceneObject* target = parent.Get();
    // The same parent again changes nothing, not even the sibling order. No parent is ambiguous: a
    // template has none either and must still go on to become a root, so only an object found
    // among the roots returns early.
    if (target == m_Parent && (target || !m_Template)) {
        if (target) return;
        if (std::find(m_World->m_Roots.begin(), m_World->m_Roots.end(), this) != m_World->m_Roots.end()) return;
    }
    // IsDescendantOf leaves out the object itself, hence the separate test. A cycle would make the
    // walks up and down the tree endless.
    if (target && (target == this || target->IsDescendantOf(*this))) {
        Log::Error("cannot put {} under its own descendant {}", m_Name, target->m_Name);
        return;
    }
    // The world pose has to be read before Detach, while the old parent still counts.
    const glm::vec3 position = m_Transform->GetPosition();
    const glm::quat rotation = m_Transform->GetRotation();
    const glm::vec3 scale = m_Transform->GetLossyScale();
    Detach();
    if (target) {
        m_Template = false;
        Attach(target, target->m_Children.size());
    } else {
        m_Template = false;
        m_World->AddRoot(this);
        m_Transform->MarkDirty();
    }
    if (keepWorldPose) {
        m_Transform->SetPositionAndRotation(position, rotation);
        const glm::vec3 parentScale = target ? target->m_Transform->GetLossyScale() : glm::vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent is 0
        // keeps the world value, because a division by zero would give a non-finite scale, which
        // SetLocalScale ignores.
        auto safeDivide = [](float a, float b) { return b == 0 ? a : a / b; };
        m_Transform->SetLocalScale({safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                                    safeDivide(scale.z, parentScale.z)});
    }
    // Comes last so that hooks fired by the change see the new parent and the final pose.
    RefreshActivity(ParentActiveInHierarchy());
}

// Gives 0 also for an object that is in no list, such as a template's root.
size_t SceneObject::GetSiblingIndex() const {
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_World->m_Roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<size_t>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_World->m_Roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C.
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(std::min(index, siblings.size())), this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : m_Children) {
        if (child->m_Name == name) return child;
    }
    return nullptr;
}

// Takes one name per turn: "Panel/Button" looks up Panel, then Button below it. An empty path
// gives this object, and among children of equal name the first in order wins, with no return to
// try the others.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = m_Parent; at; at = at->m_Parent) {
        if (at == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::GetRoot() {
    SceneObject* at = this;
    while (at->m_Parent) at = at->m_Parent;
    return *at;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.IsComponent() || !type.CanCreate()) {
        Log::Error("{} cannot be added to {}: not a component type that can be made", type.Name(), m_Name);
        return nullptr;
    }
    // An object has one transform for life, so asking for another returns the one it has.
    if (&type == &Transform::StaticType()) return m_Transform;
    auto* component = static_cast<Component*>(type.CreateRaw());
    component->m_Object = this;
    component->m_Sequence = m_World->m_NextSequence++;
    // From here the object owns the component; it is in the list before its creation runs, so its
    // own hooks can already find it.
    m_Components.emplace_back(component);
    const Ref<Component> alive(component);  // its own creation may destroy it
    // On an inactive object the component is only stored; neither creation nor enabling runs here.
    if (m_ActiveInHierarchy) {
        m_World->CreateComponent(*component);
        if (alive) m_World->EnableComponent(*component);
    }
    return alive.Get();
}

Ref<Component> SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type) {
        Log::Error("no component type is named {}", typeName);
        return {};
    }
    return Ref<Component>(AddComponent(*type));
}

namespace {
/// The trigger hooks answer messages of their own names, so a contact can be passed on by name.
std::optional<Hook> TouchHook(std::string_view method) {
    if (method == "OnTriggerEnter") return Hook::TriggerEnter;
    if (method == "OnTriggerExit") return Hook::TriggerExit;
    return std::nullopt;
}

// The lists a message walks, kept from one message to the next: the game sends some every frame. A list per
// depth of a broadcast, so that a handler may send messages of its own.
thread_local ScratchLists<Ref<Component>> t_TargetScratch;
thread_local ScratchLists<Ref<SceneObject>> t_ChildScratch;

// Collects the takers first and calls them afterwards, since a handler may add or remove
// components and so upset the list being walked. Activity is not tested here, so SendMessage
// reaches inactive objects too.
bool SendTo(SceneObject& object, std::string_view method, const Arg& argument) {
    bool taken = false;
    const std::optional<Hook> touch = TouchHook(method);
    ScratchLists<Ref<Component>>::Lease lease(t_TargetScratch);
    std::vector<Ref<Component>>& targets = *lease;
    for (const auto& component : object.GetComponents()) {
        if (component->HasMethod(method) || (touch && component->GetType().HasHook(*touch))) {
            targets.emplace_back(component.get());
        }
    }
    for (Ref<Component>& ref : targets) {
        Component* component = ref.Get();
        if (!component) continue;
        taken = true;
        GuardedCall(*component, method, [&] {
            // A method described under the name wins over the trigger hook, so a component with
            // both is called once.
            if (component->HasMethod(method) || !touch) {
                component->Call(method, argument);
                return;
            }
            const Ref<Collider> other = argument.IsEmpty() ? Ref<Collider>() : argument.To<Ref<Collider>>();
            *touch == Hook::TriggerEnter ? component->OnTriggerEnter(other) : component->OnTriggerExit(other);
        });
    }
    return taken;
}

bool Broadcast(SceneObject& object, std::string_view method, const Arg& argument, bool includeInactive) {
    if (!includeInactive && !object.IsActiveInHierarchy()) return false;
    // The handlers just called may destroy the object, after which its child list must not be
    // read.
    Ref<SceneObject> alive(&object);
    bool taken = SendTo(object, method, argument);
    if (!alive) return taken;
    ScratchLists<Ref<SceneObject>>::Lease children(t_ChildScratch);
    // A copy of the children, because handlers may reorder, move or destroy them; those destroyed
    // meanwhile are skipped.
    children->assign(object.GetChildren().begin(), object.GetChildren().end());
    for (Ref<SceneObject>& child : *children) {
        if (SceneObject* each = child.Get()) taken |= Broadcast(*each, method, argument, includeInactive);
    }
    return taken;
}
}  // namespace

bool SceneObject::SendMessage(std::string_view method, const Arg& argument) {
    return SendTo(*this, method, argument);
}

bool SceneObject::BroadcastMessage(std::string_view method, const Arg& argument, bool includeInactive) {
    // A template is never active, so without this its broadcast would stop at the first test.
    return Broadcast(*this, method, argument, includeInactive || m_Template);
}

bool SceneObject::SendMessageUpwards(std::string_view method, const Arg& argument) {
    bool taken = false;
    for (Ref<SceneObject> at(this); at;) {
        SceneObject* object = at.Get();
        // The parent is noted before the handlers run, so the climb goes on along the old path
        // even if the object is moved or destroyed. It ends early if that parent is destroyed.
        Ref<SceneObject> parent(object->m_Parent);
        taken |= SendTo(*object, method, argument);
        at = parent;
    }
    return taken;
}

Ref<SceneObject> SceneObject::Clone(Ref<SceneObject> parent) const {
    SceneCloner cloner(*m_World);
    return cloner.Clone(*this, parent.Get());
}

// An empty reference, or one whose object is gone, does nothing.
void SceneObject::Destroy(Ref<SceneObject> object) {
    if (SceneObject* target = object.Get()) target->m_World->QueueDestroy(*target);
}

// Looks upward because the mark may sit on an ancestor alone.
bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* each = this; each; each = each->m_Parent) {
        if (each->m_Destroying) return true;
    }
    return false;
}

void SceneObject::DestroyImmediate(Ref<SceneObject> object) {
    if (SceneObject* target = object.Get()) target->m_World->DestroyNow(*target);
}

}  // namespace engine
