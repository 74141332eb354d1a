/*
 * Keeps the input and output ends of a piece of track geometry and does everything that starts
 * from them: finding splines, checking and naming them, joining to neighbours, and authoring from
 * guide meshes. The two lists are the shared state, and a spline is found only by walking from the
 * control points its ends hold. A reference is authored first, by adding ends, building splines
 * and naming them, and then validated. A copy of it becomes a piece's instance in
 * FinaliseForInstance, whose last step sets `owner`; from then on restricted searches stay within
 * that instance. Scene groups are created the first time they are asked for.
 */
#include "track/piece/TrackRefBase.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/scene/Transform_FindOrCreateChildTransform.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/authoring/CreateSplineFromTriStrip.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackChildInfo.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

DESCRIBE(TrackRefBase, engine::Component) {
    FIELD(owner);
    FIELD(m_SplineGuideGroup);
    FIELD(m_AlignmentSplineGuideGroup);
    FIELD(m_LaneSplineGuideGroup);
    FIELD(m_SplineGroup);
    FIELD(m_AlignmentSplineGroup);
    FIELD(m_LaneSplineGroup);
    FIELD(inputs);
    FIELD(outputs);
    FIELD(m_RefConnectionGroup);
    FIELD(m_LanesGroup);
}

namespace {

// Guide end points closer than this are joined when splines are made from guides.
constexpr float kGuideJoinDistance = 0.1f;

// The leading space separates the tag from what the name already holds, so "Align" plus the input
// tag and letter A gives "Align I:A".
const char* DirectionTag(TrackConnectionDirection direction) {
    return direction == TrackConnectionDirection::Input ? " I:" : " O:";
}

}  // namespace

// Worked out from `owner` at each call, so there is no second flag to keep in step. Setting
// `owner` is what turns on the restricted searches in
// TrackRefConnectionPoint::RestrictToOwnerArgument.
TrackRefBase::TrackRefType TrackRefBase::trackRefType() const {
    return owner.Get() != nullptr ? TrackRefType::Instance : TrackRefType::Reference;
}

std::vector<engine::Ref<TrackRefConnectionPoint>>& TrackRefBase::GetConnections(TrackConnectionDirection direction) {
    return direction == TrackConnectionDirection::Input ? inputs : outputs;
}

const std::vector<engine::Ref<TrackRefConnectionPoint>>& TrackRefBase::GetConnections(
    TrackConnectionDirection direction) const {
    return direction == TrackConnectionDirection::Input ? inputs : outputs;
}

// An empty entry throws just like an id past the end, so callers can use the result without a null
// test. With two ends, ids 0 and 1 are accepted while -1 and 2 throw.
TrackRefConnectionPoint& TrackRefBase::GetConnection(TrackConnectionDirection direction, int32_t id) const {
    const auto& list = GetConnections(direction);
    if (id < 0 || static_cast<size_t>(id) >= list.size() || list[static_cast<size_t>(id)].Get() == nullptr) {
        throw std::out_of_range("connection id outside the reference's ends");
    }
    return *list[static_cast<size_t>(id)].Get();
}

// Empty entries are passed on as null pointers, so a caller must test each one before using it.
std::vector<TrackRefConnectionPoint*> TrackRefBase::GetAllConnectionPointRefs() const {
    std::vector<TrackRefConnectionPoint*> all;
    for (const auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) all.push_back(point.Get());
    }
    return all;
}

// Adds to `found` without clearing it, which lets FindAllConnectedSplines gather both kinds in one
// list. The returned reference is the caller's own vector. The restriction has an effect only on
// an instance; on an authored reference the walk has no owner limit.
std::vector<TrackRefSpline*>& TrackRefBase::FindConnectedAlignmentSplines(std::vector<TrackRefSpline*>& found,
                                                                          bool restrictToThisTrack) {
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() != nullptr) point->FindConnectedAlignmentSplines(found, restrictToThisTrack);
        }
    }
    return found;
}

void TrackRefBase::FindConnectedLaneSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack) {
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() != nullptr) point->FindConnectedLaneSplines(found, restrictToThisTrack);
        }
    }
}

