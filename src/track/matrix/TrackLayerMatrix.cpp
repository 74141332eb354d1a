/*
 * Turns authored matrix data into a list of usable layers and into the instance counts their pools
 * need. SetData loads each listed layer, works on a copy of it, tests it against the pooled track
 * pieces and keeps it when at least one piece fits. BuildPoolRequirements then reads the kept
 * layers, so it has to run after SetData, and takes the largest need per key within this matrix.
 * The Combine functions add those results up over several matrices and are useful only once each
 * matrix has built its own.
 */
#include "track/matrix/TrackLayerMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/validation/ValidationException.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/YieldTimer.h"
#include "spline/deform/DeformToSpline.h"
#include "spline/resources/ResMan.h"
#include "track/layer/TrackLayer.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/DynamicTrack.h"

namespace game {

namespace {

constexpr const char* kLayerInstanceGroupName = "Layer Instances Group";
// A layer laid once without scaling fits a dynamic piece whose length is within this share of its own.
constexpr float kSimilarLengthShare = 0.1f;
// The reasons that concern a single track piece; a piece that fits clears them all together.
constexpr SkippedReason kTrackReasons = SkippedReason::ValidTracksArentInTrackSet | SkippedReason::NoCompatibleTracks |
                                        SkippedReason::NoSimilarTrackLengths;

// True for an empty context list, as is the test below. The caller therefore asks first whether
// the layer has theme rules at all, and a layer without any is not dropped.
bool AllContextsExcluded(const TrackLayer& layer, const std::vector<const ResourceMan::Context*>& contexts) {
    return std::all_of(contexts.begin(), contexts.end(),
                       [&layer](const ResourceMan::Context* c) { return layer.HasExcludedTheme(*c); });
}

bool NoContextRequired(const TrackLayer& layer, const std::vector<const ResourceMan::Context*>& contexts) {
    return std::none_of(contexts.begin(), contexts.end(),
                        [&layer](const ResourceMan::Context* c) { return layer.HasRequiredTheme(*c); });
}

// These overloads give the templates below one way to reach the key, which is a path for assets
// and a type name for objects.
std::string& KeyOf(AssetRequirement& requirement) {
    return requirement.assetPath;
}
std::string& KeyOf(TypeRequirement& requirement) {
    return requirement.type;
}
const std::string& KeyOf(const AssetRequirement& requirement) {
    return requirement.assetPath;
}
const std::string& KeyOf(const TypeRequirement& requirement) {
    return requirement.type;
}

/// Within one matrix a key needs the most that any one layer asks for.
template <class Requirement>
void AddRequirements(std::vector<Requirement>& requirements, engine::OrderedMap<std::string, size_t>& index,
                     const engine::OrderedMap<std::string, int32_t>& counts, const TrackLayerMeta& meta) {
    // The index stores positions and not pointers, since appending to the list can move its
    // elements.
    for (const auto& [key, count] : counts) {
        size_t at = 0;
        if (const size_t* found = index.Find(key)) {
            at = *found;
        } else {
            at = requirements.size();
            index.Add(key, at);
            requirements.emplace_back();
            KeyOf(requirements.back()) = key;
        }
        Requirement& requirement = requirements[at];
        // A count of 3 on a layer that repeats at most 2 times needs 6. If another layer needs 4
        // of the same key, the maximum stays 6, while both needs are recorded under their layer
        // paths.
        const int32_t need = count * meta.maxLayerRepetition;
        if (int32_t* recorded = requirement.layerInstanceMap.Find(meta.layerPath)) {
            *recorded = need;
        } else {
            requirement.layerInstanceMap.Add(meta.layerPath, need);
        }
        requirement.maxInstances = std::max(requirement.maxInstances, need);
    }
}

// Used only in an error message, so a missing resource manager or a context that throws gives
// empty text and does not interrupt the loading of the other layers.
std::string CurrentContextText() {
    const auto* resMan = ResourceMan::ResMan::Instance();
    if (resMan == nullptr) return {};
    try {
        return resMan->currentContext().toString;
    } catch (const std::exception&) {
        return {};
    }
}

/// Across matrices the needs add up: each matrix's layers can be on the track at once.
template <class Requirement>
engine::OrderedMap<std::string, Requirement> Combine(const std::vector<TrackLayerMatrix*>& matrices,
                                                     std::vector<Requirement> TrackLayerMatrix::* list) {
    // The member pointer selects the asset or the type list. Each key occurs once per matrix list,
    // so needs of 6 and 4 in two matrices give 10. The matrix pointers must not be null.
    engine::OrderedMap<std::string, Requirement> combined;
    for (const TrackLayerMatrix* matrix : matrices) {
        for (const Requirement& requirement : matrix->*list) {
            Requirement* sum = combined.Find(KeyOf(requirement));
            if (sum == nullptr) {
                Requirement fresh;
                KeyOf(fresh) = KeyOf(requirement);
                sum = &combined.Add(KeyOf(requirement), std::move(fresh));
            }
            sum->maxInstances += requirement.maxInstances;
            for (const auto& [layer, need] : requirement.layerInstanceMap) {
                if (int32_t* recorded = sum->layerInstanceMap.Find(layer)) {
                    *recorded += need;
                } else {
                    sum->layerInstanceMap.Add(layer, need);
                }
            }
        }
    }
    return combined;
}

}  // namespace

DESCRIBE(TrackLayerMatrix, engine::Component) {}

engine::Transform& TrackLayerMatrix::layerInstanceGroup() {
    // An existing child of that name is reused, so the group is created only when neither the
    // cached reference nor the hierarchy has it.
    if (m_LayerInstanceGroup.Get() == nullptr) {
        engine::SceneObject* group = GetSceneObject().FindChild(kLayerInstanceGroupName);
        if (group == nullptr) {
            group = engine::SceneObject::Create(kLayerInstanceGroupName,
                                                engine::Ref<engine::SceneObject>(&GetSceneObject()))
                        .Get();
        }
        // Set on a found group too, so the layer copies always hang below a switched-off object.
        group->SetActive(false);
        m_LayerInstanceGroup = engine::Ref<engine::Transform>(&group->GetTransform());
    }
    return *m_LayerInstanceGroup.Get();
}

void TrackLayerMatrix::SetData(const std::vector<const ResourceMan::Context*>& allContexts,
                               const TrackLayerMatrixData& data, const PoolMap& pools,
                               DecorationLevel decorationLevel) {
    // Resolves paths through the resource manager, which must exist by the time the loader runs.
    const LayerLoader loadFromThemes = [](const std::string& path) -> TrackLayer* {
        return ResourceMan::ResMan::Instance()->LoadObject<TrackLayer>(path).Get();
    };
    SetData(allContexts, data, pools, decorationLevel, loadFromThemes);
}

void TrackLayerMatrix::SetData(const std::vector<const ResourceMan::Context*>& allContexts,
                               const TrackLayerMatrixData& data, const PoolMap& pools, DecorationLevel decorationLevel,
                               const LayerLoader& loader) {
    layerMetas.clear();
    layerMetas.reserve(data.layers.size());
    for (const TrackLayerMatrixData::LayerEntry& entry : data.layers) {
        TrackLayer* source = loader(entry.trackLayerPath);
        // A layer that cannot be loaded is logged and left out; the rest of the matrix is still
        // built.
        if (source == nullptr) {
            const std::string context = CurrentContextText();
            engine::Log::Error(
                "ResMan Unable to load TrackLayer: {} from any of these themes: {} in TrackLayerMatrixData:{}",
                entry.trackLayerPath, context, data.GetName());
            continue;
        }
        // A validation failure is only logged, and the layer goes on to be matched like the
        // others. Other exception types leave the method.
        try {
            source->RunValidation();
        } catch (const ValidationException& error) {
            engine::Log::Exception(error, source->GetName());
        }

        // Mirroring adds configurations to the layer, so it is done on a copy and the loaded
        // source keeps its authored list. It comes before Initialise and the ignore test so that
        // both see the full list.
        engine::Ref<engine::SceneObject> copy =
            source->GetSceneObject().Clone(engine::Ref<engine::SceneObject>(&layerInstanceGroup().GetSceneObject()));
        TrackLayer& layer = *copy->FindComponent<TrackLayer>();
        layer.MirrorConfigs();

        auto meta = std::make_unique<TrackLayerMeta>();
        // Each layer gets a generator of its own, seeded from the global one, so later draws for
        // one layer do not shift those of another.
        const int seed =
            engine::Random::Global().Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        meta->Initialise(entry.trackLayerPath, layer, decorationLevel, engine::Random(static_cast<uint32_t>(seed)));

        // Exclusion needs every context to be excluded, whereas a requirement is met by a single
        // matching context. A layer excluded in one of two contexts therefore stays.
        const bool themeExcluded = (layer.HasAnyThemeExclusions() && AllContextsExcluded(layer, allContexts)) ||
                                   (layer.HasAnyThemeRequirements() && NoContextRequired(layer, allContexts));
        // Also true for a layer without configurations, which is then left out in the same way.
        const bool allIgnored = std::all_of(layer.configurations.begin(), layer.configurations.end(),
                                            [](const TrackLayerConfiguration& c) { return c.ignore; });
        if (!themeExcluded && !entry.ignoreLayer && !allIgnored) {
            // The reasons carry over from track to track within one layer. If the first track has
            // no pool, 4 is recorded; an incompatible second one replaces that with 8; a third
            // without a pool records 4 and 8 together, which is 12.
            SkippedReason reasons = SkippedReason::None;
            // The flags pair with the track sets by index, so the shorter list sets the limit and
            // any surplus in the other is passed over.
            const size_t sets = std::min(entry.enabled.size(), data.trackSets.size());
            for (size_t i = 0; i < sets; ++i) {
                if (!entry.enabled[i]) continue;
                for (const std::string& trackPath : data.trackSets[i].tracks) {
                    // A path that is absent and a path mapped to null are treated alike.
                    TrackNodePool* const* found = pools.Find(trackPath);
                    TrackNodePool* pool = found != nullptr ? *found : nullptr;
                    // A pool whose template failed to load holds no nodes; it is no pool at all.
                    if (pool == nullptr || pool->available.empty() || pool->available.back().Get() == nullptr) {
                        reasons = reasons | SkippedReason::ValidTracksArentInTrackSet;
                        meta->AddRejectedTrack(trackPath, reasons);
                        continue;
                    }
                    TrackBase* piece = pool->Peek().trackInstance.Get();
                    if (piece == nullptr || !layer.IsTrackCompatible(*piece)) {
                        reasons =
                            (reasons & ~SkippedReason::ValidTracksArentInTrackSet) | SkippedReason::NoCompatibleTracks;
                        meta->AddRejectedTrack(trackPath, reasons);
                        continue;
                    }
                    const auto* dynamic = dynamic_cast<const DynamicTrack*>(piece);
                    const auto fillMode = static_cast<DeformToSpline::Mode>(layer.dynamicFillMode);
                    const auto layerLength = static_cast<float>(layer.dynamicLength());
                    // Only a layer laid once without scaling has to match the length. With a layer
                    // length of 50 the tolerance is 5, so a piece of 54 passes and one of 56 is
                    // rejected. The other modes skip this test.
                    if (dynamic != nullptr && fillMode == DeformToSpline::Mode::OnceNoScale &&
                        std::fabs(dynamic->GetPathLength() - layerLength) > kSimilarLengthShare * layerLength) {
                        reasons = (reasons &
                                   ~(SkippedReason::ValidTracksArentInTrackSet | SkippedReason::NoCompatibleTracks)) |
                                  SkippedReason::NoSimilarTrackLengths;
                        meta->AddRejectedTrack(trackPath, reasons);
                        continue;
                    }
                    // A fitting piece wipes the track reasons, so a later rejection starts afresh.
                    reasons = reasons & ~kTrackReasons;
                    // A track listed in several enabled sets is fitted only once.
                    if (!meta->HasCacheForTrack(trackPath)) {
                        meta->AddTrack(trackPath, pool->trackTemplate.Get(), *piece);
                    }
                }
            }
        }
        // Layers ruled out above never entered the loop and have no tracks, so this one test drops
        // them as well as those that no piece fitted.
        if (meta->HasTracks()) layerMetas.push_back(std::move(meta));
    }
    GenerateDictionaries();
}

void TrackLayerMatrix::ValidateForTheme(const ResourceMan::Context& context) {
    // The exception of the first failing layer leaves the loop, so the layers after it are not
    // checked in that call.
    for (const auto& meta : layerMetas) meta->layerTemplate->ValidateForThemes({&context});
}

TrackLayerMeta* TrackLayerMatrix::FindLayerEntry(std::string_view layerPath) const {
    // Searches the owning list itself, so it does not depend on the dictionary being up to date.
    for (const auto& meta : layerMetas) {
        if (meta->layerPath == layerPath) return meta.get();
    }
    return nullptr;
}

bool TrackLayerMatrix::TryGetMeta(std::string_view layerPath, TrackLayerMeta*& meta) const {
    TrackLayerMeta* const* found = layerMetaDict.Find(layerPath);
    // The output is written in either case and is null when the path is unknown.
    meta = found != nullptr ? *found : nullptr;
    return meta != nullptr;
}

void TrackLayerMatrix::GenerateDictionaries() {
    layerMetaDict.Clear();
    // The dictionary borrows raw pointers from the owning list. They survive growth of the list
    // but not its clearing, so this has to run again after each change of the kept layers.
    for (const auto& meta : layerMetas) layerMetaDict.Add(meta->layerPath, meta.get());
}

const TrackLayerMatrixData::LayerEntry* TrackLayerMatrix::FindLayerEntry(const TrackLayerMatrixData& data,
                                                                         std::string_view layerPath) const {
    // Looks in the authored data, so it also finds entries whose layer was not kept.
    for (const auto& entry : data.layers) {
        if (entry.trackLayerPath == layerPath) return &entry;
    }
    return nullptr;
}

engine::Task TrackLayerMatrix::BuildPoolRequirements(DecorationLevel decorationLevel, float viewableDistance,
                                                     float objectDistance, std::shared_ptr<engine::YieldTimer> budget,
                                                     ProgressCallback progress) {
    level = decorationLevel;
    // Results are gathered in locals and moved into the members at the end, so the previous
    // requirements stay readable while the task is suspended.
    std::vector<AssetRequirement> assets;
    std::vector<TypeRequirement> types;
    engine::OrderedMap<std::string, size_t> assetIndex;
    engine::OrderedMap<std::string, size_t> typeIndex;
    // The count is taken once, so the list of layers must not change until the task has finished.
    const size_t count = layerMetas.size();
    for (size_t i = 0; i < count; ++i) {
        TrackLayerMeta& meta = *layerMetas[i];
        meta.ConstructAssetCounts(decorationLevel, viewableDistance);
        meta.ConstructObjectCounts(decorationLevel, objectDistance);
        AddRequirements(assets, assetIndex, meta.assetCounts, meta);
        AddRequirements(types, typeIndex, meta.objectCounts, meta);
        // Reports the share before the current layer: four layers give 0, 0.25, 0.5 and 0.75, and
        // the end of the task marks completion.
        if (progress) progress(static_cast<float>(i) / static_cast<float>(count));
        // The coroutine can pause here between layers; without a budget it runs through in one go.
        if (budget) co_await budget->WaitIfSpent();
    }
    assetReqs = std::move(assets);
    objReqs = std::move(types);
}

void TrackLayerMatrix::ResetPoolRequirements() {
    // Clears the counts held by each layer only; the requirement lists of the matrix stay as they
    // were last built.
    for (const auto& meta : layerMetas) meta->ResetCounts();
}

engine::OrderedMap<std::string, AssetRequirement> TrackLayerMatrix::CombineAssetRequirements(
    const std::vector<TrackLayerMatrix*>& matrices) {
    return Combine(matrices, &TrackLayerMatrix::assetReqs);
}

engine::OrderedMap<std::string, TypeRequirement> TrackLayerMatrix::CombineTypeRequirements(
    const std::vector<TrackLayerMatrix*>& matrices) {
    return Combine(matrices, &TrackLayerMatrix::objReqs);
}

}  // namespace game
