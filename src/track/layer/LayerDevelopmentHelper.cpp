/*
 * Browses and edits the track layers that sit as children under one scene object. Show makes the
 * child at index the single active one and copies its name and difficulty into fields; the cycle
 * methods reach it directly or through Search, which scans the children with wrap-around and a
 * test for each criterion. The coin path and pickup edits go through all children and set
 * applyVisuals. Browsing relies on index as a position in the current child list, so adding or
 * removing children can change which one it refers to.
 */
#include "track/layer/LayerDevelopmentHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "track/layer/TrackLayer.h"
#include "trackobjects/jumppath/JumpPathData.h"
#include "trackobjects/pickuppath/PickupPathData.h"
#include "trackobjects/placeholder/PlaceholderPickupData.h"

namespace game {

namespace {

// Sideways offsets of a coin path sit on a lane (0, ±3) or between two (±1.5), tried in this order.
constexpr float kLaneOffsets[] = {0.0f, 1.5f, 3.0f, -1.5f, -3.0f};

// An infinite tangent keeps its sign; a finite one is negated, so 0.5 becomes -0.5.
float Flipped(float tangent) {
    return std::isinf(tangent) ? tangent : -tangent;
}

}  // namespace

DESCRIBE(LayerDevelopmentHelper, engine::Component) {
    FIELD(keyValueRange);
    FIELD(index);
    FIELD(currentName);
    FIELD(currentDifficulty);
    FIELD(shadowCount);
    FIELD(recieveShadowActive);
    FIELD(castShadowActive);
    FIELD(layerSpecificOverride);
    FIELD(searchDifficulty);
    FIELD(nameOverride);
    FIELD(searchName);
    FIELD(categoryOverride);
    FIELD(searchCount);
    FIELD(searchCategoryInclude);
    FIELD(targetLayer);
    FIELD(applyVisuals);
    FIELD(pickupName);
}

int32_t LayerDevelopmentHelper::childCount() const {
    return static_cast<int32_t>(GetSceneObject().GetChildren().size());
}

// Null for an index outside the children, which lets Show and GetCurrent take any value of index.
engine::SceneObject* LayerDevelopmentHelper::Child(int32_t childIndex) const {
    if (childIndex < 0 || childIndex >= childCount()) return nullptr;
    return GetSceneObject().GetChildren()[static_cast<size_t>(childIndex)];
}

// An index outside the children matches none of them, so every child is switched off.
void LayerDevelopmentHelper::ActivateItem() {
    for (int32_t i = 0; i < childCount(); ++i) Child(i)->SetActive(i == index);
}

// index is set before ActivateItem because that method reads it. A child without a TrackLayer
// leaves currentDifficulty at its former value.
void LayerDevelopmentHelper::Show(int32_t childIndex) {
    index = childIndex;
    ActivateItem();
    engine::SceneObject* child = Child(index);
    if (child == nullptr) return;
    currentName = child->GetName();
    if (const TrackLayer* layer = child->FindComponent<TrackLayer>()) currentDifficulty = layer->difficultyRating;
}

void LayerDevelopmentHelper::CycleNext() {
    const int32_t count = childCount();
    if (count == 0) return;
    Show(index + 1 >= count ? 0 : index + 1);
}

void LayerDevelopmentHelper::CyclePrevious() {
    const int32_t count = childCount();
    if (count == 0) return;
    Show(index - 1 < 0 ? count - 1 : index - 1);
}

// Shows the nearest match in the given direction and leaves the number of matches in searchCount,
// so the scan goes on after the first hit. lockIndex marks that a hit has been shown, which stops
// later ones from replacing it. With no match, the shown child stays.
void LayerDevelopmentHelper::Search(bool forwards, const LayerTest& matches) {
    searchCount = 0;
    lockIndex = false;
    const int32_t count = childCount();
    // Show changes index during the loop, so the starting point is kept apart.
    const int32_t start = index;
    // Forwards ends on the shown child itself; backwards stops one short of it.
    const int32_t steps = forwards ? count : count - 1;
    for (int32_t step = 1; step <= steps; ++step) {
        // Adding count keeps the backwards result from being negative: with five children, start 1
        // and step 3, -2 % 5 is -2, and adding 5 gives 3.
        const int32_t at = forwards ? (start + step) % count : ((start - step) % count + count) % count;
        const TrackLayer* layer = Child(at)->FindComponent<TrackLayer>();
        if (layer == nullptr || !matches(*layer)) continue;
        ++searchCount;
        if (lockIndex) continue;
        lockIndex = true;
        Show(at);
    }
}

void LayerDevelopmentHelper::CylcleDifficultyNext() {
    Search(true, [this](const TrackLayer& layer) { return layer.difficultyRating == searchDifficulty; });
}

void LayerDevelopmentHelper::CylcleDifficultyPrevious() {
    Search(false, [this](const TrackLayer& layer) { return layer.difficultyRating == searchDifficulty; });
}

// An empty searchName would be found in every name, so it is made to match nothing.
void LayerDevelopmentHelper::CycleNameNext() {
    Search(true, [this](const TrackLayer& layer) {
        return !searchName.empty() && layer.GetSceneObject().GetName().find(searchName) != std::string::npos;
    });
}

void LayerDevelopmentHelper::CycleNamePrevious() {
    Search(false, [this](const TrackLayer& layer) {
        return !searchName.empty() && layer.GetSceneObject().GetName().find(searchName) != std::string::npos;
    });
}

// The flags must be equal, not just overlap: searching for DuckJump passes over a layer marked
// DuckJump and Grind.
void LayerDevelopmentHelper::CycleCategoryNext() {
    Search(true, [this](const TrackLayer& layer) { return layer.categoryFlags == searchCategoryInclude; });
}

void LayerDevelopmentHelper::CycleCategoryPrevious() {
    Search(false, [this](const TrackLayer& layer) { return layer.categoryFlags == searchCategoryInclude; });
}

TrackLayer* LayerDevelopmentHelper::GetCurrent() const {
    engine::SceneObject* child = Child(index);
    return child != nullptr ? child->FindComponent<TrackLayer>() : nullptr;
}

void LayerDevelopmentHelper::ApplyShadowChanges() {
    shadowCount = 0;
    if (childCount() > 0) {
        throw std::runtime_error(
            "TrackLayerSplineScatter has been replaced by ScatterSplineData, ScatterSplineLayerView & "
            "ScatterSplineTrackView, is this code redundant?");
    }
    engine::Log::Info(
        "[TrackBuilder] No changes were made. Either the object already match their target settings or if you are "
        "using the layer overide the object's mesh renderers may not be in the target layer.");
}

// Keeps each key's time and moves its value to the first offset closer than range. The order
// matters once range exceeds 0.75: with range 1, a value of 0.8 goes to 0, which is tried first,
// although 1.5 is nearer. A key that fits no offset becomes 0 and is not counted in snapped.
engine::AnimationCurve LayerDevelopmentHelper::SnapCoinPathCurve(const engine::AnimationCurve& curve, float range,
                                                                 int32_t& snapped) {
    engine::AnimationCurve result;
    result.SetPreWrapMode(curve.PreWrapMode());
    result.SetPostWrapMode(curve.PostWrapMode());
    for (const engine::Keyframe& key : curve.Keys()) {
        float value = 0;
        bool fits = false;
        for (float offset : kLaneOffsets) {
            if (std::fabs(key.value - offset) < range) {
                value = offset;
                fits = true;
                break;
            }
        }
        if (fits) {
            ++snapped;
            engine::Log::Info("{}...{}", key.time, key.value);
        } else {
            engine::Log::Info("FOUND INCORRECT KEY VAlUE!!!!!!...{}...{}", key.time, key.value);
        }
        result.AddKey(engine::Keyframe{key.time, value, Flipped(key.inTangent), Flipped(key.outTangent)});
    }
    return result;
}

void LayerDevelopmentHelper::CleanCoinPaths() {
    int32_t snapped = 0;
    for (int32_t i = 0; i < childCount(); ++i) {
        std::vector<PickupPathData*> paths;
        Child(i)->GetComponentsInChildren(paths, true);
        for (PickupPathData* path : paths) {
            if (path->splineOffsetCurveX.Length() == 0) continue;
            path->splineOffsetCurveX = SnapCoinPathCurve(path->splineOffsetCurveX, keyValueRange, snapped);
        }
        // snapped runs on across the children, so each logged figure is the total so far.
        engine::Log::Info("Objects Found: {}", snapped);
        applyVisuals = true;
    }
}

// Removes at most one occurrence of pickupName per list: A, B, A with the name A becomes B, A, and
// found rises by 1. An empty name removes nothing.
void LayerDevelopmentHelper::EditPickPlaceholders() {
    int32_t found = 0;
    const auto removeFirst = [this, &found](std::vector<std::string>& entries, const engine::SceneObject& layer) {
        if (pickupName.empty()) return;
        const auto entry = std::find(entries.begin(), entries.end(), pickupName);
        if (entry == entries.end()) return;
        entries.erase(entry);
        engine::Log::Info("Layer: {}", layer.GetName());
        ++found;
    };
    for (int32_t i = 0; i < childCount(); ++i) {
        engine::SceneObject& layer = *Child(i);
        std::vector<PlaceholderPickupData*> slots;
        layer.GetComponentsInChildren(slots, true);
        for (PlaceholderPickupData* slot : slots) removeFirst(slot->validPickupModels, layer);
        std::vector<JumpPathData*> jumps;
        layer.GetComponentsInChildren(jumps, true);
        for (JumpPathData* jump : jumps) removeFirst(jump->placeholderPickups, layer);
    }
    engine::Log::Info("[TrackBuilder] Found: {} Objects", found);
    applyVisuals = true;
}

void LayerDevelopmentHelper::ConvertOldLayerObjects() {
    // The old placeholders are only visited, never changed, so nothing is ever found.
    engine::Log::Info("[TrackBuilder] Found: {} Objects", 0);
    applyVisuals = true;
}

}  // namespace game
