/*
 * Keeps one placed piece of track: the reference it is made from, the instance built from that,
 * and the numbered connection points that join it to its neighbours. SetReference sizes the points
 * and drops the old instance; BuildInstance asks the derived kind for a new one, and SetInstance
 * swaps it in, derives its spline lists, bounds and caches, and links it to the neighbours. Links
 * are held by the points, so they outlast a rebuild and are repeated on the instances when both
 * sides have one. Nearest-point queries use baked splines that are renewed once the piece has
 * moved.
 */
#include "track/piece/TrackBase.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>
#include <stdexcept>

#include "core/geometry/Bounds_Rotate.h"
#include "core/geometry/Matrix44_GetRotation.h"
#include "core/scene/Transform_FindOrCreateChildTransform.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/splines/KitSpline.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/pool/AssetToken.h"
#include "spline/resources/ResMan.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/TrackRefSpline.h"

namespace game {

// The spline lists, local bounds and bake caches are not listed; SetInstance and the cache methods
// derive them again from the instance.
DESCRIBE(TrackBase, engine::Component) {
    FIELD(categories);
    FIELD(m_RefTrack);
    FIELD(m_Instance);
    FIELD(inputConnections);
    FIELD(outputConnections);
    FIELD(initialized);
    FIELD(baseMeshLayers);
    FIELD(decorationLayers);
    FIELD(laneItemLayers);
    FIELD(decorationlevel);
}

DESCRIBE(TrackBase::LayerDesc, void) {
    FIELD(layer);
    FIELD(seed);
    FIELD(dynamicStartTf);
    FIELD(dynamicEndTf);
}

namespace {

// The piece counts as unmoved within these, as the engine compares poses.
constexpr float kUnmovedDistanceSq = 1e-10f;
// The dot of two unit quaternions is the cosine of half the angle between them, so 0.999999 allows
// a turn of about 0.16 degrees. The squared distance above allows about 0.00001 units.
constexpr float kUnmovedRotationDot = 0.999999f;
// Bake with the spline's own granularity.
constexpr int kOwnGranularity = -1;

constexpr auto kNoSync = engine::KitSplineSync::None;
constexpr auto kSharp = engine::KitSplineHeading::Sharp;

// Turns a bad id into an exception before the list is touched; the connect and disconnect methods
// rely on it for their range checks.
TrackConnectionPoint& At(std::vector<engine::Ref<TrackConnectionPoint>>& list, int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= list.size()) throw std::out_of_range("connection id outside the list");
    return *list[static_cast<size_t>(id)];
}

}  // namespace

// The bounds are stored in the piece's space and transformed on request, so moving the piece does
// not make them stale.
engine::Bounds TrackBase::worldBounds() const {
    return Bounds_Rotate::Tranform(m_LocalBounds, GetTransform().GetLocalToWorld());
}

// A piece that its factory has already initialised is left alone.
void TrackBase::OnStarted() {
    if (!initialized) Initialize();
}

void TrackBase::Initialize() {
    initialized = true;
}

// Makes the number of inputs and outputs match the new reference, then drops the instance and all
// links, since both belonged to the old reference. Null removes every connection point and leaves
// the piece without a reference.
void TrackBase::SetReference(TrackRefBase* newReference) {
    if (newReference == nullptr) {
        while (!inputConnections.empty()) RemoveConnectionPoint(TrackConnectionDirection::Input, -1);
        while (!outputConnections.empty()) RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    } else {
        // Points are added or removed at the end of the list (-1), so the lower ids keep their
        // objects. Going from three outputs to one removes id 2, then id 1.
        for (auto direction : {TrackConnectionDirection::Input, TrackConnectionDirection::Output}) {
            const size_t wanted = newReference->GetConnections(direction).size();
            while (GetConnections(direction).size() < wanted) AddConnectionPoint(direction, -1);
            while (GetConnections(direction).size() > wanted) RemoveConnectionPoint(direction, -1);
        }
        // A reference with ends that are not set up is refused here, and m_RefTrack stays as it
        // was.
        if (!newReference->AreAllConnectionsSetup(true)) return;
        newReference->FinaliseForReference();
    }
    if (HasInstance()) DestroyInstance();
    DisconnectAll();
    m_RefTrack = engine::Ref<TrackRefBase>(newReference);
}

void TrackBase::ClearReference() {
    if (HasInstance()) DestroyInstance();
    if (HasReference()) SetReference(nullptr);
}

