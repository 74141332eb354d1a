#pragma once

#include "engine/scene/Transform.h"

namespace game {

namespace BKTransformExtensions {

/// True when `target` is none or an ancestor of `self`; a transform is not its own descendant.
inline bool IsDescendantOf(const engine::Transform& self, const engine::Transform* target) {
    if (!target) return true;
    for (const engine::Transform* above = self.GetParent(); above; above = above->GetParent()) {
        if (above == target) return true;
    }
    return false;
}

}  // namespace BKTransformExtensions

}  // namespace game
