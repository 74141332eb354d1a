/*
 * Turns layer matrix data into sized asset and object pools, in two stages that run as stepped
 * tasks. `BuildAll` fills the node pools, loads the shared and per-context matrices against them
 * and lets each matrix work out its needs. `UpdatePoolsForThemes` then sets pool targets from
 * those needs and moves the pools toward them; a context without a record in `themedLayerMatrices`
 * adds nothing, so the first stage has to come before. Contexts are stored and looked up by
 * address, so the same objects must stay alive through both stages.
 */
#include <algorithm>
#include <stdexcept>

#include "core/wispcat/Wispcat.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/YieldTimer.h"
#include "spline/pool/TrackAssetFactory.h"
#include "spline/resources/ResMan.h"
#include "track/builder/TrackBuilder.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMatrixData.h"
#include "track/system/TrackSystemHelper.h"

namespace game {

namespace {

constexpr int32_t kBuildJobs = 3;
constexpr int32_t kPoolUpdateJobs = 4;
// Has to stay one over `kPoolUpdateJobs`, or the steps no longer fill the range from 0 to 1.
constexpr float kPoolUpdateShare = 0.25f;
// Half, because the target pass has two phases: asset pools, then object pools.
constexpr float kTargetPhaseShare = 0.5f;
constexpr std::string_view kBaseMeshField = "baseMeshMatrixPath";
constexpr std::string_view kDecorationField = "decorationMatrixPath";

/// Pops the resource manager's context when the scope ends, also when a load throws.
class ResManContextScope {
public:
    // Without a manager the initialiser throws before anything is pushed, and since the object was
    // never constructed, no pop follows. The kept reference makes the destructor pop from the same
    // manager that received the push.
    explicit ResManContextScope(const ResourceMan::Context& context) : m_Manager(Manager()) {
        m_Manager.PushThemeContext(context);
    }
    ~ResManContextScope() { m_Manager.PopThemeContext(); }
    ResManContextScope(const ResManContextScope&) = delete;
    ResManContextScope& operator=(const ResManContextScope&) = delete;

private:
    static ResourceMan::ResMan& Manager() {
        ResourceMan::ResMan* manager = ResourceMan::ResMan::Instance();
        if (manager == nullptr) throw std::logic_error("[TrackBuilder] Layer matrices load through a resource manager");
        return *manager;
    }