// Without a reference this only removes the old instance. The derived kind makes the new one in
// BuildPassInstance, and SetInstance takes it over.
void TrackBase::BuildInstance() {
    if (HasInstance()) DestroyInstance();
    if (HasReference()) SetInstance(BuildPassInstance());
}

// A derived kind has to override this; a piece with a reference but no override throws on
// BuildInstance.
TrackRefBase* TrackBase::BuildPassInstance() {
    throw std::logic_error("TrackBase.BuildPassInstance is not implemented for this kind of piece");
}

// The single place where an instance is replaced or, with null, removed. The piece's connection
// points are not touched, so a rebuilt instance can be linked to the same neighbours again.
void TrackBase::SetInstance(TrackRefBase* newInstance) {
    if (TrackRefBase* old = m_Instance.Get()) {
        // Bakes, layers and links all lean on the old instance, so they are dealt with while its
        // object still exists. The object itself is destroyed last.
        ResetSplineCache();
        if (HasDecorationLayers()) DestroyDecorationLayers();
        if (HasBaseMeshLayers()) DestroyBaseMeshLayers();
        if (HasLaneItemLayers()) DestroyLaneItemLayers();
        old->DisconnectAll();
        old->owner = {};
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&old->GetSceneObject()));
    }
    // The lists hold raw pointers to splines of the old instance and must not outlive it, also
    // when no new instance follows.
    m_Instance = {};
    laneSplines.reset();
    alignmentSplines.reset();
    m_LocalBounds = engine::Bounds();
    m_SplineLocalCache.reset();

    // Set before the finalising steps, because FinaliseInstancePass and ReconnectInstance read the
    // instance from this member and not from a parameter.
    m_Instance = engine::Ref<TrackRefBase>(newInstance);
    if (newInstance == nullptr) return;
    FinaliseInstancePass();
    newInstance->RefreshAllMySplines();
    ReconnectInstance();
}

void TrackBase::DestroyInstance() {
    SetInstance(nullptr);
}

// Prepares a freshly set instance. The order matters: the reference code finalises it first, then
// the lane and alignment lists are filled, and only then can the bounds be computed and the gizmos
// switched off, as both walk those lists.
void TrackBase::FinaliseInstancePass() {
    TrackRefBase& built = *m_Instance;
    built.GetSceneObject().SetName("Instance");
    laneSplines = std::make_unique<std::vector<TrackRefSpline*>>();
    alignmentSplines = std::make_unique<std::vector<TrackRefSpline*>>();
    built.FinaliseForInstance(*this);
    built.FindConnectedLaneSplines(*laneSplines, true);
    built.FindConnectedAlignmentSplines(*alignmentSplines, true);
    CaptureSplineLocalCache();
    m_LocalBounds = CaclulateLocalBounds();
    SetSplineGizmoVisility(GizmoVisibility::Never);
}

// Repeats the piece's links on the new instance. A neighbour without an instance is skipped; it
// makes the link itself when its own instance is set, so the two sides may be built in either
// order.
void TrackBase::ReconnectInstance() {
    TrackRefBase& built = *m_Instance;
    built.DisconnectAll();
    for (size_t i = 0; i < inputConnections.size(); ++i) {
        TrackConnectionPoint* partner = inputConnections[i]->other.Get();
        if (partner == nullptr || !partner->parentTrack->HasInstance()) continue;
        // Instances are joined from output to input, so for this piece's inputs the neighbour's
        // instance makes the call.
        partner->parentTrack->instance()->ConnectOutputTo(partner->connectionId(), built, static_cast<int32_t>(i),
                                                          kNoSync, kSharp);
    }
    for (size_t j = 0; j < outputConnections.size(); ++j) {
        TrackConnectionPoint* partner = outputConnections[j]->other.Get();
        if (partner == nullptr || !partner->parentTrack->HasInstance()) continue;
        built.ConnectOutputTo(static_cast<int32_t>(j), *partner->parentTrack->instance(), partner->connectionId(),
                              kNoSync, kSharp);
    }
}

// Has to be overridden, as only the derived kind knows where its ends lie.
void TrackBase::GetConnectionPosRot(TrackConnectionDirection, int32_t, engine::Vector3&, engine::Quaternion&) const {
    throw std::logic_error("TrackBase.GetConnectionPosRot is not implemented for this kind of piece");
}

// Takes a world position at the reference into the reference's own space and from there to the
// world position at this piece. Needs a reference, as m_RefTrack is used unchecked.
engine::Matrix4 TrackBase::GetReferenceToInstanceMatrix() const {
    return GetTransform().GetLocalToWorld() * m_RefTrack->GetTransform().GetWorldToLocal();
}

