/*
 * Finds a control point's spline and neighbours from the object hierarchy, keeps its connections,
 * and answers queries about the segment that starts at it. A connection lives in the point that
 * made it, while the far point keeps a list of back references; that list may go stale, so readers
 * check an entry against the connection it stands for. Making or dropping a connection flags the
 * splines at both ends through m_SettingsChanged. Segment queries turn a local fraction into the
 * spline's tf, or fall back to zero, an empty span or the point's own position.
 */
#include "engine/splines/KitSplineControlPoint.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"

namespace engine {

namespace {
// Poses closer than this count as equal: a synchronised point that already sits there is not moved again.
constexpr float kSamePosition = 1e-10f;  // squared metres
// Absolute dot product of two unit quaternions, where 1 is the same rotation; this limit is an
// angle of about 0.16 degrees.
constexpr float kSameRotation = 0.999999f;
}  // namespace

DESCRIBE(KitSplineControlPoint, Component) {
    FIELD(m_Connection);
    FIELD(m_ConnectedFrom);
}

KitSpline* KitSplineControlPoint::GetSpline() const {
    SceneObject* parent = GetSceneObject().GetParent();
    return parent ? parent->FindComponent<KitSpline>() : nullptr;
}

// Every child of a spline's object is one of its control points, so these read the hierarchy alone: they never
// make a spline sample, which matters while another spline samples across a connection.
int KitSplineControlPoint::GetIndex() const {
    return GetSpline() ? static_cast<int>(GetSceneObject().GetSiblingIndex()) : -1;
}

namespace {
KitSplineControlPoint* PointOf(SceneObject& object) {
    return object.FindComponent<KitSplineControlPoint>();
}
}  // namespace

KitSplineControlPoint* KitSplineControlPoint::GetPrevious() const {
    KitSpline* spline = GetSpline();
    if (!spline) return nullptr;
    // GetSpline looks on the parent, so once it has returned a spline the parent is known to
    // exist.
    const SceneObject& parent = *GetSceneObject().GetParent();
    const size_t index = GetSceneObject().GetSiblingIndex();
    const size_t count = parent.GetChildCount();
    if (index > 0) return PointOf(parent.GetChild(index - 1));
    // A closed spline wraps: with four children, index 0 gets child 3. A lone point gets null
    // rather than itself.
    return spline->IsClosed() && count > 1 ? PointOf(parent.GetChild(count - 1)) : nullptr;
}

KitSplineControlPoint* KitSplineControlPoint::GetNext() const {
    KitSpline* spline = GetSpline();
    if (!spline) return nullptr;
    const SceneObject& parent = *GetSceneObject().GetParent();
    const size_t index = GetSceneObject().GetSiblingIndex();
    const size_t count = parent.GetChildCount();
    if (index + 1 < count) return PointOf(parent.GetChild(index + 1));
    return spline->IsClosed() && count > 1 ? PointOf(parent.GetChild(0)) : nullptr;
}

void KitSplineControlPoint::ConnectTo(KitSplineControlPoint& other, KitSplineSync sync, KitSplineHeading heading) {
    if (&other == this) return;
    // Has to run before the fields are overwritten, because the old target, which must drop this
    // point from its list, is found through them.
    Disconnect();
    m_Connection.m_From = Ref<KitSplineControlPoint>(this);
    m_Connection.m_To = Ref<KitSplineControlPoint>(&other);
    m_Connection.m_Sync = sync;
    m_Connection.m_Heading = heading;
    Announce();
    other.ApplySync(m_Connection, *this);
    // The curves at both ends may now carry on across the join.
    if (KitSpline* spline = GetSpline()) spline->m_SettingsChanged = true;
    if (KitSpline* spline = other.GetSpline()) spline->m_SettingsChanged = true;
}

void KitSplineControlPoint::Disconnect() {
    KitSplineControlPoint* other = m_Connection.GetTo();
    if (other) {
        other->Forget(*this);
        if (KitSpline* spline = other->GetSpline()) spline->m_SettingsChanged = true;
    }
    // Tests the stored handle and not the resolved pointer, so this point's own spline is flagged
    // even when the target no longer resolves.
    if (m_Connection.m_To.GetHandle().generation != 0) {
        if (KitSpline* spline = GetSpline()) spline->m_SettingsChanged = true;
    }
    m_Connection = KitSplineConnection();
}

void KitSplineControlPoint::ClearConnections() {
    Disconnect();
    // Gathered into a separate list because each Disconnect below calls Forget on this point,
    // which erases from m_ConnectedFrom.
    std::vector<KitSplineControlPoint*> incoming;
    GetConnectingPoints(incoming);
    for (KitSplineControlPoint* point : incoming) point->Disconnect();
    m_ConnectedFrom.clear();
}

const KitSplineConnection* KitSplineControlPoint::GetConnection() const {
    // A connection whose target no longer resolves counts as none, even though its fields are
    // still set.
    return m_Connection.GetTo() ? &m_Connection : nullptr;
}

const KitSplineConnection* KitSplineControlPoint::FindConnection() const {
    if (const KitSplineConnection* own = GetConnection()) return own;
    for (const Ref<KitSplineControlPoint>& ref : m_ConnectedFrom) {
        // A stale entry (a copy made elsewhere, a connection moved on) is not one.
        const KitSplineControlPoint* point = ref.Get();
        if (point && point->m_Connection.GetTo() == this) return &point->m_Connection;
    }
    return nullptr;
}

void KitSplineControlPoint::GetConnectingPoints(std::vector<KitSplineControlPoint*>& out) const {
    out.clear();
    for (const Ref<KitSplineControlPoint>& ref : m_ConnectedFrom) {
        KitSplineControlPoint* point = ref.Get();
        if (point && point->m_Connection.GetTo() == this) out.push_back(point);
    }
}

void KitSplineControlPoint::Announce() {
    KitSplineControlPoint* other = m_Connection.GetTo();
    if (!other) return;
    const Ref<KitSplineControlPoint> self(this);
    // ConnectTo and OnAfterLoad both announce, so an entry that is already listed must not be
    // added twice.
    if (std::find(other->m_ConnectedFrom.begin(), other->m_ConnectedFrom.end(), self) == other->m_ConnectedFrom.end()) {
        other->m_ConnectedFrom.push_back(self);
    }
}

void KitSplineControlPoint::Forget(const KitSplineControlPoint& point) {
    // Also sweeps out references that no longer resolve, so dead entries go whenever a point
    // disconnects.
    std::erase_if(m_ConnectedFrom, [&](const Ref<KitSplineControlPoint>& ref) { return !ref || ref.Get() == &point; });
}

void KitSplineControlPoint::ApplySync(const KitSplineConnection& connection, const KitSplineControlPoint& leader) {
    Transform& transform = GetTransform();
    const Transform& from = leader.GetTransform();
    if (connection.SyncsPosition()) {
        const glm::vec3 offset = from.GetPosition() - transform.GetPosition();
        if (glm::dot(offset, offset) > kSamePosition) transform.SetPosition(from.GetPosition());
    }
    if (connection.SyncsRotation()) {
        // A quaternion and its negation are the same rotation, hence the absolute value: a dot
        // product of -1 needs no change.
        if (std::abs(glm::dot(from.GetRotation(), transform.GetRotation())) < kSameRotation) {
            transform.SetRotation(from.GetRotation());
        }
    }
}

void KitSplineControlPoint::OnAfterLoad() {
    Announce();  // a copy of a point whose connection leads out of the copied tree
}

bool KitSplineControlPoint::IsSegment() const {
    KitSpline* spline = GetSpline();
    const int index = GetIndex();
    return spline && index >= 0 && static_cast<size_t>(index) < spline->GetSegmentCount();
}

float KitSplineControlPoint::GetTF() const {
    KitSpline* spline = GetSpline();
    const int index = GetIndex();
    if (!spline || index < 0 || spline->GetSegmentCount() == 0) return 0;
    // The last of four points on an open spline starts no segment but still has a place: index 3
    // over 3 segments gives 1.
    return std::min(spline->SegmentToTF(index, 0), 1.0f);
}

float KitSplineControlPoint::GetDistance() const {
    KitSpline* spline = GetSpline();
    return spline ? spline->TFToDistance(GetTF()) : 0;
}

float KitSplineControlPoint::GetSegmentLength() const {
    KitSpline* spline = GetSpline();
    if (!IsSegment()) return 0;
    // A difference of sampled distances, so this is the summed length of the chords between
    // samples and not the exact arc length.
    return spline->TFToDistance(LocalFToTF(1)) - spline->TFToDistance(LocalFToTF(0));
}

float KitSplineControlPoint::LocalFToTF(float localF) const {
    KitSpline* spline = GetSpline();
    const int index = GetIndex();
    if (!spline || index < 0) return 0;
    return spline->SegmentToTF(index, std::clamp(localF, 0.0f, 1.0f));
}

glm::vec3 KitSplineControlPoint::Interpolate(float localF) const {
    KitSpline* spline = GetSpline();
    if (!IsSegment()) return GetTransform().GetPosition();
    // Evaluate reads the cached positions without refreshing them, so the update has to come
    // first.
    spline->Update();
    return spline->Evaluate(GetIndex(), std::clamp(localF, 0.0f, 1.0f));
}

glm::vec3 KitSplineControlPoint::GetTangent(float localF) const {
    KitSpline* spline = GetSpline();
    // At localF 1 the tf equals the start of the following segment, so where there is one the
    // tangent looks along that segment.
    return IsSegment() ? spline->GetTangent(LocalFToTF(localF)) : glm::vec3(0);
}

glm::vec3 KitSplineControlPoint::InterpolateFast(float localF) const {
    KitSpline* spline = GetSpline();
    return IsSegment() ? spline->InterpolateFast(LocalFToTF(localF)) : GetTransform().GetPosition();
}

glm::vec3 KitSplineControlPoint::GetTangentFast(float localF) const {
    KitSpline* spline = GetSpline();
    return IsSegment() ? spline->GetTangentFast(LocalFToTF(localF)) : glm::vec3(0);
}

namespace {
std::span<glm::vec3> SegmentSpan(std::vector<glm::vec3>& samples, int index, int granularity) {
    // Neighbouring segments share the sample where they meet: at granularity 20, segment 2 covers
    // samples 40 to 60 and segment 3 begins at 60. Writing the last element of one span therefore
    // changes the first of the next.
    const auto start = static_cast<size_t>(index) * static_cast<size_t>(granularity);
    return {samples.data() + start, static_cast<size_t>(granularity) + 1};
}
}  // namespace

// The span points into the spline's own sample array, which every resampling refills. Fetch it
// again after a refresh; values written through it last until then.
std::span<glm::vec3> KitSplineControlPoint::GetApproximation() {
    KitSpline* spline = GetSpline();
    if (!IsSegment()) return {};
    spline->Update();
    return SegmentSpan(spline->m_Samples.positions, GetIndex(), spline->m_Granularity);
}

std::span<glm::vec3> KitSplineControlPoint::GetApproximationUp() {
    KitSpline* spline = GetSpline();
    if (!IsSegment()) return {};
    spline->Update();
    return SegmentSpan(spline->m_Samples.ups, GetIndex(), spline->m_Granularity);
}

std::span<glm::vec3> KitSplineControlPoint::GetApproximationT() {
    KitSpline* spline = GetSpline();
    if (!IsSegment()) return {};
    spline->Update();
    return SegmentSpan(spline->m_Samples.tangents, GetIndex(), spline->m_Granularity);
}

}  // namespace engine
