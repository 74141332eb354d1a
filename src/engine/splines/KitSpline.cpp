/*
 * Keeps a spline's control point list in step with its object's children and decides when the
 * curve is sampled again. Reads go through `Update`, which first rebuilds a stale list and then
 * samples if the samples are missing, a setting changed, or automatic refresh finds a moved point.
 * Setters merely mark the change, while adding and deleting points rebuild the list at once, since
 * later steps index it. Transform versions kept from the last sampling tell which points moved,
 * both for resampling and for passing poses on to connected points.
 */
#include "engine/splines/KitSpline.h"

#include "engine/reflect/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ScratchLists.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace engine {

DESCRIBE_ENUM(KitSplineInterpolation, Linear, CatmullRom);
DESCRIBE_ENUM(KitSplineOrientation, None, Tangent, ControlPoints);
DESCRIBE_ENUM(KitSplineInitialUp, SplineUp, WorldUp);
DESCRIBE_ENUM(KitSplineSwirl, None, Segment, Spline);

// The authored settings are described here; the point list, samples and versions are left out
// because they are rebuilt from the children on demand.
DESCRIBE(KitSpline, Component) {
    FIELD(m_Granularity);
    FIELD(m_Interpolation);
    FIELD(m_Closed);
    FIELD(m_AutoEndTangents);
    FIELD(m_Orientation);
    FIELD(m_SetControlPointRotation);
    FIELD(m_InitialUp);
    FIELD(m_Swirl);
    FIELD(m_SwirlTurns);
    FIELD(m_UserValueSize);
    FIELD(m_AutoRefresh);
    FIELD(m_AutoRefreshLength);
    FIELD(m_AutoRefreshOrientation);
    FIELD(m_KeepDataWhenDisabled);
    FIELD(m_ShowCurveOnlyWhenSelected);
    FIELD(m_ShowControlPoints);
    FIELD(m_ShowConnections);
    FIELD(m_ShowApproximation);
    FIELD(m_ShowGizmos);
    FIELD(m_ShowOrientation);
    FIELD(m_ShowTangents);
    METHOD(RefreshImmediately);
}

namespace {
constexpr float kStepBeyondEnd = 1;  // metres, for a point added after a lone last one

template <class V>
void Change(V& field, V value, bool& changed) {
    // An equal value leaves the flag as it was, so setting the same value every frame causes no
    // resampling.
    if (field == value) return;
    field = value;
    changed = true;
}
}  // namespace

size_t KitSpline::GetControlPointCount() const {
    Update();
    return m_ControlPoints.size();
}

KitSplineControlPoint* KitSpline::GetControlPoint(size_t index) const {
    Update();
    return index < m_ControlPoints.size() ? m_ControlPoints[index] : nullptr;
}

std::span<KitSplineControlPoint* const> KitSpline::GetControlPoints() const {
    Update();
    return m_ControlPoints;
}

KitSplineControlPoint* KitSpline::GetFirstControlPoint() const {
    Update();
    return m_ControlPoints.empty() ? nullptr : m_ControlPoints.front();
}

KitSplineControlPoint* KitSpline::GetLastControlPoint() const {
    Update();
    return m_ControlPoints.empty() ? nullptr : m_ControlPoints.back();
}

size_t KitSpline::GetSegmentCount() const {
    Update();
    return m_SegmentCount;
}

KitSplineControlPoint* KitSpline::GetSegment(size_t index) const {
    // `GetSegmentCount` runs `Update` before the list is indexed. Segment i starts at control
    // point i, so the same list serves both.
    return index < GetSegmentCount() ? m_ControlPoints[index] : nullptr;
}