std::vector<engine::Ref<TrackConnectionPoint>>& TrackBase::GetConnections(TrackConnectionDirection direction) {
    return direction == TrackConnectionDirection::Input ? inputConnections : outputConnections;
}

std::vector<TrackConnectionPoint*> TrackBase::GetAllConnectionPoints() const {
    std::vector<TrackConnectionPoint*> all;
    all.reserve(inputConnections.size() + outputConnections.size());
    for (const auto& point : inputConnections) all.push_back(point.Get());
    for (const auto& point : outputConnections) all.push_back(point.Get());
    return all;
}

// Inserts a point at `index`, with -1 meaning the end. An index equal to the list size is accepted
// and also appends; anything beyond it throws before an object is created.
TrackConnectionPoint& TrackBase::AddConnectionPoint(TrackConnectionDirection direction, int32_t index) {
    auto& list = GetConnections(direction);
    if (index == -1) index = static_cast<int32_t>(list.size());
    if (index < 0 || static_cast<size_t>(index) > list.size()) throw std::out_of_range("connection index");
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Connection Point");
    TrackConnectionPoint& point = *object->AddComponent<TrackConnectionPoint>();
    point.Setup(*this, direction, index);
    object->SetParent(engine::Ref<engine::SceneObject>(&connectionsGroup().GetSceneObject()), false);
    list.insert(list.begin() + index, engine::Ref<TrackConnectionPoint>(&point));
    // The points behind the new one have moved up. Inserting at 1 in a list of three turns the old
    // ids 1 and 2 into 2 and 3.
    UpdateConnectionPointIndexes(direction, index);
    return point;
}

// Removes the point at `index`, or the last one for -1. An empty list with -1 is a quiet no-op,
// while any other index outside the list throws.
void TrackBase::RemoveConnectionPoint(TrackConnectionDirection direction, int32_t index) {
    auto& list = GetConnections(direction);
    if (list.empty() && index == -1) return;
    if (index == -1) index = static_cast<int32_t>(list.size()) - 1;
    TrackConnectionPoint& point = At(list, index);
    // The link is cut first, while the point exists and its id still matches its place in the
    // list; the neighbour would otherwise keep pointing at a destroyed object.
    Disconnect(direction, index);
    engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&point.GetSceneObject()));
    list.erase(list.begin() + index);
    UpdateConnectionPointIndexes(direction, index);
}

// Restores the rule that a point's id equals its position in its list. Points before
// `startingIndex` have not moved and are skipped; a negative start covers the whole list.
void TrackBase::UpdateConnectionPointIndexes(TrackConnectionDirection direction, int32_t startingIndex) {
    auto& list = GetConnections(direction);
    for (size_t i = static_cast<size_t>(std::max(startingIndex, 0)); i < list.size(); ++i) {
        list[i]->SetConnectionId(static_cast<int32_t>(i));
    }
}

int32_t TrackBase::GetNumActiveConnections(TrackConnectionDirection direction) const {
    const auto& list = direction == TrackConnectionDirection::Input ? inputConnections : outputConnections;
    int32_t count = 0;
    for (const auto& point : list) count += point.Get() != nullptr && point->HasConnection() ? 1 : 0;
    return count;
}

// Joins an output of this piece to an input of `target`. Both ids are checked before anything
// changes, and an end that is already taken loses its old partner, since an end holds one link at
// most.
void TrackBase::ConnectOutput(int32_t outputId, TrackBase& target, int32_t targetInputId) {
    TrackConnectionPoint& output = At(outputConnections, outputId);
    TrackConnectionPoint& input = At(target.inputConnections, targetInputId);
    if (output.HasConnection()) DisconnectOutput(outputId);
    if (input.HasConnection()) target.DisconnectInput(targetInputId);
    output.ConnectTo(input);
    // If either instance is missing, only the points are joined; ReconnectInstance links the
    // instances once the later one is set.
    if (HasInstance() && target.HasInstance()) {
        instance()->ConnectOutputTo(outputId, *target.instance(), targetInputId, kNoSync, kSharp);
    }
}

// The same link seen from the other side, passed on so that joining is done in one place.
void TrackBase::ConnectInput(int32_t inputId, TrackBase& target, int32_t targetOutputId) {
    target.ConnectOutput(targetOutputId, *this, inputId);
}