// The alignment pass must stay first: FindSpline returns the first match in this order, and
// NameSplines hands out its running numbers in it.
void TrackRefBase::FindAllConnectedSplines(std::vector<TrackRefSpline*>& found, bool restrictToThisTrack) {
    FindConnectedAlignmentSplines(found, restrictToThisTrack);
    FindConnectedLaneSplines(found, restrictToThisTrack);
}

TrackRefSpline* TrackRefBase::FindSpline(std::string_view name) {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        if (spline->GetSceneObject().GetName() == name) return spline;
    }
    return nullptr;
}

// Returns the cached transform while it is alive, and otherwise finds or creates the child and
// caches it again. Calling a group getter can therefore add objects to the scene; use
// hasSplineGuideGroup() or hasSplineGroup() to ask without creating.
engine::Transform& TrackRefBase::Group(engine::Ref<engine::Transform>& cached, engine::Transform& under,
                                       std::string_view path) {
    if (engine::Transform* live = cached.Get()) return *live;
    engine::Transform& group = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(under, path);
    cached = engine::Ref<engine::Transform>(&group);
    return group;
}

engine::Transform& TrackRefBase::splineGuideGroup() {
    return Group(m_SplineGuideGroup, GetTransform(), "SplineGuides");
}
// The parent getter runs before the cache is looked at, so asking for this group also brings
// "SplineGuides" into being. The other nested groups work the same way.
engine::Transform& TrackRefBase::alignmentSplineGuideGroup() {
    return Group(m_AlignmentSplineGuideGroup, splineGuideGroup(), "Alignment");
}
engine::Transform& TrackRefBase::laneSplineGuideGroup() {
    return Group(m_LaneSplineGuideGroup, splineGuideGroup(), "Lanes");
}
engine::Transform& TrackRefBase::splineGroup() {
    return Group(m_SplineGroup, GetTransform(), "Splines");
}
engine::Transform& TrackRefBase::alignmentSplineGroup() {
    return Group(m_AlignmentSplineGroup, splineGroup(), "Alignment");
}
engine::Transform& TrackRefBase::laneSplineGroup() {
    return Group(m_LaneSplineGroup, splineGroup(), "Lane Splines");
}
engine::Transform& TrackRefBase::refConnectionGroup() {
    return Group(m_RefConnectionGroup, GetTransform(), kGroupName_ConnectionPoints);
}
// Shares the name "Lane Splines" with laneSplineGroup() but is a different object: this one hangs
// directly below the piece, the other below "Splines".
engine::Transform& TrackRefBase::lanesGroup() {
    return Group(m_LanesGroup, GetTransform(), kGroupName_Lanes);
}

// Stops at the first failure, so one call logs at most one message, and inputs are checked before
// outputs. With `logErrors` false the result is the same but nothing is written.
bool TrackRefBase::AreAllConnectionsSetup(bool logErrors) {
    const std::string& name = GetSceneObject().GetName();
    const auto fail = [&](const std::string& message) {
        if (logErrors) engine::Log::Error("{}{}", name, message);
        return false;
    };
    if (inputs.empty()) return fail(" must have input connection points!");
    if (outputs.empty()) return fail(" must have output connection points!");
    for (const auto* list : {&inputs, &outputs}) {
        float leftmost = -std::numeric_limits<float>::infinity();
        for (const auto& ref : *list) {
            const TrackRefConnectionPoint* point = ref.Get();
            if (point == nullptr || point->alignmentSplineCP.Get() == nullptr) {
                return fail(" alignment spline is not set.");
            }
            const engine::Vector3 world = point->alignmentSplineCP->GetTransform().GetPosition();
            const float x = engine::Vector3(point->GetTransform().GetWorldToLocal() * engine::Vector4(world, 1.0f)).x;
            if (x < leftmost) {
                return fail(
                    " TrackGeneration expects connection order to be left to right, left most being positioned "
                    "further down the x axis. ");
            }
            leftmost = x;
            if (point->laneCPs.empty()) {
                return fail(" connection:" + point->GetSceneObject().GetName() +
                            "  must have some lane splines described!");
            }
            // Compares splines rather than control points, so two different control points of one
            // spline still count as re-use. With three lanes, lane 1 is compared with the
            // alignment and then with lanes 0 and 2.
            const TrackRefSpline* alignment = point->GetAlignment();
            for (int32_t j = 0; j < point->laneCount(); ++j) {
                if (point->laneCPs[static_cast<size_t>(j)].Get() == nullptr) return fail("'s lanes are not all setup.");
                const TrackRefSpline* lane = point->GetLane(j);
                if (lane == alignment) return fail(" cannot re-use alignment spline as lane spline");
                for (int32_t k = 0; k < point->laneCount(); ++k) {
                    if (k != j && point->GetLane(k) == lane) return fail(" cannot re-use lane splines.");
                }
            }
        }
    }
    return true;
}

