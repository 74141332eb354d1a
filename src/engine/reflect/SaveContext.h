#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/scene/Handle.h"

namespace engine {

/// Writing described values to JSON: local ids for everything inside the tree being saved.
class SaveContext {
public:
    /// The local id of a target inside the saved tree, or 0 when it lies outside.
    int64_t LocalId(Handle handle) const;
    int64_t AddLocal(Handle handle);
    /// Gives a second target the same id (an object's transform is written as its object).
    void Alias(Handle handle, int64_t id) { m_Ids[HandleKey(handle)] = id; }
    /// The asset path of a template root outside the tree, or empty.
    std::string AssetPathOf(Handle handle) const;

private:
    std::unordered_map<uint64_t, int64_t> m_Ids;
    int64_t m_Next = 1;
};

}  // namespace engine