// Cuts the link on the instance, if there is one, and then on the connection point.
void TrackBase::DisconnectOutput(int32_t outputId) {
    TrackConnectionPoint& output = At(outputConnections, outputId);
    if (HasInstance()) instance()->DisconnectOutput(outputId);
    output.Disconnect();
}

void TrackBase::DisconnectInput(int32_t inputId) {
    TrackConnectionPoint& input = At(inputConnections, inputId);
    // An input is cut through the output that feeds it, so the neighbour's instance is unlinked as
    // well. An input without a partner needs nothing.
    if (TrackConnectionPoint* partner = input.other.Get()) {
        partner->parentTrack->DisconnectOutput(partner->connectionId());
    }
}

void TrackBase::Disconnect(TrackConnectionDirection direction, int32_t index) {
    if (direction == TrackConnectionDirection::Input) {
        DisconnectInput(index);
    } else {
        DisconnectOutput(index);
    }
}

void TrackBase::DisconnectAll() {
    for (size_t i = 0; i < inputConnections.size(); ++i) {
        if (inputConnections[i]->HasConnection()) DisconnectInput(static_cast<int32_t>(i));
    }
    for (size_t j = 0; j < outputConnections.size(); ++j) {
        if (outputConnections[j]->HasConnection()) DisconnectOutput(static_cast<int32_t>(j));
    }
}

// Both pieces need an instance as well as a reference, although the decision itself is left to the
// references.
bool TrackBase::CanConnectOutputTo(int32_t outputId, TrackBase& target, int32_t targetInputId) {
    if (!HasReference() || !HasInstance() || !target.HasReference() || !target.HasInstance()) return false;
    return reference()->CanConnectOutputTo(outputId, *target.reference(), targetInputId);
}

bool TrackBase::CanConnectInputTo(int32_t inputId, TrackBase& target, int32_t targetOutputId) {
    return target.CanConnectOutputTo(targetOutputId, *this, inputId);
}

// Walks all links depth first and appends every piece it reaches, this one included. `found`
// doubles as the visited set, which ends the walk on closed circuits; a list that already holds
// this piece is left unchanged.
void TrackBase::FindConnectedTracks(std::vector<TrackBase*>& found) {
    if (std::find(found.begin(), found.end(), this) != found.end()) return;
    found.push_back(this);
    for (TrackConnectionPoint* point : GetAllConnectionPoints()) {
        if (point->HasConnection()) point->other->parentTrack->FindConnectedTracks(found);
    }
}

// Follows one direction only, so Output gives this piece and what lies downstream, and Input what
// lies upstream.
void TrackBase::FindConnectedTracks(TrackConnectionDirection direction, std::vector<TrackBase*>& found) {
    if (std::find(found.begin(), found.end(), this) != found.end()) return;
    found.push_back(this);
    for (const auto& point : GetConnections(direction)) {
        if (point->HasConnection()) point->other->parentTrack->FindConnectedTracks(direction, found);
    }
}

// One entry per link, not per piece: a neighbour joined at both ends appears twice.
std::vector<TrackBase*> TrackBase::GetAllAdjacentTrack() const {
    std::vector<TrackBase*> adjacent;
    for (TrackConnectionPoint* point : GetAllConnectionPoints()) {
        if (point->HasConnection()) adjacent.push_back(point->other->parentTrack.Get());
    }
    return adjacent;
}

// Alignment splines are searched before lanes, so they win when names clash. Returns null for an
// unknown name or while there is no instance.
engine::KitSpline* TrackBase::FindSpline(std::string_view name) const {
    for (const auto* list : {alignmentSplines.get(), laneSplines.get()}) {
        if (list == nullptr) continue;
        for (TrackRefSpline* spline : *list) {
            if (spline->GetSceneObject().GetName() == name) return spline;
        }
    }
    return nullptr;
}

// Compares the pose with the one the bakes were made for. A rotation stored with the opposite sign
// also counts as moved, which costs a new bake but never keeps a stale one.
bool TrackBase::HasMovedSinceSnapshot() const {
    const engine::Transform& transform = GetTransform();
    const engine::Vector3 delta = transform.GetPosition() - m_SplineCacheTransformSnapshotPos;
    return glm::dot(delta, delta) >= kUnmovedDistanceSq ||
           glm::dot(transform.GetRotation(), m_SplineCacheTransformSnapshotRot) <= kUnmovedRotationDot;
}

void TrackBase::TakeSnapshot() {
    m_SplineCacheTransformSnapshotPos = GetTransform().GetPosition();
    m_SplineCacheTransformSnapshotRot = GetTransform().GetRotation();
}