// Checks only splines that can be reached from the ends. The prefix test comes first for each
// spline, so a name such as "Curve" fails even when nothing else uses it. Names are compared whole
// and case matters.
bool TrackRefBase::AreSplineNamesUnique(bool logErrors) {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    const std::string& name = GetSceneObject().GetName();
    for (size_t i = 0; i < splines.size(); ++i) {
        const std::string& splineName = splines[i]->GetSceneObject().GetName();
        if (!splineName.starts_with("Align") && !splineName.starts_with("Lane")) {
            if (logErrors) {
                engine::Log::Error("{} must have consistently named splines! Run the 'Name Splines' button", name);
            }
            return false;
        }
        for (size_t j = 0; j < splines.size(); ++j) {
            if (j == i || splines[j]->GetSceneObject().GetName() != splineName) continue;
            if (logErrors) {
                engine::Log::Error("{} must have uniquely named splines! Run the 'Name Splines' button", name);
            }
            return false;
        }
    }
    return true;
}

// Both results are stored before they are combined; writing the calls directly around && would
// skip the name check, and its message, whenever the connections fail.
bool TrackRefBase::ValidateSetupForReference(bool logErrors) {
    const bool connections = AreAllConnectionsSetup(logErrors);
    const bool names = AreSplineNamesUnique(logErrors);
    return connections && names;
}

// Leaves the show-connections flag as it was, unlike FinaliseForInstance, which sets it on every
// spline it finds.
void TrackRefBase::FinaliseForReference() {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        spline->SetShowCurveOnlyWhenSelected(true);
        spline->SetShowControlPoints(false);
        spline->SetShowOrientation(false);
    }
}

// Expects a fresh copy whose `owner` is still empty. Both searches then run without an owner
// limit, which is needed because the splines are only given their owner in the first loop.
void TrackRefBase::FinaliseForInstance(TrackBase& newOwner) {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        spline->owner = engine::Ref<TrackRefBase>(this);
        spline->SetShowCurveOnlyWhenSelected(true);
        spline->SetShowControlPoints(false);
        spline->SetShowConnections(false);
        spline->SetShowOrientation(false);
    }
    // Runs after the general loop because it overrides two of the flags set there: alignment
    // curves stay drawn and show their connections, while lane curves appear only when selected.
    std::vector<TrackRefSpline*> alignments;
    FindConnectedAlignmentSplines(alignments, true);
    for (TrackRefSpline* spline : alignments) {
        spline->SetShowCurveOnlyWhenSelected(false);
        spline->SetShowConnections(true);
    }
    // Looks the group up by name instead of calling splineGuideGroup(), which would create one
    // just to destroy it. The text must match the path used in that getter.
    if (engine::SceneObject* guides = GetSceneObject().FindChild("SplineGuides")) {
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(guides));
    }
    // All three caches point into the subtree that was just removed. Once cleared, a later getter
    // call starts with a new search.
    m_SplineGuideGroup = {};
    m_AlignmentSplineGuideGroup = {};
    m_LaneSplineGuideGroup = {};
    std::vector<TrackChildInfo*> found;
    GetSceneObject().GetComponentsInChildren(found, false);
    // Held by reference: a marked object inside another marked one goes with its parent.
    std::vector<engine::Ref<TrackChildInfo>> marked(found.begin(), found.end());
    for (const auto& info : marked) {
        if (info.Get() != nullptr && info->ignore) {
            engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&info->GetSceneObject()));
        }
    }
    // Set last, since from here on trackRefType() reports Instance and restricted searches accept
    // only splines owned by this object.
    owner = engine::Ref<TrackBase>(&newOwner);
}

