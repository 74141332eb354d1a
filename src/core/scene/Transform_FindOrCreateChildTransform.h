#pragma once
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

/// Group objects made on first use.
namespace Transform_FindOrCreateChildTransform {

/// The transform at `path` ("Pools/Active", a leading "/" allowed) below `source`, creating each missing object
/// with a clean local pose. An empty path throws std::invalid_argument.
engine::Transform& FindOrCreateChildTransform(engine::Transform& source, std::string_view path);

}  // namespace Transform_FindOrCreateChildTransform

}  // namespace game
