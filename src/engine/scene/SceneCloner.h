#pragma once
#include "engine/reflect/CloneContext.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class World;

/// Copies an object tree in memory: described fields, with references inside the tree moved to the copies.
class SceneCloner {
public:
    explicit SceneCloner(World& world) : m_World(world) {}
    /// The copy of `source`, under `parent` with the source's local pose, or at the root with its world pose.
    Ref<SceneObject> Clone(const SceneObject& source, SceneObject* parent);

private:
    SceneObject* CopyTree(const SceneObject& source, std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);

    World& m_World;
    CloneContext m_Context;
};

}  // namespace engine
