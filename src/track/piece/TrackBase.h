#pragma once
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "track/layer/TrackCategory.h"
#include "track/piece/TrackRefBase.h"

namespace game {

/// One track piece: a reference geometry, the instance built from it and the piece's categories.
class TrackBase : public engine::Component {
    DESCRIBED(TrackBase);

public:
    /// What the sequencer may use the piece for.
    TrackCategory categories = TrackCategory::None;

    /// The authored geometry this piece is built from; layers fit pieces by this reference.
    TrackRefBase* reference() const { return m_RefTrack.Get(); }
    bool HasReference() const { return m_RefTrack.Get() != nullptr; }
    /// The box of the lane splines in the piece's local space.
    const engine::Bounds& localBounds() const { return m_LocalBounds; }

    /// At least one required category (when any are required) and none of the excluded ones.
    bool MeetsTrackRequirements(TrackCategory require, TrackCategory exclude) const {
        const auto have = static_cast<uint32_t>(categories);
        if (require != TrackCategory::None && (have & static_cast<uint32_t>(require)) == 0) return false;
        if (exclude != TrackCategory::None && (have & static_cast<uint32_t>(exclude)) != 0) return false;
        return true;
    }

protected:
    engine::Ref<TrackRefBase> m_RefTrack;
    engine::Bounds m_LocalBounds;
};

}  // namespace game
