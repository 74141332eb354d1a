#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class World;

/// Reads and writes the baked form of scenes and templates:
///
///     {"objects": [{"name": "Player", "id": 1, "active": true, "tag": "Player", "layer": 8,
///                   "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
///                   "components": [{"type": "VrokController", "id": 2, "enabled": true,
///                                   "fields": {"m_Speed": 12, "m_Camera": {"ref": 7}}}],
///                   "children": [...]}]}
///
/// Objects come out as templates (inactive, outside any scene); the caller decides where they go.
class SceneLoader {
public:
    explicit SceneLoader(World& world) : m_World(world) {}

    /// Loads a content file. On any fault logs every fault, naming file and place, makes nothing and returns false.
    bool LoadFile(std::string_view path, std::vector<Ref<SceneObject>>& roots);
    /// The same from JSON already read; `file` names it in messages.
    bool LoadJson(const Json& document, std::string_view file, std::vector<Ref<SceneObject>>& roots);
    /// The faults of the last load, one per line.
    const std::string& Errors() const { return m_Errors; }

    /// The baked form of these trees (their roots' world poses as local ones).
    static Json Save(const std::vector<const SceneObject*>& roots);

private:
    SceneObject* LoadObject(const Json& in, LoadContext& context, SceneObject* parent, std::vector<SceneObject*>& made);

    World& m_World;
    std::string m_Errors;
};

}  // namespace engine
