#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/splines/KitSplineConnection.h"

namespace engine {

class KitSpline;

/// A control point of a kit spline: a child object of the spline's object. All but the last of an open spline
/// start a segment, whose samples (positions, ups and tangents in world space, granularity + 1 of each) they
/// expose for reading and writing.
class KitSplineControlPoint final : public Component {
    DESCRIBED(KitSplineControlPoint);

public:
    /// The spline of the parent object, or null.
    KitSpline* GetSpline() const;
    /// The place among the spline's control points, or -1 when no spline lists it.
    int GetIndex() const;
    /// Neighbours on the same spline (round the ends of a closed one), or null.
    KitSplineControlPoint* GetPrevious() const;
    KitSplineControlPoint* GetNext() const;

    // Connections.
    /// Joins this point to `other`; this point holds the connection, replacing one it held. With synchronisation
    /// the other point takes this one's position or rotation at once.
    void ConnectTo(KitSplineControlPoint& other, KitSplineSync sync, KitSplineHeading heading);
    /// Drops the connection this point holds.
    void Disconnect();
    /// Drops every connection that involves this point.
    void ClearConnections();
    /// The connection this point holds, or null.
    const KitSplineConnection* GetConnection() const;
    /// Any connection that involves this point: the one it holds first, else the first held by another point.
    const KitSplineConnection* FindConnection() const;
    /// The points whose connections end at this one.
    void GetConnectingPoints(std::vector<KitSplineControlPoint*>& out) const;

    // The segment that starts here.
    /// True when a segment starts here.
    bool IsSegment() const;
    /// The spline's tf where this point lies.
    float GetTF() const;
    /// The distance along the spline where this point lies.
    float GetDistance() const;
    float GetSegmentLength() const;
    /// The spline's tf of a fraction of this segment.
    float LocalFToTF(float localF) const;
    /// The exact curve point and tangent at a fraction of this segment.
    glm::vec3 Interpolate(float localF) const;
    glm::vec3 GetTangent(float localF) const;
    /// The same from the samples.
    glm::vec3 InterpolateFast(float localF) const;
    glm::vec3 GetTangentFast(float localF) const;
    /// The samples of this segment; empty when no segment starts here.
    std::span<glm::vec3> GetApproximation();
    std::span<glm::vec3> GetApproximationUp();
    std::span<glm::vec3> GetApproximationT();

    void OnAfterLoad();

private:
    friend class KitSpline;

    /// Makes sure the point at the far end lists this one.
    void Announce();
    void Forget(const KitSplineControlPoint& point);
    void ApplySync(const KitSplineConnection& connection, const KitSplineControlPoint& leader);

    KitSplineConnection m_Connection;
    std::vector<Ref<KitSplineControlPoint>> m_ConnectedFrom;  // points whose connections may end here
};

}  // namespace engine