// Returns the bake of `spline` for the piece's present pose. The move test comes before the
// lookup, because a bake found in the map may belong to the place the piece has left.
std::shared_ptr<IBakedSpline> TrackBase::GetCachedSpline(engine::KitSpline& spline) {
    if (!m_SplineCacheObj) {
        MakeSplineCache();
        // The new maps are empty, so this serves only to record the pose the first bake is made
        // for.
        ResetSplineCache();
        return AddToSplineCache(spline);
    }
    if (HasMovedSinceSnapshot()) {
        ResetSplineCache();
        return AddToSplineCache(spline);
    }
    if (const auto* cached = m_SplineCacheObj->Find(&spline)) return *cached;
    return AddToSplineCache(spline);
}

// The same by object name. A hit is answered from the name map; a miss looks the spline up in the
// instance and bakes it, and null means that no spline has that name.
std::shared_ptr<IBakedSpline> TrackBase::GetCachedSpline(std::string_view name) {
    if (!m_SplineCacheObj) {
        MakeSplineCache();
    } else if (HasMovedSinceSnapshot()) {
        ForgetBakes();
    } else if (const auto* cached = m_SplineCacheNamed->Find(name)) {
        return *cached;
    }
    TakeSnapshot();
    engine::KitSpline* spline = FindSpline(name);
    return spline != nullptr ? AddToSplineCache(*spline) : nullptr;
}

// The three maps are created together, so testing m_SplineCacheObj is enough to know that all of
// them exist.
void TrackBase::MakeSplineCache() {
    m_SplineCacheObj = std::make_unique<SplineCache>();
    m_SplineCacheSpare = std::make_unique<SplineCache>();
    m_SplineCacheNamed = std::make_unique<engine::OrderedMap<std::string, std::shared_ptr<IBakedSpline>>>();
}

void TrackBase::ForgetBakes() {
    // The bakes of the place left become the spares; the spares before them go.
    std::swap(m_SplineCacheObj, m_SplineCacheSpare);
    // After the swap this is the older spare map. It is emptied so that lookups miss, while the
    // bakes just retired wait in m_SplineCacheSpare to be reused by AddToSplineCache.
    m_SplineCacheObj->Clear();
    m_SplineCacheNamed->Clear();
}

// Does nothing until the first bake has been asked for, so SetInstance can call it freely.
void TrackBase::ResetSplineCache() {
    if (!m_SplineCacheObj) return;
    ForgetBakes();
    TakeSnapshot();
}

std::shared_ptr<IBakedSpline> TrackBase::AddToSplineCache(engine::KitSpline& spline) {
    // A spline baked at the previous place has a spare that Rebake can work from; one without a
    // spare is baked from scratch.
    const std::shared_ptr<IBakedSpline>* spare = m_SplineCacheSpare->Find(&spline);
    std::shared_ptr<IBakedSpline> baked = spare != nullptr ? BakedSplineFactory::Rebake(*spare, spline, kOwnGranularity)
                                                           : BakedSplineFactory::Create(spline, kOwnGranularity);
    // A second spline of the same name is an authoring error; the name map refuses it.
    m_SplineCacheNamed->Add(spline.GetSceneObject().GetName(), baked);
    m_SplineCacheObj->Add(&spline, baked);
    return baked;
}

// Captures the state of every spline connected to the new instance, so that
// RestoreSplineLocalCache can put it back later. Needs m_Instance to be set.
void TrackBase::CaptureSplineLocalCache() {
    m_SplineLocalCache = std::make_unique<engine::OrderedMap<engine::KitSpline*, KitSplineLocalCache>>();
    std::vector<TrackRefSpline*> splines;
    instance()->FindAllConnectedSplines(splines, true);
    for (TrackRefSpline* spline : splines) {
        KitSplineLocalCache cache;
        cache.Capture(*spline);
        m_SplineLocalCache->Add(spline, std::move(cache));
        // Pooled pieces are disabled and enabled often; keep their samples instead of recomputing them.
        spline->SetKeepDataWhenDisabled(true);
    }
}

// Adds a spline that the capture of the instance did not cover, and makes the map if there is none
// yet.
void TrackBase::AddToSplineLocalCache(engine::KitSpline& spline) {
    if (!m_SplineLocalCache)
        m_SplineLocalCache = std::make_unique<engine::OrderedMap<engine::KitSpline*, KitSplineLocalCache>>();
    KitSplineLocalCache cache;
    cache.Capture(spline);
    m_SplineLocalCache->Add(&spline, std::move(cache));
    spline.SetKeepDataWhenDisabled(true);
}

