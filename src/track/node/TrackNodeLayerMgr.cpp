#include "track/node/TrackNodeLayerMgr.h"

namespace game {

DESCRIBE(TrackNodeLayerMgr, engine::Component) {}

void TrackNodeLayerMgr::SetLayer(TrackLayerMeta* meta, const ResourceMan::Context* context, int32_t configIdx) {
    m_Meta = meta;
    m_Context = context;
    m_ConfigIdx = configIdx;
}

void TrackNodeLayerMgr::ClearLayer() {
    SetLayer(nullptr, nullptr, -1);
}

}  // namespace game