    ResourceMan::ResMan& m_Manager;
};

// The result refers to `progress` instead of copying it, so it must not outlive the caller's
// callback; the tasks here pass their own parameter, which lives in the coroutine frame while they
// step the nested task. With offset 1 and scale 1/3, an inner 0 is reported as 1/3 and an inner 1
// as 2/3. An empty callback stays empty, so the callee's own test for one still works.
ProgressCallback Share(const ProgressCallback& progress, float offset, float scale) {
    if (!progress) return {};
    return [&progress, offset, scale](float p) { progress((p + offset) * scale); };
}

// Uses the manager without a null test, so call it while a `ResManContextScope` is open: its
// constructor has already thrown if there is no manager.
TrackLayerMatrixData* LoadMatrixData(const std::string& path) {
    if (path.empty()) return nullptr;
    return ResourceMan::ResMan::Instance()->LoadObject<TrackLayerMatrixData>(path).Get();
}

void RequireMatrixData(const TrackLayerMatrixData* data, std::string_view field, const std::string& path) {
    if (data == nullptr)
        throw std::runtime_error(fmt::format("[TrackBuilder] No layer matrix data at {}: {}", field, path));
}

// Any field other than the base mesh gets the decoration text, so a further themed matrix would
// need its own branch.
void ReportMissingThemedMatrix(std::string_view field, const std::string& path, const TrackBuilderData& data,
                               const ResourceMan::Context& context) {
    const std::string& owner = data.GetSceneObject().GetName();
    if (field == kBaseMeshField) {
        engine::Log::Error(
            "TrackBuilder could not load baseMeshMatrixPath supplied by TrackBuilder data: \n baseMeshMatrixPath: "
            "{0}\n TrackBuilderData: {1}\n ThemeContext: {2}\n",
            path, owner, context.toString);
    } else {
        engine::Log::Error(
            "TrackBuilder could not load decorationMatrixPath supplied by TrackBuilder data: \n decorationMatrixPath: "
            "{0}\n TrackBuilderData: {1}\n ThemeContext: {2}\n",
            path, owner, context.toString);
    }
}

}  // namespace

// A record without a theme passes unchecked, and so does a matrix that is not loaded.
void TrackBuilder::ThemedLayerMatrices::RunValidation() const {
    if (theme == nullptr) return;
    if (TrackLayerMatrix* matrix = baseMesh.Get()) matrix->ValidateForTheme(*theme);
    if (TrackLayerMatrix* matrix = decorations.Get()) matrix->ValidateForTheme(*theme);
}

// Builds a new map on each call, so pools added later do not show up in an earlier result. Before
// the path map exists the result is empty rather than an error.
engine::OrderedMap<std::string, TrackNodePool*> TrackBuilder::PoolsByPath() const {
    engine::OrderedMap<std::string, TrackNodePool*> pools;
    if (!trackPoolsDict) return pools;
    for (const auto& [path, pool] : *trackPoolsDict) pools.Add(path, pool.Get());
    return pools;
}

TrackLayerMatrix& TrackBuilder::MakeMatrix(std::string_view name, engine::Transform& parent) {
    engine::Ref<engine::SceneObject> object =
        engine::SceneObject::Create(name, engine::Ref<engine::SceneObject>(&parent.GetSceneObject()));
    return *object->AddComponent<TrackLayerMatrix>();
}

// `coreContext` is a reference that is read only after the node pools have been stepped, possibly
// frames later, so the caller must keep it alive until the task ends.
engine::Task TrackBuilder::BuildAll(const ResourceMan::Context& coreContext,
                                    std::vector<const ResourceMan::Context*> allContexts,
                                    std::vector<const ResourceMan::Context*> /*contextsToLoad*/, DecorationLevel level,
                                    std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    constexpr float kJobShare = 1.0f / kBuildJobs;
    // The matrices index the node pools, and the requirements come from the matrices.
    engine::Task pools = BuildTrackPools(timer, Share(progress, 0, kJobShare));
    while (pools.MoveNext()) co_yield pools.Current();
    engine::Task matrices =
        LoadAllLayerMatrices(coreContext, std::move(allContexts), level, timer, Share(progress, 1, kJobShare));
    while (matrices.MoveNext()) co_yield matrices.Current();
    engine::Task requirements = BuildPoolRequirements(timer, Share(progress, 2, kJobShare));
    while (requirements.MoveNext()) co_yield requirements.Current();
    // With no matrices loaded the requirement pass reports nothing, so completion is reported here
    // in any case.
    if (progress) progress(1);
}

engine::Task TrackBuilder::LoadAllLayerMatrices(const ResourceMan::Context& coreContext,
                                                std::vector<const ResourceMan::Context*> allContexts,
                                                DecorationLevel level, std::shared_ptr<engine::YieldTimer> timer,
                                                ProgressCallback progress) {
    // The core matrices count as one job beside the contexts. With three contexts there are four
    // jobs, and progress runs 0.25, 0.5, 0.75, 1.
    const auto jobs = static_cast<float>(allContexts.size() + 1);
    LoadCoreLayerMatrices(allContexts, coreContext, level);
    if (progress) progress(1 / jobs);
    co_await timer->WaitIfSpent();
    for (size_t i = 0; i < allContexts.size(); ++i) {
        LoadThemedTrackLayerMatrices(allContexts, *allContexts[i]);
        if (progress) progress(static_cast<float>(i + 2) / jobs);
        co_await timer->WaitIfSpent();
    }
}

void TrackBuilder::LoadCoreLayerMatrices(const std::vector<const ResourceMan::Context*>& allContexts,
                                         const ResourceMan::Context& coreContext, DecorationLevel level) {
    if (data->laneitemMatrixPath.empty() || data->boostLayerMatrixPath.empty()) return;
    // The themed loads and the requirement pass read this stored level instead of taking one as an
    // argument, which is why the core matrices are loaded first.
    decorationLevel = level;
    const engine::OrderedMap<std::string, TrackNodePool*> pools = PoolsByPath();
    const ResManContextScope scope(coreContext);
    const auto load = [&](const std::string& path, std::string_view field, std::string_view name) {
        TrackLayerMatrixData* matrixData = LoadMatrixData(path);
        // Missing data throws before `MakeMatrix` runs, so no empty matrix object is left in the
        // scene.
        RequireMatrixData(matrixData, field, path);
        matrixData->ValidateEntryCount();
        TrackLayerMatrix& matrix = MakeMatrix(name, layerMatrixGroup());
        matrix.SetData(allContexts, *matrixData, pools, level);
        return engine::Ref<TrackLayerMatrix>(&matrix);
    };
    laneItemMatrix = load(data->laneitemMatrixPath, "laneitemMatrixPath", "LaneItemMatrix");
    boostLayerMatrix = load(data->boostLayerMatrixPath, "boostLayerMatrixPath", "BoostLayerMatrix");
}

void TrackBuilder::LoadThemedTrackLayerMatrices(const std::vector<const ResourceMan::Context*>& allContexts,
                                                const ResourceMan::Context& context) {
    ThemedLayerMatrices record;
    record.theme = &context;
    engine::Ref<engine::SceneObject> group = engine::SceneObject::Create(
        context.toString, engine::Ref<engine::SceneObject>(&layerMatrixGroup().GetSceneObject()));
    record.group = engine::Ref<engine::Transform>(&group->GetTransform());
    const engine::OrderedMap<std::string, TrackNodePool*> pools = PoolsByPath();
    {
        // The inner block pops the context as soon as both matrices are loaded, or when either
        // load throws.
        const ResManContextScope scope(context);
        const auto load = [&](const std::string& path, std::string_view field) {
            TrackLayerMatrixData* matrixData = LoadMatrixData(path);
            // Logged ahead of the throw because the exception carries just the field and path,
            // while the log also names the data object and the context.
            if (matrixData == nullptr) ReportMissingThemedMatrix(field, path, *data, context);
            RequireMatrixData(matrixData, field, path);
            matrixData->ValidateEntryCount();
            TrackLayerMatrix& matrix = MakeMatrix(ResourceMan::ResMan::PrettyAssetName(path), *record.group);
            matrix.SetData(allContexts, *matrixData, pools, decorationLevel);
            return engine::Ref<TrackLayerMatrix>(&matrix);
        };
        record.baseMesh = load(data->baseMeshMatrixPath, kBaseMeshField);
        record.decorations = load(data->decorationMatrixPath, kDecorationField);
    }
    // Added last, so a load that throws never leaves a half-filled record for the later passes to
    // find.
    themedLayerMatrices.Add(&context, record);
}

engine::Task TrackBuilder::BuildPoolRequirements(std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    // These plain pointers are held across yields, so the matrices must not be destroyed before
    // the task has finished.
    std::vector<TrackLayerMatrix*> matrices;
    const auto gather = [&matrices](TrackLayerMatrix* matrix) {
        if (matrix != nullptr) matrices.push_back(matrix);
    };
    gather(laneItemMatrix.Get());
    gather(boostLayerMatrix.Get());
    for (const auto& [context, record] : themedLayerMatrices) {
        Wispcat::Log(fmt::format("[TrackBuilder] Building AssetRequirements for theme context {0}", context->toString));
        gather(record.baseMesh.Get());
        gather(record.decorations.Get());
    }
    // The whole span around the player, behind plus ahead, scaled. The default ranges give (50 +
    // 100) * 0.9 = 135 for assets and (100 + 200) * 1 = 300 for objects.
    const float assetDistance = (assetRangeBehind + assetRangeAhead) * kAssetRangeMultiplier;
    const float objectDistance = (objectRangeBehind + objectRangeAhead) * kObjectRangeMultiplier;
    const auto count = static_cast<float>(matrices.size());
    for (size_t i = 0; i < matrices.size(); ++i) {
        ProgressCallback matrixProgress;
        if (progress) {
            // Each matrix gets an equal slice: with four matrices, the second one at half way
            // reports (1 + 0.5) / 4 = 0.375.
            matrixProgress = [&progress, i, count](float p) { progress((static_cast<float>(i) + p) / count); };
        }
        engine::Task pass =
            matrices[i]->BuildPoolRequirements(decorationLevel, assetDistance, objectDistance, timer, matrixProgress);
        // The pass may yield far more often than a frame needs; its yields are handed on only when
        // the timer asks for it, and the timer is then told that work has resumed.
        while (pass.MoveNext()) {
            if (timer->ShouldYield()) {
                co_yield pass.Current();
                timer->ResumedFromYield();
            }
        }
    }
}

// Not a coroutine itself: it only picks the task to step. The `contexts` reference is safe to pass
// because the target job takes its own copy of the list.
engine::Task TrackBuilder::PoolUpdateJob(int32_t job, const std::vector<const ResourceMan::Context*>& contexts,
                                         std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    switch (job) {
        case 0:
            return UpdatePoolTargetInstanceCounts(contexts, assetPoolMultiplier, objectPoolMultiplier, timer,
                                                  std::move(progress));
        case 1:
            return UpdatePoolActualInstanceCounts(TrackAssetPoolGroup::UpdateType::Destroy, timer, std::move(progress));
        // Has to follow the shrink pass, since only assets that nothing references any more are
        // unloaded.
        case 2:
            return UnloadUnusedAssets(std::move(progress));
        default:
            return UpdatePoolActualInstanceCounts(TrackAssetPoolGroup::UpdateType::Add, timer, std::move(progress));
    }
}

engine::Task TrackBuilder::UpdatePoolsForThemes(std::vector<const ResourceMan::Context*> contexts,
                                                std::shared_ptr<engine::YieldTimer> timer, ProgressCallback progress) {
    // No theme counts as loaded while its pools may be half built.
    loadedAssetThemes.reset();
    // Assets no longer pooled are released before new ones load.
    for (int32_t job = 0; job < kPoolUpdateJobs; ++job) {
        // Each job fills a quarter of the range; job 2 at half way reports (2 + 0.5) * 0.25 =
        // 0.625.
        engine::Task step =
            PoolUpdateJob(job, contexts, timer, Share(progress, static_cast<float>(job), kPoolUpdateShare));
        while (step.MoveNext()) {
            co_await timer->WaitIfSpent();
        }
    }
    // Set only after all jobs have finished; if one throws, no theme counts as loaded.
    loadedAssetThemes = contexts;
    if (progress) progress(1);
}

engine::Task TrackBuilder::UpdatePoolTargetInstanceCounts(std::vector<const ResourceMan::Context*> contexts,
                                                          int32_t assetMultiplier, int32_t objectMultiplier,
                                                          std::shared_ptr<engine::YieldTimer> timer,
                                                          ProgressCallback progress) {
    // When there are no records, each context is skipped before anything divides by this.
    const auto records = static_cast<float>(themedLayerMatrices.size());
    // Works within a phase from the finished contexts plus the share of the current one. With two
    // contexts and two records, need 5 of 10 in the second context gives (0.5 + 0 + 0.25) * 0.5 =
    // 0.375 in the asset phase and 0.875 in the object phase.
    const auto report = [&progress, records](float phaseFraction, int32_t phase, size_t i, size_t m) {
        if (!progress) return;
        progress(
            (phaseFraction + static_cast<float>(phase) + static_cast<float>(i + 1) / static_cast<float>(m) / records) *
            kTargetPhaseShare);
    };

    // Targets below are only ever raised, so without this reset a pool could not shrink, and pools
    // of themes no longer wanted would keep their old targets.
    ResetLayerAssetPools();
    for (size_t t = 0; t < contexts.size(); ++t) {
        const float phaseFraction = static_cast<float>(t) / static_cast<float>(contexts.size());
        const ResourceMan::Context& context = *contexts[t];
        const ThemedLayerMatrices* record = themedLayerMatrices.Find(&context);
        if (record == nullptr) continue;
        const engine::OrderedMap<std::string, AssetRequirement> needs =
            TrackLayerMatrix::CombineAssetRequirements(LayerMatricesOf(*record));
        // Every theme of the context gets its group up front, because `ThemedAssetPool` uses the
        // owner's group without testing whether it was found.
        for (const std::string& theme : context.themeOrder) {
            TrackAssetPoolGroup* group = nullptr;
            if (!layerAssetPools->TryGetAssetPoolGroup(theme, group)) layerAssetPools->CreatePoolGroup(theme);
        }
        for (size_t i = 0; i < needs.size(); ++i) {
            const auto& [path, requirement] = needs.At(i);
            AssetPool* pool = ThemedAssetPool(context, path);
            // No theme of this context holds the asset, so the need is dropped without an error.
            if (pool == nullptr) continue;
            // Contexts that share a pool take the larger need, not the sum: needs of 3 and 5 with
            // a multiplier of 2 set the target to 6, then to 10.
            pool->targetInstanceCount(
                std::max(pool->targetInstanceCount(), requirement.maxInstances * assetMultiplier));
            report(phaseFraction, 0, i, needs.size());
            co_await timer->WaitIfSpent();
        }
    }

    // Object pools are keyed by view type alone, so all contexts share one set, and again the
    // largest need wins.
    ResetLayerObjectPools();
    for (size_t t = 0; t < contexts.size(); ++t) {
        const ThemedLayerMatrices* record = themedLayerMatrices.Find(contexts[t]);
        if (record == nullptr) continue;
        const float phaseFraction = static_cast<float>(t) / records;
        const engine::OrderedMap<std::string, TypeRequirement> needs =
            TrackLayerMatrix::CombineTypeRequirements(LayerMatricesOf(*record));
        for (size_t i = 0; i < needs.size(); ++i) {
            const auto& [typeName, requirement] = needs.At(i);
            AssetPool& pool = ObjectPoolFor(typeName);
            pool.targetInstanceCount(std::max(pool.targetInstanceCount(), requirement.maxInstances * objectMultiplier));
            report(phaseFraction, 1, i, needs.size());
            co_await timer->WaitIfSpent();
        }
    }
}

// The shared matrices are part of the list for every record, so their needs are combined with each
// context's own. Since targets take the maximum over contexts, they are not added up once per
// context.
std::vector<TrackLayerMatrix*> TrackBuilder::LayerMatricesOf(const ThemedLayerMatrices& record) const {
    std::vector<TrackLayerMatrix*> matrices;
    for (TrackLayerMatrix* matrix :
         {laneItemMatrix.Get(), boostLayerMatrix.Get(), record.baseMesh.Get(), record.decorations.Get()}) {
        if (matrix != nullptr) matrices.push_back(matrix);
    }
    return matrices;
}

// The group is made on first use and kept afterwards, so later updates reuse existing pools and
// change only their targets.
void TrackBuilder::ResetLayerAssetPools() {
    if (layerAssetPools.Get() == nullptr) {
        engine::Ref<engine::SceneObject> object =
            engine::SceneObject::Create("Layer Asset Pools", engine::Ref<engine::SceneObject>(&GetSceneObject()));
        layerAssetPools = object->AddComponent<ThemePoolGroup>();
        object->SetActive(false);
    } else {
        layerAssetPools->ResetAllTargetInstances();
    }
}

void TrackBuilder::ResetLayerObjectPools() {
    if (layerObjectPools.Get() == nullptr) {
        engine::Ref<engine::SceneObject> object =
            engine::SceneObject::Create("Layer Object Pools", engine::Ref<engine::SceneObject>(&GetSceneObject()));
        layerObjectPools = object->AddComponent<ObjectPoolGroup>();
        object->SetActive(false);
    } else {
        layerObjectPools->ResetAllTargetInstances();
    }
}

// Expects a live resource manager, and a group in `layerAssetPools` for each theme of the context.
// The target pass pushes no theme context, so files are looked up and loaded by naming the theme
// explicitly.
AssetPool* TrackBuilder::ThemedAssetPool(const ResourceMan::Context& context, const std::string& path) {
    ResourceMan::ResMan& resMan = *ResourceMan::ResMan::Instance();
    // The strongest theme of the context that holds the file owns its pool.
    const std::string* owner = nullptr;
    // Later entries of `themeOrder` are stronger, so the search runs backwards and stops at the
    // first hit. If the first and third of three themes hold the file, the third owns the pool.
    for (auto theme = context.themeOrder.rbegin(); theme != context.themeOrder.rend(); ++theme) {
        if (resMan.HasFile(*theme, path)) {
            owner = &*theme;
            break;
        }
    }
    if (owner == nullptr) return nullptr;
    TrackAssetPoolGroup* group = nullptr;
    layerAssetPools->TryGetAssetPoolGroup(*owner, group);
    AssetPool* pool = nullptr;
    if (group->TryGetAssetPool(path, pool)) return pool;
    std::vector<engine::Ref<engine::Referent>> variants;
    std::vector<std::string> variantPaths;
    // -1 means that the path carries no variation number, so the model stands alone. Otherwise its
    // sibling variations are gathered into the same pool.
    if (TrackSystemHelper::GetAssetPathVariation(path) == -1) {
        variants.emplace_back(resMan.LoadObjectWithTheme<engine::SceneObject>(*owner, path).Get());
    } else {
        for (int32_t n = 0; n < TrackSystemHelper::kMaxModelVariations; ++n) {
            std::string candidate;
            TrackSystemHelper::SetAssetPathVariation(path, n, candidate);
            // Gaps in the numbering are allowed. If only variations 0 and 2 exist, `variants`
            // holds two entries, so a position in it is not a variation number.
            if (!resMan.HasFile(*owner, candidate)) continue;
            variants.emplace_back(resMan.LoadObjectWithTheme<engine::SceneObject>(*owner, candidate).Get());
            variantPaths.push_back(std::move(candidate));
        }
    }
    pool = &group->AddAssetPool(std::make_unique<TrackAssetFactory>(std::move(variants)), path, 0);
    for (const std::string& variant : variantPaths) {
        // The pool is already registered under `path` itself, so only the siblings are mapped to
        // it.
        if (variant != path) group->AddAssetPoolMap(path, variant);
    }
    return pool;
}

// The type name serves twice, to find the type that keys the pool and to create the component on
// the reference object. The lookup comes first, so an unknown name throws before any object is
// made.
AssetPool& TrackBuilder::ObjectPoolFor(const std::string& typeName) {
    const engine::TypeInfo* type = engine::TypeInfo::Find(typeName);
    if (type == nullptr) throw std::runtime_error("[TrackBuilder] No track object view type " + typeName);
    AssetPool* pool = nullptr;
    if (layerObjectPools->TryGetAssetPool(*type, pool)) return *pool;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(typeName);
    engine::Ref<engine::Component> reference = object->AddComponent(typeName);
    pool = &layerObjectPools->AddAssetPool(*type, *reference, 0);
    // The holder is reached through the pool, so the reference object can move under it only after
    // the pool has been added.
    engine::SceneObject& holder = pool->parentTransform()->GetSceneObject();
    object->SetParent(engine::Ref<engine::SceneObject>(&holder), false);
    holder.SetActive(false);
    return *pool;
}

}  // namespace game
