#pragma once
#include <cstdint>

#include "engine/reflect/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {

class KitSplineControlPoint;

/// What a connection keeps equal between its two control points when one of them moves.
enum class KitSplineSync : uint8_t { None, Position, Rotation, PositionAndRotation };

/// How a spline's curve carries on across a connection at its end: towards the counterpart's previous control
/// point (Left) or its next one (Right), whichever keeps going (Auto), or not at all (Sharp).
enum class KitSplineHeading : uint8_t { Left, Sharp, Right, Auto };

/// A join between two control points, usually the ends of two splines. The point that made it holds it; both
/// can find it.
class KitSplineConnection {
    DESCRIBED_RECORD(KitSplineConnection);

public:
    KitSplineControlPoint* GetFrom() const;
    KitSplineControlPoint* GetTo() const;
    KitSplineSync GetSync() const { return m_Sync; }
    KitSplineHeading GetHeading() const { return m_Heading; }
    /// The other end as seen from `point`, or null when `point` is not one of the two.
    KitSplineControlPoint* GetCounterpart(const KitSplineControlPoint& point) const;
    bool SyncsPosition() const {
        return m_Sync == KitSplineSync::Position || m_Sync == KitSplineSync::PositionAndRotation;
    }
    bool SyncsRotation() const {
        return m_Sync == KitSplineSync::Rotation || m_Sync == KitSplineSync::PositionAndRotation;
    }

private:
    friend class KitSplineControlPoint;

    Ref<KitSplineControlPoint> m_From;
    Ref<KitSplineControlPoint> m_To;
    KitSplineSync m_Sync = KitSplineSync::None;
    KitSplineHeading m_Heading = KitSplineHeading::Auto;
};

}  // namespace engine
