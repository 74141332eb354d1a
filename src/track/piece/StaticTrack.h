#pragma once
#include "track/piece/StaticTrackRef.h"
#include "track/piece/TrackBase.h"

namespace engine {
class Transform;
}

namespace game {

/// A piece whose instance is a plain copy of its reference at the piece's origin.
class StaticTrack : public TrackBase {
    DESCRIBED(StaticTrack);

public:
    /// Wire boxes drawn around the reference's control points before an instance exists.
    static constexpr float kGizmoBoxSize = 1.0f;

    /// A new object "Static Track" with an initialised piece.
    static StaticTrack& Create();

    StaticTrackRef* staticReference() const { return dynamic_cast<StaticTrackRef*>(reference()); }
    StaticTrackRef* staticInstance() const { return dynamic_cast<StaticTrackRef*>(instance()); }

    /// From the reference's end and the piece's current transform, so valid with or without an instance.
    void GetConnectionPosRot(TrackConnectionDirection direction, int32_t connId, engine::Vector3& position,
                             engine::Quaternion& rotation) const override;
    TrackRefBase* BuildPassInstance() override;
    void DrawGizmos(bool selected) override;

    /// Places `a` against `aReference` as `b` stands against `bReference`; the offset is carried unrotated.
    static void PositionARelativeToB(engine::Transform& a, const engine::Transform& aReference,
                                     const engine::Transform& b, const engine::Transform& bReference);
};

}  // namespace game
