/*
 * Registers the connection record and its two enums with the reflection layer, and resolves the
 * two stored references into control points.
 */
#include "engine/splines/KitSplineConnection.h"

#include "engine/reflect/Enum.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace engine {

DESCRIBE_ENUM(KitSplineSync, None, Position, Rotation, PositionAndRotation);
DESCRIBE_ENUM(KitSplineHeading, Left, Sharp, Right, Auto);

DESCRIBE(KitSplineConnection, void) {
    FIELD(m_From);
    FIELD(m_To);
    FIELD(m_Sync);
    FIELD(m_Heading);
}

KitSplineControlPoint* KitSplineConnection::GetFrom() const {
    return m_From.Get();
}

KitSplineControlPoint* KitSplineConnection::GetTo() const {
    return m_To.Get();
}

KitSplineControlPoint* KitSplineConnection::GetCounterpart(const KitSplineControlPoint& point) const {
    KitSplineControlPoint* from = m_From.Get();
    KitSplineControlPoint* to = m_To.Get();
    // Compared by address, so an end that no longer resolves matches nothing, and asking from the
    // remaining end then gives null.
    if (&point == from) return to;
    if (&point == to) return from;
    return nullptr;
}

}  // namespace engine
