/*
 * Counts a frame's quads from its draw calls, four vertices each.
 */
#include "engine/widgets/WidgetDrawList.h"

namespace engine {

size_t WidgetDrawList::QuadCount() const {
    size_t quads = 0;
    for (const WidgetDrawCall& call : m_Calls) quads += call.vertexCount / 4;
    return quads;
}

}  // namespace engine