void TrackBase::RestoreSplineLocalCache() {
    if (!m_SplineLocalCache) return;
    for (auto& [spline, cache] : *m_SplineLocalCache) cache.Restore(*spline);
}

// The bake gives the nearest parameter on each spline, and the live spline gives the position to
// measure from. Squared distances are enough to compare. A null or empty list returns a result
// without a spline, and on a tie the earlier spline stays.
ClosestSplineResult TrackBase::FindClosestPoint(const std::vector<TrackRefSpline*>* splines,
                                                const engine::Vector3& point) {
    ClosestSplineResult best;
    if (splines == nullptr) return best;
    for (TrackRefSpline* spline : *splines) {
        const float tf = GetCachedSpline(*spline)->GetNearestPointTFCatmulRom(point);
        const engine::Vector3 delta = spline->InterpolateFast(tf) - point;
        const float distanceSq = glm::dot(delta, delta);
        if (!best.HasResult() || distanceSq < best.distanceSqToSpline) {
            best.spline = engine::Ref<TrackRefSpline>(spline);
            best.tf = tf;
            best.distanceSqToSpline = distanceSq;
        }
    }
    return best;
}

ClosestSplineResult TrackBase::FindClosestPointOnLanes(const engine::Vector3& point) {
    return FindClosestPoint(laneSplines.get(), point);
}

