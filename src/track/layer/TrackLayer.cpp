/*
 * Holds a layer of track objects for a reference track: bakes the reference's splines into local
 * space, picks the objects that show, and estimates the instances and assets they need. Each
 * object carries a mask whose bit i stands for configurations[i], so swapping, removing and
 * mirroring configurations must change the list and the masks together. The baked splines are a
 * cache, dropped when the reference or dynamic length changes and filled again by
 * BuildCachedSplines; until then lookups yield null. Validation throws on uncovered speeds or
 * missing theme assets, and TestBuildLayer places a preview on one piece.
 */
#include "track/layer/TrackLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/validation/ValidationException.h"
#include "engine/log/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "run/flow/GameController.h"
#include "run/player/VrokController.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/resources/ResMan.h"
#include "spline/theme/ThemeData.h"
#include "track/matrix/TrackLayerCache.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/TrackBase.h"
#include "track/piece/TrackRefConnectionPoint.h"
#include "track/piece/TrackRefSpline.h"
#include "trackobjects/ITrackObjectData.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"
#include "trackobjects/base/ITrackObjectTrackView.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectTrackViewFactory.h"

namespace game {

namespace {

// Used both to find the child and to create it. If this text changes, trackObjects() no longer
// finds the child of existing layers and makes an empty one beside it.
constexpr const char* kTrackObjectsName = "Track Objects";
// Asked of the factory for local splines; a curve is still sampled at its own granularity.
constexpr int kLocalSplineGranularity = 1000;
constexpr int kGizmoSamples = 32;
constexpr int kPipeBendSegments = 30;
// Compared with starts_with, case included, so any spline name beginning this way counts as
// central when mirroring.
constexpr const char* kCentralSplinePrefix = "Align";
constexpr const char* kMirroredSuffix = "(Mirrored)";
constexpr float kNewConfigurationMaxSpeed = 100.0f;
constexpr int32_t kValidationSpeedSteps = 20;
// Must stay the reciprocal of the step count: 20 steps of 0.05 span the whole speed range.
constexpr float kValidationSpeedStep = 0.05f;
// Bits that `RemoveConfiguration` shifts down; the upper half of the mask stays put.
constexpr int32_t kRemoveShiftTopBit = 15;
constexpr uint32_t kRemovedConfigurationMark = 0x40000000u;
constexpr float kCountRoundUp = 0.999f;
constexpr float kListAssetsViewableDistance = 200.0f;
// Every bit but the sign bit.
constexpr uint32_t kAllConfigs = 2147483647u;

// The index wraps at 32 instead of shifting out of range, which would be undefined: 32 gives bit 0
// and -1 gives bit 31. Two configurations 32 apart would therefore share a bit.
uint32_t Bit(int32_t index) {
    return 1u << (static_cast<uint32_t>(index) & 31u);
}

// The objects of `all` that a configuration shows at a decoration level.
std::vector<ITrackObjectData*> ActiveIn(const std::vector<ITrackObjectData*>& all, int32_t configuration,
                                        DecorationLevel level) {
    std::vector<ITrackObjectData*> active;
    for (ITrackObjectData* data : all) {
        if (TrackLayer::IsTrackDataActive(*data, Bit(configuration), level)) active.push_back(data);
    }
    return active;
}

// One shared name is enough; neither the order nor the number of matches matters.
bool ContextHasAny(const ResourceMan::Context& context, const std::vector<std::string>& names) {
    for (const auto& theme : context.themeOrder) {
        if (std::find(names.begin(), names.end(), theme) != names.end()) return true;
    }
    return false;
}

// The shortest text that reads back as the same float: "100", "-1", "15.5".
std::string ShortFloat(float value) {
    return fmt::format("{}", value);
}

// Turns counts for one repeat of the layer into counts for a stretch of track `distance` long, by
// way of instances per unit of length. With a count of 1, 5 iterations, a length of 100 and a
// distance of 50: 5 / 100 = 0.05, times 50 is 2.5, which rounds up to 3. An empty list of fits
// gives length 0 and so sets every count to 0.
void ScaleCounts(engine::OrderedMap<std::string, int32_t>& counts, const std::vector<TrackLayerCache*>& fits,
                 float distance) {
    int32_t iterations = 0;
    float length = 0;
    TrackLayer::GetMaxIterationsAndLength(fits, iterations, length);
    for (auto& [path, count] : counts) {
        // A piece with no extent would divide by zero; it needs no instances.
        if (length <= 0) {
            count = 0;
            continue;
        }
        // volatile makes each intermediate result a stored float, so the compiler cannot fuse the
        // steps or keep extra precision. Near a whole number that could tip the truncated count by
        // one.
        const volatile float perLength = static_cast<float>(count * iterations) / length;
        const volatile float inView = perLength * distance;
        count = static_cast<int32_t>(inView + kCountRoundUp);
    }
}

// Merges by maximum, not by sum: {a: 3} merged with {a: 5, b: 1} becomes {a: 5, b: 1}. The result
// covers each source taken alone, not several at once.
void KeepLargest(engine::OrderedMap<std::string, int32_t>& into,
                 const engine::OrderedMap<std::string, int32_t>& counts) {
    for (const auto& [path, count] : counts) {
        if (int32_t* existing = into.Find(path)) {
            *existing = std::max(*existing, count);
        } else {
            into.Add(path, count);
        }
    }
}

void AddCount(engine::OrderedMap<std::string, int32_t>& counts, std::string_view key) {
    if (int32_t* existing = counts.Find(key)) {
        ++*existing;
    } else {
        counts.Add(std::string(key), 1);
    }
}

}  // namespace

// The baked splines and the track objects transform are not described here, as both are found or
// rebuilt on demand.
DESCRIBE(TrackLayer, engine::Component) {
    FIELD(m_RefTrack);
    FIELD(configurations);
    FIELD(categoryFlags);
    FIELD(excludeThemes);
    FIELD(requiredThemes);
    FIELD(m_DynamicLength);
    FIELD(dynamicFillMode);
    FIELD(difficultyRating);
    FIELD(notes);
    FIELD(hideGizmos);
    FIELD(visualisationConfigMask);
    FIELD(visualisationQuality);
    FIELD(visualisationTheme);
    FIELD(visualisationThemeOverride);
    FIELD(showPipeBend);
}

// A reference that fails its setup check is refused and the old one stays, cache included. Null
// skips the check and clears the reference.
void TrackLayer::SetRefTrack(TrackRefBase* reference) {
    if (reference != nullptr && !reference->ValidateSetupForReference(true)) return;
    m_RefTrack = engine::Ref<TrackRefBase>(reference);
    // Rebuilt when next asked for: a content tool builds them at once, a run only where a view needs them.
    m_CachedLocalSplines.reset();
}

// Fills a fresh map and installs it only at the end, so the previous cache stays in place while
// baking runs. Without a reference the cache is dropped instead.
void TrackLayer::BuildCachedSplines() {
    TrackRefBase* reference = m_RefTrack.Get();
    if (reference == nullptr) {
        m_CachedLocalSplines.reset();
        return;
    }
    auto cache = std::make_shared<engine::OrderedMap<std::string, std::shared_ptr<const IBakedSpline>>>();
    const engine::Transform& frame = reference->GetTransform();
    // Points and rotations are expressed relative to the reference track, so the baked splines do
    // not depend on where the reference stands in the scene.
    const engine::Matrix4 worldToLocal = frame.GetWorldToLocal();
    const engine::Quaternion inverseRotation = glm::inverse(frame.GetRotation());
    for (TrackRefSpline* spline : GetAllSplines()) {
        const std::string& name = spline->GetSceneObject().GetName();
        // Splines are looked up by object name, so names must be unique within a reference. The
        // first one found is kept and later ones are logged and skipped.
        if (cache->Contains(name)) {
            engine::Log::Error("Did not expect splines with duplicate names:{} in refTrack:{}", name,
                               reference->GetSceneObject().GetName());
            continue;
        }
        // The spline is brought up to date before it is sampled, since baking copies its shape as
        // it is now.
        spline->RefreshImmediately();
        std::shared_ptr<IBakedSpline> baked;
        if (isRefTrackDynamic()) {
            // One repeat of the layer runs straight along z from the spline's start.
            const engine::KitSplineControlPoint& first = *spline->GetFirstControlPoint();
            const engine::Vector3 start = worldToLocal * engine::Vector4(first.GetTransform().GetPosition(), 1);
            const engine::Quaternion rotation = inverseRotation * first.GetTransform().GetRotation();
            // Two points are enough for a straight run: with a start of (0, 0, 0) and a dynamic
            // length of 20 the spline goes from there to (0, 0, 20). Both ends share one rotation,
            // so there is no twist along it.
            const std::vector<engine::Vector3> points{
                start, start + engine::Vector3(0, 0, static_cast<float>(m_DynamicLength))};
            const std::vector<engine::Quaternion> rotations{rotation, rotation};
            baked = BakedSplineFactory::Create(points, &rotations, 1);
        } else {
            baked = BakedSplineFactory::Create(*spline, worldToLocal, kLocalSplineGranularity);
        }
        baked->ShowControlPoints(false);
        baked->ShowApproximation(false);
        baked->ShowOrientation(false);
        baked->ShowTangents(false);
        cache->Add(name, std::move(baked));
    }
    m_CachedLocalSplines = std::move(cache);
}

// The splines are rebuilt before the views refresh, so that a view looking one up during its
// refresh finds the new shape and not the old one or null.
void TrackLayer::RefreshDataImmediately() {
    BuildCachedSplines();
    std::vector<ITrackObjectLayerView*> views;
    GetSceneObject().GetComponentsInChildren(views, true);
    for (ITrackObjectLayerView* view : views) view->RefreshAll(true);
}

std::vector<TrackRefSpline*> TrackLayer::GetAllSplines() const {
    std::vector<TrackRefSpline*> splines;
    if (TrackRefBase* reference = m_RefTrack.Get()) reference->FindAllConnectedSplines(splines, true);
    return splines;
}

std::vector<TrackRefSpline*> TrackLayer::GetAllLaneSplines() const {
    std::vector<TrackRefSpline*> splines;
    if (TrackRefBase* reference = m_RefTrack.Get()) reference->FindConnectedLaneSplines(splines, true);
    return splines;
}

// Gives the name of the spline that new objects would align to, or an empty string when the
// reference, its first input or the spline is absent. A dynamic reference must also have an input,
// although its spline is then taken from the reference itself.
std::string TrackLayer::GetDefaultSpline() const {
    const TrackRefBase* reference = m_RefTrack.Get();
    if (reference == nullptr || reference->inputs.empty()) return {};
    const engine::KitSpline* spline = nullptr;
    if (const auto* dynamic = dynamic_cast<const DynamicTrackRef*>(reference)) {
        spline = dynamic->alignmentSpline();
    } else {
        const TrackRefConnectionPoint* input = reference->inputs.front().Get();
        const engine::KitSplineControlPoint* point = input != nullptr ? input->alignmentSplineCP.Get() : nullptr;
        spline = point != nullptr ? point->GetSpline() : nullptr;
    }
    return spline != nullptr ? spline->GetSceneObject().GetName() : std::string();
}

// A dynamic reference passes outright. Others need exactly one input and one output that agree in
// lane count, alignment and every lane; a fork or a piece that changes lanes on the way is
// therefore refused.
bool TrackLayer::IsMirrorable() const {
    const TrackRefBase* reference = m_RefTrack.Get();
    if (reference == nullptr) return false;
    if (isRefTrackDynamic()) return true;
    if (reference->inputs.size() != 1 || reference->outputs.size() != 1) return false;
    const TrackRefConnectionPoint* in = reference->inputs[0].Get();
    const TrackRefConnectionPoint* out = reference->outputs[0].Get();
    if (in == nullptr || out == nullptr || in->laneCount() != out->laneCount()) return false;
    if (in->GetAlignment() != out->GetAlignment()) return false;
    for (int32_t lane = 0; lane < in->laneCount(); ++lane) {
        if (in->GetLane(lane) != out->GetLane(lane)) return false;
    }
    return true;
}

// An override with at least one entry wins over the active theme. The result is null when there is
// no controller or active theme, so callers must check it. The override is returned by address and
// lives as long as this layer.
const ResourceMan::Context* TrackLayer::visualisationThemeContext() const {
    if (visualisationThemeOverride.count() > 0) return &visualisationThemeOverride;
    GameController* controller = GameController::GetInstanceOrTemplate().Get();
    const ThemeData* theme = controller != nullptr ? controller->GetActiveThemeData() : nullptr;
    return theme != nullptr ? theme->GetThemeContext(visualisationTheme) : nullptr;
}

void TrackLayer::GizmosDrawLine(const std::vector<engine::Vector3>& points) {
    for (size_t i = 1; i < points.size(); ++i) engine::Gizmos::DrawLine(points[i - 1], points[i]);
}

// The red line shows one repeat of a dynamic layer and the green lines the cached splines. Drawing
// does not build the cache, so after a change of reference no green lines appear until it is
// rebuilt.
void TrackLayer::DrawGizmos(bool) const {
    const engine::Matrix4 toWorld = GetTransform().GetLocalToWorld();
    const auto world = [&toWorld](const engine::Vector3& local) {
        return engine::Vector3(toWorld * engine::Vector4(local, 1));
    };
    if (isRefTrackDynamic()) {
        engine::Gizmos::SetColor(glm::vec4(1, 0, 0, 1));
        engine::Gizmos::DrawLine(world(engine::Vector3(0)),
                                 world(engine::Vector3(0, 0, static_cast<float>(m_DynamicLength))));
    }
    if (m_CachedLocalSplines) {
        engine::Gizmos::SetColor(glm::vec4(0, 1, 0, 1));
        for (const auto& [name, spline] : *m_CachedLocalSplines) {
            std::vector<engine::Vector3> points;
            // Runs to kGizmoSamples inclusive: 33 points make 32 line segments, with the parameter
            // going from 0 to 1 at both ends exactly.
            for (int i = 0; i <= kGizmoSamples; ++i) {
                points.push_back(world(spline->InterpolateFast(static_cast<float>(i) / kGizmoSamples)));
            }
            GizmosDrawLine(points);
        }
    }
    if (showPipeBend) DrawPipeBend(world);
}

// Draws the pipe's cross-section as short chords, each with a unit line from its middle along the
// rolled up direction. For a tilt limit of 60 the span is 120 and the step 4, so the chords run
// from -60 to 60.
void TrackLayer::DrawPipeBend(const std::function<engine::Vector3(const engine::Vector3&)>& world) const {
    const VrokController* player = VrokController::GetInstanceOrTemplate().Get();
    if (player == nullptr) return;
    const float span = 2 * player->m_PipeTiltMax;
    const float step = span / kPipeBendSegments;
    engine::Gizmos::SetColor(glm::vec4(1, 0, 0, 1));
    for (int i = 0; i < kPipeBendSegments; ++i) {
        const float from = -span / 2 + step * static_cast<float>(i);
        engine::Vector3 start, end, middle;
        engine::Quaternion roll;
        TrackObjectData::GetPipeOffset(from, start, roll);
        TrackObjectData::GetPipeOffset(from + step, end, roll);
        engine::Gizmos::DrawLine(world(start), world(end));
        // Reuses `roll`, which up to here held the rotation at the chord's end; only the value at
        // the middle is used for the normal.
        TrackObjectData::GetPipeOffset(from + step / 2, middle, roll);
        engine::Gizmos::DrawLine(world(middle), world(middle + roll * engine::Vector3(0, 1, 0)));
    }
}

// The dynamic length is baked into the splines, so a real change drops them. Setting the same
// length again keeps the cache and costs nothing.
void TrackLayer::SetDynamicLength(int32_t length) {
    if (length == m_DynamicLength) return;
    m_DynamicLength = length;
    m_CachedLocalSplines.reset();
}

// Finds the container by name on first use, creates it if there is none, and remembers it. Methods
// that go through here, such as GetAllTrackData, can therefore add a child to the layer and are
// not const.
engine::Transform& TrackLayer::trackObjects() {
    if (m_TrackObjects.Get() == nullptr) {
        engine::SceneObject* child = GetSceneObject().FindChild(kTrackObjectsName);
        if (child == nullptr) {
            child = engine::SceneObject::Create(kTrackObjectsName, engine::Ref<engine::SceneObject>(&GetSceneObject()))
                        .Get();
        }
        m_TrackObjects = engine::Ref<engine::Transform>(&child->GetTransform());
    }
    return *m_TrackObjects.Get();
}

// Throws std::out_of_range on a bad index; a negative one turns into a huge size_t and is caught
// in the same way.
const TrackLayerConfiguration& TrackLayer::GetConfiguration(int32_t index) const {
    return configurations.at(static_cast<size_t>(index));
}

// Counts configurations marked `ignore` too, unlike the coverage test in RunValidation.
bool TrackLayer::HasConfigurationsForSpeed(float speed) const {
    return std::any_of(configurations.begin(), configurations.end(),
                       [speed](const TrackLayerConfiguration& c) { return c.IsSpeedInRange(speed); });
}

// One shared flag satisfies `require` and one shared flag trips `exclude`; None switches either
// test off. With layer flags 0101, a requirement of 0110 is met through the common bit.
bool TrackLayer::MeetsLayerRequirements(LayerCategory require, LayerCategory exclude) const {
    if (require != LayerCategory::None && (categoryFlags & require) == LayerCategory::None) return false;
    if (exclude != LayerCategory::None && (categoryFlags & exclude) != LayerCategory::None) return false;
    return true;
}

// Needs all the flags asked for, unlike MeetsLayerRequirements: layer flags 0101 fail against
// 0110. Asking for None is true for every layer.
bool TrackLayer::HasCategories(LayerCategory categories) const {
    return (categoryFlags & categories) == categories;
}

bool TrackLayer::HasExcludedTheme(const ResourceMan::Context& context) const {
    return !excludeThemes.empty() && ContextHasAny(context, excludeThemes);
}

// An empty list means no requirement and passes, whereas an empty exclusion list excludes nothing.
// A layer with both lists is usable only where this is true and HasExcludedTheme is false.
bool TrackLayer::HasRequiredTheme(const ResourceMan::Context& context) const {
    return requiredThemes.empty() || ContextHasAny(context, requiredThemes);
}

// Compares identity, not content. The null test keeps a piece without a reference from matching a
// layer without one.
bool TrackLayer::IsTrackCompatible(const TrackBase& piece) const {
    return piece.reference() != nullptr && piece.reference() == m_RefTrack.Get();
}

bool TrackLayer::isRefTrackDynamic() const {
    return dynamic_cast<DynamicTrackRef*>(m_RefTrack.Get()) != nullptr;
}

// Searches the whole layer, not just the track objects container, and stays const because it does
// not create that container.
std::vector<ITrackObjectData*> TrackLayer::AllDataBelowRoot() const {
    std::vector<ITrackObjectData*> all;
    GetSceneObject().GetComponentsInChildren(all, true);
    return all;
}

// With `sorted`, a dynamic layer is ordered by distance along its spline, any other by
// straight-line distance from the layer's root. Only the second sort keeps the found order of
// equal distances.
std::vector<ITrackObjectData*> TrackLayer::GetAllTrackData(bool sorted) {
    std::vector<ITrackObjectData*> all;
    trackObjects().GetSceneObject().GetComponentsInChildren(all, true);
    if (!sorted) return all;
    if (isRefTrackDynamic()) {
        std::sort(all.begin(), all.end(),
                  [](ITrackObjectData* a, ITrackObjectData* b) { return a->layerSplineDist() < b->layerSplineDist(); });
    } else {
        const glm::vec3 root = GetTransform().GetPosition();
        std::stable_sort(all.begin(), all.end(), [&root](ITrackObjectData* a, ITrackObjectData* b) {
            return glm::distance(root, a->GetDataObject().GetTransform().GetPosition()) <
                   glm::distance(root, b->GetDataObject().GetTransform().GetPosition());
        });
    }
    return all;
}

bool TrackLayer::IsTrackDataActive(ITrackObjectData& data, uint32_t configFlags, DecorationLevel level) {
    return IsTrackDataActive(data, configFlags, FlagOf(level));
}

// All three must hold: the object is switched on itself, its mask shares a configuration bit with
// `configFlags`, and its quality flags share one with `levelFlags`. A mask of 0 on either side
// hides the object, so an object with mask 0110 shows for Bit(1) but not for Bit(0).
bool TrackLayer::IsTrackDataActive(ITrackObjectData& data, uint32_t configFlags, DecorationLevelFlags levelFlags) {
    return data.GetDataObject().IsActiveSelf() && (configFlags & data.activeConfigs()) != 0 &&
           (static_cast<uint32_t>(levelFlags) & static_cast<uint32_t>(data.activeQualityFlags())) != 0;
}

bool TrackLayer::IsInRange(ITrackObjectData& data, float layerScale, float playerDistance, float rangeAhead,
                           float rangeBehind, RangeType rangeType) {
    return IsInRange(data.poolingRangeMin(), data.poolingRangeMax(), layerScale, playerDistance, rangeAhead,
                     rangeBehind, rangeType);
}

// The span is in unscaled layer units while the window is in track distance, hence the scaling.
// For a player at 100, 50 ahead and 10 behind, the window is 90 to 150. A span of 40 to 46 at
// scale 2 becomes 80 to 92: in range for Partial, as it overlaps, but not otherwise, as it starts
// before the window. The comparisons are strict, so touching an edge does not count.
bool TrackLayer::IsInRange(float spanStart, float spanEnd, float layerScale, float playerDistance, float rangeAhead,
                           float rangeBehind, RangeType rangeType) {
    const float windowStart = playerDistance - rangeBehind;
    const float windowEnd = playerDistance + rangeAhead;
    const float start = spanStart * layerScale;
    const float end = spanEnd * layerScale;
    if (rangeType == RangeType::Partial) return windowStart < end && windowEnd > start;
    return windowStart < start && windowEnd > end;
}

// The pointer belongs to the cache. Do not hold it across SetRefTrack, SetDynamicLength or
// BuildCachedSplines, which can drop the map that owns it.
const IBakedSpline* TrackLayer::FindCachedLocalSpline(std::string_view splineName) const {
    if (!m_CachedLocalSplines || splineName.empty()) return nullptr;
    const auto* found = m_CachedLocalSplines->Find(splineName);
    return found != nullptr ? found->get() : nullptr;
}

// The two maxima are taken separately and may come from different fits: 5 iterations over 80 and 3
// over 120 yield 5 and 120. Both are 0 for an empty list, which ScaleCounts relies on.
void TrackLayer::GetMaxIterationsAndLength(const std::vector<TrackLayerCache*>& fits, int32_t& iterations,
                                           float& length) {
    iterations = 0;
    length = 0;
    for (const TrackLayerCache* fit : fits) {
        iterations = std::max(iterations, fit->iterations);
        length = std::max(length, fit->trackLength);
    }
}

// Sizes each configuration on its own and keeps the largest count per asset, so the outcome is
// enough for any single configuration without adding them all up.
engine::OrderedMap<std::string, int32_t> TrackLayer::ConstructAssetCounts(DecorationLevel level,
                                                                          const std::vector<TrackLayerCache*>& fits,
                                                                          float viewableDistance) {
    engine::OrderedMap<std::string, int32_t> largest;
    // Fetched once and filtered per configuration, which saves a walk through the scene for every
    // pass.
    const auto all = GetAllTrackData(false);
    for (int32_t i = 0; i < configurationCount(); ++i) {
        KeepLargest(largest, ConstructAssetCounts(ActiveIn(all, i, level), fits, viewableDistance));
    }
    return largest;
}

engine::OrderedMap<std::string, int32_t> TrackLayer::ConstructAssetCounts(const std::vector<ITrackObjectData*>& objects,
                                                                          const std::vector<TrackLayerCache*>& fits,
                                                                          float viewableDistance) {
    engine::OrderedMap<std::string, int32_t> counts;
    for (ITrackObjectData* data : objects) data->AddAssetPoolRequirements(counts, viewableDistance);
    ScaleCounts(counts, fits, viewableDistance);
    return counts;
}

engine::OrderedMap<std::string, int32_t> TrackLayer::ConstructObjectCounts(DecorationLevel level,
                                                                           const std::vector<TrackLayerCache*>& fits,
                                                                           float objectDistance) {
    engine::OrderedMap<std::string, int32_t> largest;
    const auto all = GetAllTrackData(false);
    for (int32_t i = 0; i < configurationCount(); ++i) {
        auto counts = ConstructObjectCounts(ActiveIn(all, i, level), fits);
        // Scaled before merging, so the maximum compares finished, rounded counts.
        ScaleCounts(counts, fits, objectDistance);
        KeepLargest(largest, counts);
    }
    return largest;
}

// Counts one repeat of the layer without scaling; the overload above applies the distance. An
// object adds one of its own view type and then whatever further types it asks for.
engine::OrderedMap<std::string, int32_t> TrackLayer::ConstructObjectCounts(
    const std::vector<ITrackObjectData*>& objects, const std::vector<TrackLayerCache*>& fits) {
    engine::OrderedMap<std::string, int32_t> counts;
    for (ITrackObjectData* data : objects) {
        AddCount(counts, data->ViewType());
        data->AddObjectTypeRequirements(counts, fits);
    }
    return counts;
}

// Appends a mirrored copy of each mirrorable configuration and returns how many were added.
// Suppose configurations 0 and 1 are both mirrorable and an object has mask 0011: slots 2 and 3
// are added, and its single twin ends up with mask 1100 while the object keeps 0011.
int32_t TrackLayer::MirrorConfigs() {
    // Taken before anything is added, so the loop does not reach the mirrored configurations and
    // mirror them again.
    const int32_t count = configurationCount();
    // Twins are made once per object and shared by every mirrored configuration; the object list is the one
    // present before any twin exists.
    const std::vector<ITrackObjectData*> objects = AllDataBelowRoot();
    std::vector<ITrackObjectData*> twins(objects.size(), nullptr);
    int32_t added = 0;
    for (int32_t c = 0; c < count; ++c) {
        if (!configurations[static_cast<size_t>(c)].mirrorable) continue;
        const int32_t m = AddConfiguration("", -1);
        // `AddConfiguration` may have reallocated the list, so the source is read again by index.
        configurations[static_cast<size_t>(m)].CopyFrom(configurations[static_cast<size_t>(c)]);
        configurations[static_cast<size_t>(m)].name = configurations[static_cast<size_t>(c)].name + kMirroredSuffix;
        ++added;
        for (size_t o = 0; o < objects.size(); ++o) {
            ITrackObjectData& data = *objects[o];
            // The new slot's bit may be left over in an object's mask, which would show the
            // unmirrored object in the mirrored configuration. It is cleared on every object, even
            // those not in the source configuration.
            data.activeConfigs() &= ~Bit(m);
            if ((data.activeConfigs() & Bit(c)) == 0) continue;
            const std::string& spline = data.splineName();
            // An object with no spline name is accepted. One on a non-central spline is reported
            // and gets no twin, so it is absent from the mirrored configuration.
            if (!spline.empty() && !spline.starts_with(kCentralSplinePrefix)) {
                engine::Log::Error(
                    "[TrackBuilder] Mirroring will probably not be about the track center if the object's spline:{} "
                    "is not a central alignment spline. TrackObjectData: {} in layer:{}",
                    spline, data.GetDataObject().GetName(), GetSceneObject().GetName());
                continue;
            }
            if (twins[o] == nullptr) {
                engine::SceneObject& source = data.GetDataObject();
                engine::Transform* parent = source.GetTransform().GetParent();
                engine::Ref<engine::SceneObject> copy =
                    source.Clone(parent != nullptr ? engine::Ref<engine::SceneObject>(&parent->GetSceneObject())
                                                   : engine::Ref<engine::SceneObject>());
                // The clone is put at the source's position and rotation first, so mirroring
                // starts from the same pose.
                copy->GetTransform().SetPosition(source.GetTransform().GetPosition());
                copy->GetTransform().SetRotation(source.GetTransform().GetRotation());
                ITrackObjectData* twin = copy->FindComponentInChildren<ITrackObjectData>(true);
                // The clone brings the source's mask along. Emptying it keeps the twin out of the
                // original configurations; the bits of the mirrored ones are added below.
                twin->activeConfigs() = 0;
                twin->MirrorAboutSpline();
                twins[o] = twin;
            }
            twins[o]->activeConfigs() |= Bit(m);
        }
    }
    return added;
}

// The map serves to list each path once, in order of first appearance among the matching objects;
// the counts are thrown away.
std::vector<std::string> TrackLayer::ListAssets(uint32_t configFlags, DecorationLevelFlags levelFlags) {
    engine::OrderedMap<std::string, int32_t> counts;
    for (ITrackObjectData* data : GetAllTrackData(false)) {
        if (IsTrackDataActive(*data, configFlags, levelFlags)) {
            data->AddAssetPoolRequirements(counts, kListAssetsViewableDistance);
        }
    }
    std::vector<std::string> paths;
    paths.reserve(counts.size());
    for (const auto& [path, count] : counts) paths.push_back(path);
    return paths;
}

std::vector<std::string> TrackLayer::FindMissingAssets(const ResourceMan::Context& context) {
    return FindMissingAssets(context, [](const ResourceMan::Context& c, std::string_view path) {
        // With no resource manager instance every listed path is reported as missing, not skipped.
        const auto* resMan = ResourceMan::ResMan::Instance();
        return resMan != nullptr && resMan->HasFile(c, path);
    });
}

std::vector<std::string> TrackLayer::FindMissingAssets(const ResourceMan::Context& context,
                                                       const HasFileTest& hasFile) {
    std::vector<std::string> missing;
    // Asks for all configurations and decoration levels at once, but objects that are switched off
    // themselves are still left out by IsTrackDataActive. Empty paths are not treated as assets.
    for (std::string& path : ListAssets(kAllConfigs, static_cast<DecorationLevelFlags>(kAllConfigs))) {
        if (!path.empty() && !hasFile(context, path)) missing.push_back(std::move(path));
    }
    return missing;
}

void TrackLayer::ValidateForThemes(const std::vector<const ResourceMan::Context*>& contexts) {
    ValidateForThemes(contexts, [](const ResourceMan::Context& c, std::string_view path) {
        const auto* resMan = ResourceMan::ResMan::Instance();
        return resMan != nullptr && resMan->HasFile(c, path);
    });
}

// Visits all themes before throwing, so that one message lists everything missing. The contexts
// must not be null, as each is dereferenced.
void TrackLayer::ValidateForThemes(const std::vector<const ResourceMan::Context*>& contexts,
                                   const HasFileTest& hasFile) {
    std::vector<const ResourceMan::Context*> seen;
    std::string listing;
    size_t total = 0;
    for (const ResourceMan::Context* context : contexts) {
        // Repeats are recognised by address, so the same context passed twice is listed and
        // counted once, but two equal copies are both checked.
        if (std::find(seen.begin(), seen.end(), context) != seen.end()) continue;
        seen.push_back(context);
        // Themes the layer may not appear in are passed over, since assets missing there do no
        // harm.
        if (!HasRequiredTheme(*context) || HasExcludedTheme(*context)) continue;
        const auto missing = FindMissingAssets(*context, hasFile);
        total += missing.size();
        listing += context->toString + "\n";
        for (const std::string& path : missing) listing += "  " + path + "\n";
    }
    if (total > 0) {
        throw ValidationException(
            GetSceneObject().GetName() + " is missing " + std::to_string(total) + " assets in themes:\n" + listing,
            &GetSceneObject());
    }
}

// Samples the player's speed range and throws at the first speed without a usable configuration.
// For limits of 10 and 50 it tries 10, 12, 14 and so on up to 48; a gap narrower than a step can
// fall between samples.
void TrackLayer::RunValidation() {
    // Without a player there are no speed limits to hold the layer to.
    const VrokController* player = VrokController::GetInstanceOrTemplate().Get();
    if (player == nullptr) return;
    const float minSpeed = player->m_MinVelocity;
    const float maxSpeed = player->m_MaxVelocity;
    float t = 0;
    // The step count bounds the loop; the test on t guards against the rounding that builds up
    // from adding 0.05 repeatedly.
    for (int32_t step = 0; step < kValidationSpeedSteps && t < 1.0f; ++step, t += kValidationSpeedStep) {
        const float speed = minSpeed + t * (maxSpeed - minSpeed);
        const bool covered = std::any_of(configurations.begin(), configurations.end(),
                                         [speed](const auto& c) { return !c.ignore && c.IsSpeedInRange(speed); });
        if (!covered) {
            throw ValidationException(
                "Expected all TrackLayers to have a config for all speed ranges between:" + ShortFloat(minSpeed) +
                    " and " + ShortFloat(maxSpeed) + " But there was no config for speed: " + ShortFloat(speed) +
                    " Or it is set to be ignored.",
                &GetSceneObject());
        }
    }
}

// Returns where the configuration ended up. A negative index appends, and one past the end does
// the same.
int32_t TrackLayer::AddConfiguration(std::string name, int32_t index) {
    TrackLayerConfiguration added;
    added.name = std::move(name);
    added.maxSpeed = kNewConfigurationMaxSpeed;
    configurations.push_back(std::move(added));
    int32_t at = configurationCount() - 1;
    if (index < 0) return at;
    // Moves the new entry down by neighbouring swaps, so the others keep their order and the
    // objects' masks follow them. With three configurations and index 1 it starts at 3, swaps with
    // 2, then with 1, and stops.
    while (at > index) {
        SwapConfiguration(at, at - 1);
        --at;
    }
    return at;
}

// The list, the objects' masks and the preview mask change together, so each object still shows in
// the same configurations as before. A bad index throws in the first line, before any mask is
// touched.
void TrackLayer::SwapConfiguration(int32_t a, int32_t b) {
    std::swap(configurations.at(static_cast<size_t>(a)), configurations.at(static_cast<size_t>(b)));
    for (ITrackObjectData* data : GetAllTrackData(false)) data->activeConfigs() = SwapBit(data->activeConfigs(), a, b);
    visualisationConfigMask = SwapBit(visualisationConfigMask, a, b);
}

// The index must be valid, as erase does not check it. Removing configuration 1 from an object
// with mask 1101 moves bit 2 to 1 and bit 3 to 2, giving 0111 before the mark is added.
void TrackLayer::RemoveConfiguration(int32_t index) {
    configurations.erase(configurations.begin() + index);
    for (ITrackObjectData* data : GetAllTrackData(false)) {
        uint32_t mask = data->activeConfigs() & ~Bit(index);
        // Goes upwards so that the bit below is already free when the next one moves into it;
        // going down would merge neighbouring bits.
        for (int32_t bit = index + 1; bit <= kRemoveShiftTopBit; ++bit) {
            if ((mask & Bit(bit)) != 0) {
                mask = (mask & ~Bit(bit)) | Bit(bit - 1);
            }
        }
        // The mark lies above kRemoveShiftTopBit, so the shifting of later removals leaves it in
        // place.
        data->activeConfigs() = mask | kRemovedConfigurationMark;
    }
}

// Both bits are read before either is cleared. Swapping 0 and 2 turns 0001 into 0100, and equal
// indices leave the value as it was.
uint32_t TrackLayer::SwapBit(uint32_t value, int32_t a, int32_t b) {
    const bool bitA = (value & Bit(a)) != 0;
    const bool bitB = (value & Bit(b)) != 0;
    value &= ~(Bit(a) | Bit(b));
    if (bitA) value |= Bit(b);
    if (bitB) value |= Bit(a);
    return value;
}

// Moves the preview to the next single configuration and wraps round: with three of them the mask
// goes 1, 2, 4, 1. If several bits are set, the lowest one decides, so 0110 becomes 0100. A mask
// matching none starts again at the first.
void TrackLayer::CycleConfiguration() {
    if (configurations.empty()) return;
    const int32_t first = GetFirstActiveConfigurationIdx(visualisationConfigMask);
    if (first < 0 || first == configurationCount() - 1) {
        visualisationConfigMask = 1;
    } else {
        visualisationConfigMask = Bit(first + 1);
    }
}

// Looks only at bits that have a configuration, so higher bits in the mask are ignored. Returns -1
// if none is set.
int32_t TrackLayer::GetFirstActiveConfigurationIdx(uint32_t mask) const {
    for (int32_t i = 0; i < configurationCount(); ++i) {
        if ((mask & Bit(i)) != 0) return i;
    }
    return -1;
}

// The pointer leads into the configurations vector, so adding or removing a configuration can
// leave it dangling.
const TrackLayerConfiguration* TrackLayer::GetFirstActiveConfiguration(uint32_t mask) const {
    const int32_t index = GetFirstActiveConfigurationIdx(mask);
    return index < 0 ? nullptr : &configurations[static_cast<size_t>(index)];
}

const TrackLayerConfiguration* TrackLayer::GetFirstActiveConfiguration() const {
    return GetFirstActiveConfiguration(visualisationConfigMask);
}

// Takes a mask of bits, not a configuration index; other bits in the objects' masks are kept.
void TrackLayer::ClearAllObjectsConfigFlags(uint32_t flags) {
    for (ITrackObjectData* data : GetAllTrackData(false)) data->activeConfigs() &= ~flags;
}

void TrackLayer::SetAllObjectsConfigFlags(uint32_t flags) {
    for (ITrackObjectData* data : GetAllTrackData(false)) data->activeConfigs() |= flags;
}

// Builds every object that is switched on under `target`, once per repeat. Configuration masks and
// decoration level are not consulted, so objects of different configurations appear together.
void TrackLayer::TestBuildLayer(TrackBase& piece, IThemedAssetPool& assets, [[maybe_unused]] DecorationLevel level,
                                engine::Transform& target) {
    const TrackLayerCache fit(std::string(), *this, std::string(), &piece, piece);
    // Only a dynamic layer advances from one repeat to the next; for other references all offsets
    // are 0.
    const float step = isRefTrackDynamic() ? static_cast<float>(dynamicLength()) : 0.0f;
    constexpr float kEverywhere = std::numeric_limits<float>::max();
    for (ITrackObjectData* data : GetAllTrackData(false)) {
        engine::SceneObject& source = data->GetDataObject();
        if (!source.IsActiveSelf()) continue;
        for (int32_t k = 0; k < fit.iterations; ++k) {
            engine::Ref<engine::SceneObject> shown = engine::SceneObject::Create(
                source.GetName(), engine::Ref<engine::SceneObject>(&target.GetSceneObject()));
            // Repeats are spaced by the scaled length: with a length of 20 and a scale of 1.1, the
            // repeat with k = 2 begins at 44.
            const float distanceOffset = step * fit.scale * static_cast<float>(k);
            ITrackObjectTrackView* view = TrackObjectTrackViewFactory::Instance().AddViewForData(*shown, *data);
            if (view == nullptr) {
                engine::Log::Error("[TrackLayer] No view for {} in {}", source.GetName(), GetSceneObject().GetName());
                continue;
            }
            // The fit lives only for this build, so the preview views are not handed it to keep.
            view->OnAppliedToTrackV2(piece, assets, nullptr, *data, distanceOffset, fit.trackLength, fit.scale);
            // An unlimited range in both directions loads all assets at once, as no player moves
            // through the preview to bring them into range.
            view->UpdateAssetsInRangeV2(0, kEverywhere, kEverywhere);
        }
    }
}

}  // namespace game
