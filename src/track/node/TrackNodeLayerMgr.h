#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "spline/resources/ResourceManContext.h"

namespace game {

class TrackLayerMeta;

/// One of a node's four layer managers: the layer it holds for the node's current item.
class TrackNodeLayerMgr : public engine::Component {
    DESCRIBED(TrackNodeLayerMgr);

public:
    /// Holds `meta` in `context` with configuration `configIdx` (-1: none).
    void SetLayer(TrackLayerMeta* meta, const ResourceMan::Context* context, int32_t configIdx);
    /// Forgets the layer.
    void ClearLayer();
    bool HasLayer() const { return m_Meta != nullptr; }

    TrackLayerMeta* meta() const { return m_Meta; }
    const ResourceMan::Context* themeContext() const { return m_Context; }
    int32_t configIdx() const { return m_ConfigIdx; }

private:
    TrackLayerMeta* m_Meta = nullptr;
    const ResourceMan::Context* m_Context = nullptr;
    int32_t m_ConfigIdx = -1;
};

}  // namespace game