KitSplineControlPoint& KitSpline::AddControlPoint(KitSplineControlPoint* after, bool refresh) {
    // The new place is worked out from the current children, but nothing is sampled yet, so adding
    // many points with `refresh` false stays cheap.
    if (ListChanged()) RebuildList();
    const size_t count = m_ControlPoints.size();
    // A point of another spline is treated like null: `at` stays -1 and the new point goes to the
    // end.
    const int at = after && after->GetSpline() == this ? after->GetIndex() : -1;
    const size_t index = at >= 0 ? static_cast<size_t>(at) + 1 : count;
    const Transform& own = GetTransform();

    glm::vec3 position = own.GetPosition();
    glm::quat rotation = own.GetRotation();
    auto world = [&](size_t i) { return m_ControlPoints[i]->GetTransform().GetPosition(); };
    if (count == 1) {
        position = world(0) + own.TransformDirection(glm::vec3(0, 0, kStepBeyondEnd));
    } else if (count > 1) {
        // With points at x = 0, 10 and 20, adding after the first gives (0 + 10) / 2 = 5, and
        // adding at the end gives 2 * 20 - 10 = 30, repeating the last step. A closed spline is
        // extended the same way.
        position =
            index < count ? (world(index - 1) + world(index)) * 0.5f : 2.0f * world(count - 1) - world(count - 2);
    }
    // `index` is at least 1 once there is a point, so this is the rotation of the point just
    // before the new one.
    if (count > 0) rotation = m_ControlPoints[std::min(index, count) - 1]->GetTransform().GetRotation();

    Ref<SceneObject> object = SceneObject::Create("CP", Ref<SceneObject>(&GetSceneObject()));
    // Child order is curve order, so the object must be in its place before `RebuildList` reads
    // the children.
    object->SetSiblingIndex(index);
    object->GetTransform().SetPositionAndRotation(position, rotation);
    KitSplineControlPoint& point = *object->AddComponent<KitSplineControlPoint>();
    RebuildList();
    // The rebuilt list matches the children again, so `ListChanged` no longer reports the edit;
    // this flag is what makes the next read sample.
    m_Initialized = false;
    if (refresh) RefreshImmediately();
    return point;
}

void KitSpline::DeleteControlPoint(KitSplineControlPoint& point, bool refresh) {
    if (point.GetSpline() != this) return;
    // Connections are cleared while the point still exists; the next line destroys it, and `point`
    // must not be used after that.
    point.ClearConnections();
    SceneObject::DestroyImmediate(Ref<SceneObject>(&point.GetSceneObject()));
    RebuildList();
    m_Initialized = false;
    if (refresh) RefreshImmediately();
}

void KitSpline::Clear() {
    // Points are then deleted from the back without a refresh, which leaves a single sampling for
    // the next read instead of one per point.
    if (ListChanged()) RebuildList();
    while (!m_ControlPoints.empty()) DeleteControlPoint(*m_ControlPoints.back(), false);
}

void KitSpline::SetGranularity(int granularity) {
    Change(m_Granularity, std::max(granularity, 1), m_SettingsChanged);
}

void KitSpline::SetInterpolation(KitSplineInterpolation interpolation) {
    Change(m_Interpolation, interpolation, m_SettingsChanged);
}

void KitSpline::SetClosed(bool closed) {
    Change(m_Closed, closed, m_SettingsChanged);
}

void KitSpline::SetOrientation(KitSplineOrientation orientation) {
    Change(m_Orientation, orientation, m_SettingsChanged);
}

void KitSpline::SetInitialUp(KitSplineInitialUp up) {
    Change(m_InitialUp, up, m_SettingsChanged);
}

void KitSpline::SetSwirl(KitSplineSwirl swirl) {
    Change(m_Swirl, swirl, m_SettingsChanged);
}

void KitSpline::SetSwirlTurns(float turns) {
    // A NaN would never compare equal in `Change` and would mark the settings changed on every
    // call, so non-finite turns are ignored.
    if (std::isfinite(turns)) Change(m_SwirlTurns, turns, m_SettingsChanged);
}

void KitSpline::RefreshImmediately() {
    // Cleared before sampling, so that a `Refresh` requested while `Sample` runs stays pending for
    // the next frame end.
    m_RefreshPending = false;
    if (ListChanged()) RebuildList();
    Sample();
}