// Finds the nearest point on each lane and returns the smallest and largest x among them: nearest
// points at x -3, 0 and 3 give -3 and 3. Without lanes it returns false and leaves both outputs
// untouched.
bool TrackBase::FindLaneSpan(const engine::Vector3& point, float& minX, float& maxX) {
    if (laneSplines == nullptr || laneSplines->empty()) return false;
    minX = std::numeric_limits<float>::max();
    // lowest() is the most negative float; min() is the smallest positive one and would give a
    // wrong maximum when all lanes lie at negative x.
    maxX = std::numeric_limits<float>::lowest();
    for (TrackRefSpline* spline : *laneSplines) {
        const std::shared_ptr<IBakedSpline> baked = GetCachedSpline(*spline);
        const float x = baked->InterpolateFast(baked->GetNearestPointTFCatmulRom(point)).x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    return true;
}

ClosestSplineResult TrackBase::FindClosestPointOnAlignment(const engine::Vector3& point) {
    return FindClosestPoint(alignmentSplines.get(), point);
}

// A missing list is skipped, so without an instance the call has no effect and the setting is not
// remembered for the next one.
void TrackBase::SetSplineAutoRefresh(bool autoRefresh) {
    for (const auto* list : {alignmentSplines.get(), laneSplines.get()}) {
        if (list == nullptr) continue;
        for (TrackRefSpline* spline : *list) spline->SetAutoRefresh(autoRefresh);
    }
}

void TrackBase::SetSplineGizmoVisility(GizmoVisibility visibility) {
    for (const auto* list : {laneSplines.get(), alignmentSplines.get()}) {
        if (list == nullptr) continue;
        for (TrackRefSpline* spline : *list) {
            spline->SetShowGizmos(visibility != GizmoVisibility::Never);
            // Matters only while gizmos are shown: OnlySelected sets both flags, Never clears
            // both.
            spline->SetShowCurveOnlyWhenSelected(visibility == GizmoVisibility::OnlySelected);
        }
    }
}

// Encloses the baked lanes in the piece's space; alignment splines do not count. laneSplines must
// have been created, though it may be empty, which gives a default box.
engine::Bounds TrackBase::CaclulateLocalBounds() {
    engine::Bounds bounds;
    bool first = true;
    const engine::Matrix4 worldToLocal = GetTransform().GetWorldToLocal();
    for (TrackRefSpline* spline : *laneSplines) {
        const engine::Bounds box = GetCachedSpline(*spline)->GetBounds(worldToLocal);
        // The first box replaces the default one instead of being merged, so the default does not
        // stretch the result.
        if (first) {
            bounds = box;
            first = false;
        } else {
            bounds.Encapsulate(box);
        }
    }
    return bounds;
}

// Finds or creates the group on first use and remembers it. The reference is tested on each call,
// so a group that was destroyed is made again when next needed.
engine::Transform& TrackBase::ResolveGroup(engine::Ref<engine::Transform>& group, std::string_view path) {
    if (group.Get() == nullptr) {
        group = engine::Ref<engine::Transform>(
            &Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(GetTransform(), path));
    }
    return *group;
}

engine::Transform& TrackBase::connectionsGroup() {
    return ResolveGroup(m_ConnectionsGroup, kGroupName_ConnectionPoints);
}
engine::Transform& TrackBase::baseMeshLayersGroup() {
    return ResolveGroup(m_BaseMeshLayersGroup, "Layers/Base Meshes");
}
engine::Transform& TrackBase::decorationLayersGroup() {
    return ResolveGroup(m_DecorationLayersGroup, "Layers/Decorations");
}
engine::Transform& TrackBase::laneItemLayersGroup() {
    return ResolveGroup(m_LaneItemLayersGroup, "Layers/Lane Items");
}

// Takes the stored reference and not the accessor, because the accessor would create the group
// just by being asked.
bool TrackBase::HasChildren(const engine::Ref<engine::Transform>& group) {
    return group.Get() != nullptr && group->GetChildCount() > 0;
}

void TrackBase::DestroyGroup(engine::Ref<engine::Transform>& group) {
    if (group.Get() != nullptr) {
        engine::SceneObject::DestroyImmediate(engine::Ref<engine::SceneObject>(&group->GetSceneObject()));
    }
    // Cleared so that ResolveGroup looks the group up or creates it afresh.
    group = {};
}

// Draws nothing by default; kinds of piece that have something to show override it.
void TrackBase::DrawGizmos(bool) {}

void TrackBase::BuildBaseMeshLayers(const ResourceMan::Context* themeContext) {
    BuildLayers(baseMeshLayers, themeContext, decorationlevel, baseMeshLayersGroup());
}

void TrackBase::BuildDecorationLayers(const ResourceMan::Context* themeContext) {
    BuildLayers(decorationLayers, themeContext, decorationlevel, decorationLayersGroup());
}

void TrackBase::BuildLaneItemLayers(const ResourceMan::Context* themeContext) {
    BuildLayers(laneItemLayers, themeContext, decorationlevel, laneItemLayersGroup());
}

void TrackBase::BuildLayers(const std::vector<LayerDesc>& layers, const ResourceMan::Context* themeContext,
                            DecorationLevel level, engine::Transform& parent) {
    // Previews keep their instances until the group is destroyed, so the factory lives with the piece.
    m_PreviewFactories.push_back(std::make_unique<ThemedAssetFactory>(themeContext));
    // The factories are held by pointer, so this reference and the factory address handed to the
    // tokens stay valid when the vector grows.
    ThemedAssetFactory& factory = *m_PreviewFactories.back();
    for (const LayerDesc& desc : layers) {
        // Entries without a layer are skipped.
        if (TrackLayer* layer = desc.layer.Get()) layer->TestBuildLayer(*this, factory, level, parent);
    }
}

// Joins free outputs of this piece to free inputs in range, among `tracks` or, when that is null,
// among the pieces found in the world. Without an instance there are no end positions to measure,
// so it only warns.
void TrackBase::AutoConnectOutputs(float maxDistance, const std::vector<TrackBase*>* tracks) {
    if (!HasInstance()) {
        engine::Log::Warning("[TrackBuilder] Instance needs building to auto connect ({})", GetSceneObject().GetName());
        return;
    }
    std::vector<TrackBase*> everyPiece;
    if (tracks == nullptr) {
        engine::World::Get().FindComponents(everyPiece, true);
        tracks = &everyPiece;
    }
    for (const ConnectionDistancePair& pair : FindAllConnectionsWithinRange(*tracks, maxDistance, true)) {
        // Tested again because an earlier pair in this loop may have taken the end. If output 0 is
        // in range of two inputs, both pairs are listed, but only the first is connected.
        if (pair.output->outputConnections.at(static_cast<size_t>(pair.outputId))->HasConnection()) continue;
        if (pair.input->inputConnections.at(static_cast<size_t>(pair.inputId))->HasConnection()) continue;
        pair.output->ConnectOutput(pair.outputId, *pair.input, pair.inputId);
    }
}

// Lists each pairing of an output of this piece with an input of another piece that fits and lies
// close enough. This piece, null entries and pieces lacking a reference or an instance are passed
// over.
std::vector<TrackBase::ConnectionDistancePair> TrackBase::FindAllConnectionsWithinRange(
    const std::vector<TrackBase*>& tracks, float maxDistance, bool skipConnected) {
    std::vector<ConnectionDistancePair> pairs;
    if (!HasReference() || !HasInstance() || tracks.empty()) return pairs;
    for (TrackBase* target : tracks) {
        if (target == this || target == nullptr || !target->HasReference() || !target->HasInstance()) continue;
        // The kinds are compared once per piece, which spares the test of each pair of ends when
        // they can never fit.
        if (!reference()->CanConnectToType(*target->reference())) continue;
        for (size_t o = 0; o < outputConnections.size(); ++o) {
            if (skipConnected && outputConnections[o]->HasConnection()) continue;
            for (size_t i = 0; i < target->inputConnections.size(); ++i) {
                if (skipConnected && target->inputConnections[i]->HasConnection()) continue;
                const auto outputId = static_cast<int32_t>(o);
                const auto inputId = static_cast<int32_t>(i);
                if (!CanConnectOutputTo(outputId, *target, inputId)) continue;
                const engine::Vector3 from = instance()
                                                 ->GetConnection(TrackConnectionDirection::Output, outputId)
                                                 .alignmentSplineCP->GetTransform()
                                                 .GetPosition();
                const engine::Vector3 to = target->instance()
                                               ->GetConnection(TrackConnectionDirection::Input, inputId)
                                               .alignmentSplineCP->GetTransform()
                                               .GetPosition();
                const float distance = glm::length(to - from);
                // The limit itself is excluded, so a maxDistance of 0 finds nothing, not even ends
                // that coincide.
                if (distance < maxDistance) pairs.push_back({this, target, outputId, inputId, distance});
            }
        }
    }
    return pairs;
}

// Moves the whole piece so that its input point lands on the partner's point. An unconnected input
// leaves it where it is.
void TrackBase::AlignToInput(int32_t inputId) {
    TrackConnectionPoint& input = At(inputConnections, inputId);
    TrackConnectionPoint* partner = input.other.Get();
    if (partner == nullptr) return;
    // World to input space, then out through the partner. With no rotation, a partner at z 10 and
    // an input at z 4 give a shift of +6, so a piece at z 4 ends at z 10.
    const engine::Matrix4 move = partner->GetTransform().GetLocalToWorld() * input.GetTransform().GetWorldToLocal();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position(move * engine::Vector4(transform.GetPosition(), 1.0f));
    transform.SetPositionAndRotation(position, Matrix44_GetRotation::GetRotation(move) * transform.GetRotation());
}

// Keeps the pointer and not a copy, so the context must outlive the factory, which stays with the
// piece after BuildLayers returns.
TrackBase::ThemedAssetFactory::ThemedAssetFactory(const ResourceMan::Context* context) : themeContext(context) {}

TrackBase::ThemedAssetFactory::~ThemedAssetFactory() = default;

// Loads the asset for the theme and instantiates it. Without a resource manager or context, or
// when the load fails, it returns false with a null token and logs nothing itself.
bool TrackBase::ThemedAssetFactory::TryTake(std::string_view path, AssetToken*& token) {
    token = nullptr;
    const ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
    if (manager == nullptr || themeContext == nullptr) return false;
    ResourceMan::AssetHandle<engine::SceneObject> loaded;
    if (!manager->TryLoadObjectWithContext<engine::SceneObject>(*themeContext, path, loaded)) return false;
    // The factory owns the token and the caller gets a plain pointer, valid until Return or the
    // end of the factory.
    m_Taken.push_back(AssetToken::InstantiateFromReference(this, *loaded, -1));
    token = m_Taken.back().get();
    return true;
}

// The logging form of TryTake. Failure does not throw, so callers must be ready for a null token.
void TrackBase::ThemedAssetFactory::Take(std::string_view path, AssetToken*& token) {
    token = nullptr;
    if (path.empty()) {
        engine::Log::Error("[TrackBuilder] ThemedAssetFactory.Take: Expected non-null AssetPath to Take");
        return;
    }
    if (!TryTake(path, token)) {
        engine::Log::Error("[TrackBuilder] ThemedAssetFactory: Expected: {} to be exist. Current context:{}", path,
                           themeContext != nullptr ? themeContext->toString : std::string());
    }
}

// Throws without a context, as there is nothing to return a reference to.
const ResourceMan::Context& TrackBase::ThemedAssetFactory::currentContext() const {
    if (themeContext == nullptr) throw std::logic_error("ThemedAssetFactory without a theme context");
    return *themeContext;
}

// Destroy has to come first, because erasing the owning pointer deletes the token. The caller's
// reference is dangling afterwards.
void TrackBase::ThemedAssetFactory::Return(AssetToken& token) {
    token.Destroy();
    std::erase_if(m_Taken, [&](const std::unique_ptr<AssetToken>& taken) { return taken.get() == &token; });
}

}  // namespace game
