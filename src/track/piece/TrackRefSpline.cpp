#include "track/piece/TrackRefSpline.h"

#include "spline/baked/IBakedSpline.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefBase.h"

namespace game {

DESCRIBE(TrackRefSpline, engine::KitSpline) {
    FIELD(owner);
}

std::shared_ptr<IBakedSpline> TrackRefSpline::GetCachedFromTrack() {
    TrackRefBase* reference = owner.Get();
    TrackBase* piece = reference != nullptr ? reference->owner.Get() : nullptr;
    if (piece == nullptr || !piece->HasInstance()) return nullptr;
    return piece->GetCachedSpline(*this);
}

}  // namespace game
