/*
 * Clones an object tree in passes. CopyTree builds the objects and components and maps each source
 * handle to its copy; Clone then copies the fields through that map, runs AfterLoad, puts the root
 * in its place and refreshes its activity. The order matters, because a field may refer to an
 * object that is copied later than its own.
 */
#include "engine/scene/SceneCloner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject* SceneCloner::CopyTree(const SceneObject& source,
                                   std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject* copy = m_World.NewObject(source.m_Name);
    copy->m_Tag = source.m_Tag;
    copy->m_Layer = source.m_Layer;
    copy->m_ActiveSelf = source.m_ActiveSelf;
    copy->m_Template = true;  // nothing runs until the whole tree is in place
    const Transform& from = *source.m_Transform;
    copy->m_Transform->SetLocalPose(from.GetLocalPosition(), from.GetLocalRotation(), from.GetLocalScale());
    m_Context.Map(source.GetHandle(), copy->GetHandle());
    m_Context.Map(from.GetHandle(), copy->m_Transform->GetHandle());
    for (const auto& component : source.m_Components) {
        // NewObject has already given the copy a Transform, and its pose is set above, so creating
        // another would leave two.
        if (component.get() == source.m_Transform) continue;
        const TypeInfo& type = component->GetType();
        auto* made = static_cast<Component*>(type.CreateRaw());
        if (!made) continue;
        made->m_Object = copy;
        // Numbers are drawn as the copies are made, so components keep the source's relative order
        // within an object.
        made->m_Sequence = m_World.m_NextSequence++;
        made->m_Enabled = component->m_Enabled;
        copy->m_Components.emplace_back(made);
        m_Context.Map(component->GetHandle(), made->GetHandle());
    }
    pairs.emplace_back(&source, copy);
    for (const SceneObject* child : source.m_Children) {
        SceneObject* childCopy = CopyTree(*child, pairs);
        // A child's flag is cleared as it joins its parent, but the top copy stays a template
        // until Clone has filled in the fields.
        childCopy->m_Template = false;
        childCopy->m_Parent = copy;
        copy->m_Children.push_back(childCopy);
    }
    return copy;
}

Ref<SceneObject> SceneCloner::Clone(const SceneObject& source, SceneObject* parent) {
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    SceneObject* root = CopyTree(source, pairs);
    // Fields after every copy exists, so that references inside the tree can move to their copies.
    for (auto& [from, to] : pairs) {
        size_t next = 1;
        for (const auto& component : from->m_Components) {
            if (component.get() == from->m_Transform) continue;
            Component& made = *to->m_Components[next++];
            const TypeInfo& type = component->GetType();
            type.ForEachField([&](const FieldInfo& field) { field.clone(&made, component.get(), m_Context); });
        }
    }
    // A loop of its own, so that AfterLoad on one component finds the fields of the whole tree
    // already copied. It starts at 1 to pass over the Transform.
    for (auto& [from, to] : pairs) {
        for (size_t i = 1; i < to->m_Components.size(); ++i) {
            Component& made = *to->m_Components[i];
            made.GetType().AfterLoad(&made);
        }
    }
    root->m_Template = false;
    if (parent) {
        root->Attach(parent, parent->m_Children.size());
    } else {
        // With no parent to add its offset, the copy takes the source's world pose: local x = 1
        // under an unrotated, unscaled parent at x = 10 gives 11. The scale stays the local one.
        root->m_Transform->SetPositionAndRotation(source.m_Transform->GetPosition(), source.m_Transform->GetRotation());
        m_World.AddRoot(root);
    }
    // Comes last, so that fields, template flag and place in the tree are settled before activity
    // is worked out.
    root->RefreshActivity(root->ParentActiveInHierarchy());
    return Ref<SceneObject>(root);
}

}  // namespace engine