// Both ids are looked up before the join begins, so a bad id throws while the existing joins are
// still untouched.
void TrackRefBase::ConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId,
                                   engine::KitSplineSync sync, engine::KitSplineHeading heading) {
    GetConnection(TrackConnectionDirection::Output, outputId)
        .ConnectTo(target.GetConnection(TrackConnectionDirection::Input, targetInputId), sync, heading);
}

void TrackRefBase::DisconnectOutput(int32_t outputId) {
    GetConnection(TrackConnectionDirection::Output, outputId).Disconnect();
}

// Disconnecting an end also clears its partner. If an output of this piece is joined to one of its
// own inputs, the input pass undoes the join and the output pass then finds no partner and does
// nothing.
void TrackRefBase::DisconnectAll() {
    for (auto* list : {&inputs, &outputs}) {
        for (const auto& point : *list) {
            if (point.Get() != nullptr) point->Disconnect();
        }
    }
}

// Acceptance is asked in both directions, because each kind decides only for itself. The ids are
// looked up after that, so a bad id throws only when the kinds agree.
bool TrackRefBase::CanConnectOutputTo(int32_t outputId, TrackRefBase& target, int32_t targetInputId) {
    if (!CanConnectToType(target) || !target.CanConnectToType(*this)) return false;
    return TrackRefConnectionPoint::AreConnectionsSymetrical(
        GetConnection(TrackConnectionDirection::Output, outputId),
        target.GetConnection(TrackConnectionDirection::Input, targetInputId));
}

// Throws rather than giving a default answer, so a derived kind has to override it before
// CanConnectTo or CanConnectOutputTo can be used with it.
bool TrackRefBase::CanConnectToType(const TrackRefBase&) const {
    throw std::logic_error("TrackRefBase.CanConnectToType is not implemented for this kind of reference");
}

TrackBase* TrackRefBase::CreateTrackPiece() {
    throw std::logic_error("TrackRefBase.CreateTrackPiece is not implemented for this kind of reference");
}

void TrackRefBase::RefreshAllMySplines() {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) spline->RefreshImmediately();
}

// A negative index appends and one beyond the end is clamped to the end: with two ends, -1 and 9
// both give position 2. The new end has no control points yet, so AreAllConnectionsSetup fails
// until they are assigned.
TrackRefConnectionPoint& TrackRefBase::AddConnectionPoint(TrackConnectionDirection direction, int32_t index) {
    auto& list = GetConnections(direction);
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(
        "Connection", engine::Ref<engine::SceneObject>(&refConnectionGroup().GetSceneObject()));
    TrackRefConnectionPoint& point = *object->AddComponent<TrackRefConnectionPoint>();
    const size_t at = index < 0 ? list.size() : std::min(static_cast<size_t>(index), list.size());
    point.Setup(*this, direction, static_cast<int32_t>(at));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref<TrackRefConnectionPoint>(&point));
    // Restores the rule that an end's connectionId equals its list position. Inserting at 0 before
    // two ends turns their ids 0 and 1 into 1 and 2, and their object names follow.
    UpdateConnectionPointIndexes(direction, static_cast<int32_t>(at));
    return point;
}

// The range is checked before anything is destroyed, so a bad index leaves the list unchanged. The
// object goes before its entry is erased, as the entry is the way to reach it. Removing index 0 of
// three renumbers the other two to 0 and 1.
void TrackRefBase::RemoveConnectionPoint(TrackConnectionDirection direction, int32_t index) {
    auto& list = GetConnections(direction);
    if (list.empty()) return;
    const size_t at = index < 0 ? list.size() - 1 : static_cast<size_t>(index);
    if (at >= list.size()) throw std::out_of_range("connection index outside the reference's ends");
    if (TrackRefConnectionPoint* point = list[at].Get()) {
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&point->GetSceneObject()));
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    UpdateConnectionPointIndexes(direction, static_cast<int32_t>(at));
}