void KitSpline::OnStarted() {
    if (!m_Initialized) RefreshImmediately();
}

void KitSpline::OnFrameEnd() {
    // A requested refresh samples even if nothing changed and even with automatic refresh off;
    // `Update` samples only when needed.
    if (m_RefreshPending) {
        RefreshImmediately();
    } else if (m_AutoRefresh) {
        Update();
    }
}

void KitSpline::OnDisabled() {
    if (!m_KeepDataWhenDisabled) ClearSamples();
}

void KitSpline::ClearSamples() {
    // Assigning a fresh value gives the arrays' memory back, which clearing them would not.
    m_Samples = Samples();
    m_Initialized = false;
}

void KitSpline::Update() const {
    if (ListChanged()) {
        RebuildList();
        m_Initialized = false;
    }
    // A changed setting resamples on the next read even with automatic refresh off; only moved
    // points depend on that switch.
    if (!m_Initialized || m_SettingsChanged || (m_AutoRefresh && ControlPointsMoved())) Sample();
}

bool KitSpline::ListChanged() const {
    const std::vector<SceneObject*>& children = GetSceneObject().GetChildren();
    if (children.size() != m_PointRefs.size()) return true;
    for (size_t i = 0; i < children.size(); ++i) {
        // Compared through the refs, since a raw pointer in `m_ControlPoints` may dangle once its
        // object is destroyed. Going by position also catches reordering: A, C, B against A, B, C
        // differs at index 1.
        const KitSplineControlPoint* point = m_PointRefs[i].Get();
        if (!point || &point->GetSceneObject() != children[i]) return true;
    }
    return false;
}

void KitSpline::RebuildList() const {
    m_ControlPoints.clear();
    m_PointRefs.clear();
    for (SceneObject* child : GetSceneObject().GetChildren()) {
        // Every child is a control point; one made by hand gets its component here.
        KitSplineControlPoint* point = child->FindComponent<KitSplineControlPoint>();
        if (!point) point = child->AddComponent<KitSplineControlPoint>().Get();
        m_ControlPoints.push_back(point);
        m_PointRefs.emplace_back(point);
    }
}

bool KitSpline::ControlPointsMoved() const {
    // Differing counts mean the list changed since the last sampling, and returning here keeps the
    // loop within both arrays.
    if (m_Versions.size() != m_ControlPoints.size()) return true;
    for (size_t i = 0; i < m_ControlPoints.size(); ++i) {
        if (m_ControlPoints[i]->GetTransform().GetWorldVersion() != m_Versions[i]) return true;
    }
    return false;
}

namespace {
// The points held by a moved one, kept from one push to the next: a track piece moves its points each time it is
// placed. A list per depth, since a push may move another spline that pushes its own.
thread_local ScratchLists<KitSplineControlPoint*> t_IncomingScratch;
}  // namespace

// Must run before the versions are recorded anew, or no point would count as moved. Poses go both
// ways along a connection: to the point this one connects to, and to those that connect to it, so
// either end can be moved and the other follows.
void KitSpline::PushSyncedPoses() const {
    ScratchLists<KitSplineControlPoint*>::Lease lease(t_IncomingScratch);
    std::vector<KitSplineControlPoint*>& incoming = *lease;
    for (size_t i = 0; i < m_ControlPoints.size(); ++i) {
        const bool moved =
            i >= m_Versions.size() || m_ControlPoints[i]->GetTransform().GetWorldVersion() != m_Versions[i];
        if (!moved) continue;
        KitSplineControlPoint& point = *m_ControlPoints[i];
        if (const KitSplineConnection* own = point.GetConnection(); own && own->GetSync() != KitSplineSync::None) {
            own->GetTo()->ApplySync(*own, point);
        }
        point.GetConnectingPoints(incoming);
        for (KitSplineControlPoint* other : incoming) {
            if (other->m_Connection.GetSync() != KitSplineSync::None) other->ApplySync(other->m_Connection, point);
        }
    }
}

}  // namespace engine