// A negative start renumbers the whole list. Empty entries keep their slot, so the ends behind
// them are still numbered by true position.
void TrackRefBase::UpdateConnectionPointIndexes(TrackConnectionDirection direction, int32_t startingIndex) {
    auto& list = GetConnections(direction);
    for (size_t i = static_cast<size_t>(std::max(startingIndex, 0)); i < list.size(); ++i) {
        if (TrackRefConnectionPoint* point = list[i].Get()) {
            point->connectionId = static_cast<int32_t>(i);
            point->UpdateName();
        }
    }
}

// Moves only the end object and leaves its rotation alone. Ends without an alignment control point
// stay where they are.
void TrackRefBase::UpdateConnectionPointPositions() {
    for (TrackRefConnectionPoint* point : GetAllConnectionPointRefs()) {
        if (point == nullptr || point->alignmentSplineCP.Get() == nullptr) continue;
        point->GetTransform().SetPosition(point->alignmentSplineCP->GetTransform().GetPosition());
    }
}

// Returns the position only; the caller has to know from the control point's place on its spline
// which list was meant. A control point in the middle of a spline gives -1. If a spline has a
// single control point, the first test wins and only the inputs are searched.
int32_t TrackRefBase::FindConnectionId(const engine::KitSplineControlPoint& cp) const {
    const engine::KitSpline* spline = cp.GetSpline();
    if (spline == nullptr) return -1;
    const std::vector<engine::Ref<TrackRefConnectionPoint>>* list = nullptr;
    if (spline->GetFirstControlPoint() == &cp) {
        list = &inputs;
    } else if (spline->GetLastControlPoint() == &cp) {
        list = &outputs;
    } else {
        return -1;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const TrackRefConnectionPoint* point = (*list)[i].Get();
        if (point == nullptr) continue;
        if (point->alignmentSplineCP.Get() == &cp) return static_cast<int32_t>(i);
        for (const auto& lane : point->laneCPs) {
            if (lane.Get() == &cp) return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The new splines are not entered in any connection point, so searches from the ends miss them
// until an end's control points lead to them. A type outside the two known values returns an empty
// list and changes nothing.
std::vector<TrackRefSpline*> TrackRefBase::CreateSplinesFromGuides(SplineType type, bool flippedDirection,
                                                                   bool destroyExisting) {
    if (type != SplineType::Alignment && type != SplineType::Lane) return {};
    const bool lane = type == SplineType::Lane;
    engine::Transform& guides = lane ? laneSplineGuideGroup() : alignmentSplineGuideGroup();
    engine::Transform& target = lane ? laneSplineGroup() : alignmentSplineGroup();
    // Clearing has to come before building, or the new splines would be removed along with the old
    // ones. The children are copied into references first, so the loop does not depend on the
    // child list while objects vanish from it.
    if (destroyExisting) {
        const std::vector<engine::SceneObject*> children = target.GetSceneObject().GetChildren();
        std::vector<engine::Ref<engine::SceneObject>> doomed(children.begin(), children.end());
        for (const auto& child : doomed) engine::SceneObject::DestroyImmediate(child);
    }
    std::vector<engine::MeshFilter*> meshes;
    guides.GetSceneObject().GetComponentsInChildren(meshes, false);
    std::vector<TrackRefSpline*> made = CreateSplinesFromTriStrips(meshes, flippedDirection, laneSplineGroup());
    // The splines arrive parented under the lane group whichever type was asked for, so alignment
    // splines reach their own group only here.
    for (TrackRefSpline* spline : made) {
        spline->GetTransform().SetParent(&target, true);
        spline->SetShowCurveOnlyWhenSelected(true);
    }
    return made;
}

// Guides that are null or have no mesh are skipped, so the result can be shorter than `guides` and
// must not be matched to it by index. Each spline takes its guide's name, which
// AreSplineNamesUnique rejects unless it starts with "Align" or "Lane".
std::vector<TrackRefSpline*> TrackRefBase::CreateSplinesFromTriStrips(const std::vector<engine::MeshFilter*>& guides,
                                                                      bool flippedDirection, engine::Transform& under) {
    std::vector<TrackRefSpline*> made;
    for (engine::MeshFilter* guide : guides) {
        if (guide == nullptr || guide->GetSharedMesh() == nullptr) continue;
        TrackRefSpline& spline = TrackRefSpline::CreateDefault();
        const engine::Matrix4 local = guide->GetTransform().GetLocalToWorld();
        CreateSplineFromTriStrip::Create(spline, *guide->GetSharedMesh(), &local, 0, -1, true, flippedDirection);
        spline.GetSceneObject().SetName(guide->GetSceneObject().GetName());
        spline.GetTransform().SetParent(&under, true);
        made.push_back(&spline);
    }
    // Compares every control point of each spline with those of the other splines, in world space;
    // two points of the same spline are never joined. Squared lengths avoid a root: a gap of 0.05
    // gives 0.0025, below 0.01, and joins, while 0.2 gives 0.04 and does not.
    for (TrackRefSpline* a : made) {
        for (TrackRefSpline* b : made) {
            if (a == b) continue;
            for (engine::KitSplineControlPoint* pa : a->GetControlPoints()) {
                for (engine::KitSplineControlPoint* pb : b->GetControlPoints()) {
                    const engine::Vector3 gap = pa->GetTransform().GetPosition() - pb->GetTransform().GetPosition();
                    if (glm::dot(gap, gap) >= kGuideJoinDistance * kGuideJoinDistance) continue;
                    pa->ConnectTo(*pb, engine::KitSplineSync::Position, engine::KitSplineHeading::Sharp);
                }
            }
        }
    }
    return made;
}

void TrackRefBase::OrientSplineCPsToCurve() {
    for (TrackRefConnectionPoint* point : GetAllConnectionPointRefs()) {
        if (point != nullptr) point->OrientEndCPsToCurve();
    }
}

// Names are first reset to the bare prefix, so running it again does not pile new tags on old
// ones. Alignment comes second, so a spline reachable both ways ends up as "Align".
void TrackRefBase::NameSplines() {
    std::vector<TrackRefSpline*> lanes;
    FindConnectedLaneSplines(lanes, true);
    for (TrackRefSpline* spline : lanes) spline->GetSceneObject().SetName("Lane");
    std::vector<TrackRefSpline*> alignments;
    FindConnectedAlignmentSplines(alignments, true);
    for (TrackRefSpline* spline : alignments) spline->GetSceneObject().SetName("Align");

    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    std::vector<bool> named(splines.size(), false);
    for (auto direction : {TrackConnectionDirection::Input, TrackConnectionDirection::Output}) {
        const auto& list = GetConnections(direction);
        for (size_t k = 0; k < list.size(); ++k) {
            const TrackRefConnectionPoint* point = list[k].Get();
            if (point == nullptr) continue;
            const std::string letter(1, static_cast<char>('A' + static_cast<int>(k)));
            // Each end adds a tag to the splines it uses, inputs before outputs. A spline that is
            // lane 1 of the first input and of the second output grows from "Lane" to "Lane I:A1"
            // and then "Lane I:A1 O:B1".
            for (size_t s = 0; s < splines.size(); ++s) {
                TrackRefSpline* spline = splines[s];
                std::string name = spline->GetSceneObject().GetName();
                if (point->GetAlignment() == spline) {
                    name += DirectionTag(direction) + letter;
                    named[s] = true;
                }
                for (int32_t d = 0; d < point->laneCount(); ++d) {
                    if (point->GetLane(d) != spline) continue;
                    name += DirectionTag(direction) + letter + std::to_string(d);
                    named[s] = true;
                }
                spline->GetSceneObject().SetName(name);
            }
        }
    }
    // Splines reached only through others have no tag and would share the bare prefix. One counter
    // serves both kinds, so one such alignment and one such lane become "Align 0" and "Lane 1".
    int running = 0;
    for (size_t s = 0; s < splines.size(); ++s) {
        if (named[s]) continue;
        splines[s]->GetSceneObject().SetName(splines[s]->GetSceneObject().GetName() + " " + std::to_string(running++));
    }
}

// Writes all four flags on each spline at every call, so nothing carries over from an earlier
// level or from the Finalise methods.
void TrackRefBase::SetSplineVisibility(int32_t level) {
    std::vector<TrackRefSpline*> splines;
    FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        const bool details = level < 1;
        spline->SetShowControlPoints(details);
        spline->SetShowOrientation(details);
        spline->SetShowConnections(details);
        spline->SetShowCurveOnlyWhenSelected(level == MaxSplineVisibility);
    }
}

}  // namespace game
