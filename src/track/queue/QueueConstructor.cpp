/*
 * Fills a track queue up to a target length or count and picks the layers for each new piece. A
 * query is first reduced to the tracks that the required layer matrices can serve. Pieces are then
 * queued from lane item layers, or straight from that track list when lane items are not required,
 * and finally base mesh, decoration and boost layers are dealt to them. Pass carries the inputs
 * and running totals through these steps. The scratch lists are members refilled by each step, so
 * their contents last only until the next fill and calls on one constructor must not overlap.
 */
#include "track/queue/QueueConstructor.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/random/Random_NextExt.h"
#include "core/random/Random_Shuffle.h"
#include "engine/log/Log.h"
#include "engine/reflect/Enum.h"
#include "track/builder/TrackBuilder.h"
#include "track/layer/TrackLayer.h"
#include "track/matrix/TrackLayerMatrix.h"
#include "track/matrix/TrackLayerMeta.h"
#include "track/node/TrackNodePool.h"
#include "track/piece/TrackBase.h"

namespace game {

namespace {

// The lane-item loop gives up after this many passes.
constexpr int32_t kMaxLaneItemPasses = 1000;
constexpr size_t kReportColumnWidth = 100;

// True when at least one required bit is missing: have 0b0011 against required 0b0101 shares only
// 0b0001, so it lacks one. Requiring nothing is always met.
bool LacksAny(uint32_t have, uint32_t required) {
    return required != 0 && (have & required) != required;
}
// One shared bit is enough to exclude: have 0b0011 against excluded 0b0110 shares 0b0010. An empty
// exclusion mask excludes nothing.
bool HasAnyOf(uint32_t have, uint32_t excluded) {
    return excluded != 0 && (have & excluded) != 0;
}

// A flag value in its text form, as the rejection reasons are written: the names of the set flags.
template <class E>
std::string Num(E value) {
    return engine::EnumFlagsToString(value);
}

// The shortest text that reads back as the same float: "100", "-1", "15.5".
std::string ShortFloat(float value) {
    return fmt::format("{}", value);
}

// The result may be null, which PopulateMetaList and ConstructTrackAvailabilityList both treat as
// a matrix without layers.
const TrackLayerMatrix* Matrix(const engine::Ref<TrackLayerMatrix>& ref) {
    return ref.Get();
}

}  // namespace

QueueConstructor::QueueConstructor(int32_t scratchSize) {
    // A negative size is clamped before use, since cast to size_t it would become a huge number
    // and reserve would throw. The size is only a starting capacity; the lists still grow past it.
    const auto size = static_cast<size_t>(scratchSize > 0 ? scratchSize : 0);
    m_MetaListScratch.reserve(size);
    m_MetaListRejectionScratch.reserve(size);
    m_TrackLayerCacheAvailability.reserve(size);
}

// Adapts authored criteria to a Query and hands over to the overload below. The copy is made by
// hand, so a filter added to the criteria has no effect on the queue until it is copied here too.
float QueueConstructor::EnqueueTracks(TrackQueue& queue, int32_t& tracksAdded, engine::Random& random,
                                      const TrackBuilder& builder, const ResourceMan::Context& themeContext,
                                      const EndlessTrackCriteriaData& criteria, float targetLength,
                                      int32_t targetCount) {
    Query query;
    query.targetLength = targetLength;
    query.targetCount = targetCount;
    query.trackCatsRequire = criteria.trackCatsRequire;
    query.trackCatsExclude = criteria.trackCatsExclude;
    query.layersRequired = criteria.layersRequired;
    query.laneItemsRequire = criteria.laneItemsRequire;
    query.laneItemsExclude = criteria.laneItemsExclude;
    query.baseMeshesRequire = criteria.baseMeshesRequire;
    query.baseMeshesExclude = criteria.baseMeshesExclude;
    query.decorationsRequire = criteria.decorationsRequire;
    query.decorationsExclude = criteria.decorationsExclude;
    query.boostLayerRequire = criteria.boostLayerRequire;
    query.boostLayerExclude = criteria.boostLayerExclude;
    query.laneItemPathContains = criteria.laneItemPathContains;
    query.baseMeshPathContains = criteria.baseMeshPathContains;
    query.errorReporting = criteria.errorReporting;
    return EnqueueTracks(queue, tracksAdded, random, builder, themeContext, query);
}

// Returns the summed approximate length of the pieces it queued, or 0 when the query could not be
// served. The steps depend on their order: the combined availability feeds the piece queuing, and
// the layers are dealt last because they are spread over the finished run of pieces.
float QueueConstructor::EnqueueTracks(TrackQueue& queue, int32_t& tracksAdded, engine::Random& random,
                                      const TrackBuilder& builder, const ResourceMan::Context& themeContext,
                                      const Query& query) {
    // The lookup uses the address of the context, not its contents, so the builder must have been
    // given this same context object.
    const auto* themed = builder.themedLayerMatrices.Find(&themeContext);
    if (themed == nullptr) {
        engine::Log::Error(
            "TrackBuilder needs theme context:{} building as builder.themedLayerMatrices does not have anything "
            "built/loaded",
            themeContext.toString);
        return 0;
    }
    // Lane item and boost matrices are shared by all themes, while base meshes and decorations
    // come from the matrices of this theme. The queue and the random source are references, so
    // each step pushes into the same queue and draws from the same sequence.
    Pass pass{.queue = queue,
              .random = random,
              .themeContext = themeContext,
              .query = query,
              .laneItems = Matrix(builder.laneItemMatrix),
              .boostLayers = Matrix(builder.boostLayerMatrix),
              .baseMeshes = Matrix(themed->baseMesh),
              .decorations = Matrix(themed->decorations),
              .needLaneItems = HasAny(query.layersRequired, LayerType::LaneItems),
              .needBaseMeshes = HasAny(query.layersRequired, LayerType::BaseMeshes)};

    CombineAvailability(pass);
    // Empty when no track passes the filters in the required matrices. Stopping here also guards
    // QueueAnyPieces, which picks an index into this list and needs at least one entry.
    if (m_CombinedTrackAvailability.empty()) {
        if (HasAny(query.errorReporting, ErrorReport::NoTracksAvailable)) {
            engine::Log::Error(
                "No track and layer combinations available for TrackQueue specifications. Check earlier output from "
                "TrackBuilder about layers that are skipped. Then check check desired track is in the TrackSet, and "
                "check the layers are available and enabled for tracks in the layermatrix objects used by the "
                "TrackBuilder. Check ThemeContext has basemesh layers built for compatible tracks. Requirements "
                "were:\n{}",
                Requirements(Listing::Short, themeContext, query, {}));
        }
        return 0;
    }

    // Taken before anything is pushed, so that dealing layers starts at the first new piece and
    // leaves the items already in the queue untouched.
    const int32_t firstItem = queue.count();
    const bool queuedAll = pass.needLaneItems ? QueueLaneItemPieces(pass) : QueueAnyPieces(pass, builder);
    if (!queuedAll || !DealPieceLayers(pass, firstItem)) return 0;
    // Added to rather than assigned, so a caller can keep one running count over several calls. A
    // failed call leaves the count as it was.
    tracksAdded += pass.queued;
    return pass.total;
}

// Works out which tracks can be queued and which of the two layer kinds serve each. Suppose lane
// items offer tracks A and B, and base meshes offer B and C. With both kinds required only B
// remains, marked with both flags. With only lane items required A and B remain, B again with both
// flags. With neither required all three remain.
void QueueConstructor::CombineAvailability(const Pass& pass) {
    const Query& query = pass.query;
    // ConstructTrackAvailabilityList only adds to its list, so entries of the previous query have
    // to be cleared first.
    m_LaneitemTrackAvailability.Clear();
    ConstructTrackAvailabilityList(m_LaneitemTrackAvailability, pass.laneItems, LayerType::LaneItems,
                                   query.laneItemsRequire, query.laneItemsExclude, query.trackCatsRequire,
                                   query.trackCatsExclude, query.laneItemPathContains);
    m_BasemeshTrackAvailability.Clear();
    ConstructTrackAvailabilityList(m_BasemeshTrackAvailability, pass.baseMeshes, LayerType::BaseMeshes,
                                   query.baseMeshesRequire, query.baseMeshesExclude, query.trackCatsRequire,
                                   query.trackCatsExclude, query.baseMeshPathContains);

    m_CombinedTrackAvailability.Clear();
    for (const auto& [path, kinds] : m_LaneitemTrackAvailability) {
        if (pass.needBaseMeshes && !m_BasemeshTrackAvailability.Contains(path)) continue;
        m_CombinedTrackAvailability.Add(path, LayerType::LaneItems);
    }
    for (const auto& [path, kinds] : m_BasemeshTrackAvailability) {
        if (pass.needLaneItems && !m_LaneitemTrackAvailability.Contains(path)) continue;
        // The track was already added by the lane item loop, so its flags are merged instead of
        // adding the path a second time.
        if (LayerType* existing = m_CombinedTrackAvailability.Find(path)) {
            *existing = *existing | LayerType::BaseMeshes;
        } else {
            m_CombinedTrackAvailability.Add(path, LayerType::BaseMeshes);
        }
    }
}

// Queues one piece per pass: the next layer in shuffled order, on a random track that fits it.
// Returns false, with nothing queued, when no layer matches or the length limit is not positive.
// Otherwise returns true, even if the loop was cut off before reaching its target.
bool QueueConstructor::QueueLaneItemPieces(Pass& pass) {
    const Query& query = pass.query;
    // Passing the combined availability drops layers whose tracks are all unavailable, which the
    // track pick further down relies on. The rejection list stays filled for both reports in this
    // method.
    PopulateMetaList(m_MetaListScratch, m_MetaListRejectionScratch, pass.laneItems, pass.themeContext,
                     query.laneItemsRequire, query.laneItemsExclude, query.trackCatsRequire, query.trackCatsExclude,
                     query.layersRequired, &m_CombinedTrackAvailability, {}, query.laneItemPathContains);
    if (m_MetaListScratch.empty()) {
        if (HasAny(query.errorReporting, ErrorReport::NoLaneItemsAvailable)) {
            std::string report = Requirements(Listing::Full, pass.themeContext, query, {});
            CompileRejections(report, pass.laneItems, m_MetaListRejectionScratch);
            engine::Log::Error(
                "No LaneItem layer & Track combo matched requirements. Check it has been added to the layer "
                "matrices, also check the track categories, track set, and Layer categories. Requirements & "
                "Rejection reasons:\n{}",
                report);
        }
        return false;
    }
    Random_Shuffle::Shuffle(m_MetaListScratch, pass.random);
    // The negated comparison is also true for NaN, which a plain test for zero or less would let
    // through.
    if (query.IsLengthLimited() && !(query.targetLength > 0)) return false;
    size_t next = 0;
    for (int32_t round = 1;; ++round) {
        // Tested before the wrap below, so using each layer exactly once is not reported as a
        // repeat: with 3 layers and a target count of 3, the fourth round ends here.
        if (query.IsCountLimited() && pass.queued >= query.targetCount) break;
        // Ends the loop when the target stays out of reach, for example when the tracks have
        // length 0. Rounds 1 to 1001 may each queue a piece; round 1002 logs and stops, and the
        // pieces queued so far are kept.
        if (round > kMaxLaneItemPasses + 1) {
            engine::Log::Error("[TrackBuilder] Breakout:{}", round);
            break;
        }
        // Every layer has been used once, so the same shuffled order starts again without a new
        // shuffle. The report is written at each wrap, not just the first.
        if (next == m_MetaListScratch.size()) {
            next = 0;
            if (HasAny(query.errorReporting, ErrorReport::LaneItemsRepeated)) {
                std::string report = Requirements(Listing::NoBoost, pass.themeContext, query, {});
                CompileRejections(report, pass.laneItems, m_MetaListRejectionScratch);
                engine::Log::Error(
                    "Track QueueConstructor had to repeat laneItem layers to fill length:{} meters or track "
                    "count:{}. Found {} valid lane item layers & valid tracks using spec:\n{}",
                    ShortFloat(query.targetLength), query.targetCount, m_MetaListScratch.size(), report);
            }
        }
        TrackLayerMeta& layer = *m_MetaListScratch[next++];
        // Collects the tracks that fit this layer and are also in the combined list. The pointers
        // stay owned by the layer, and the list is rebuilt for each piece.
        m_TrackLayerCacheAvailability.clear();
        for (const auto& [path, fit] : layer.trackLayerCaches) {
            if (m_CombinedTrackAvailability.Contains(path)) m_TrackLayerCacheAvailability.push_back(fit.get());
        }
        // PopulateMetaList kept only layers with at least one track in the combined list, so an
        // empty result means that its check and the filter above no longer agree.
        if (m_TrackLayerCacheAvailability.empty()) {
            throw std::logic_error(
                "Expected a TrackLayer to have a valid track at this point in QueueConstruction query");
        }
        const auto pick = static_cast<size_t>(
            Random_NextExt::NextInt(pass.random, 0, static_cast<int32_t>(m_TrackLayerCacheAvailability.size())));
        const TrackLayerCache& fit = *m_TrackLayerCacheAvailability[pick];
        TrackQueueItem& item = pass.queue.PushBack();
        item.trackTemplatePath = fit.trackTemplatePath;
        item.themeContext = &pass.themeContext;
        item.approxLength = fit.trackLength;
        item.laneitem = layer.layerPath;
        ++pass.queued;
        pass.total += fit.trackLength;
        // Tested after the piece is added, so the total may overshoot: with a target of 100 and
        // pieces of length 30, four are queued and the total is 120.
        if (query.IsLengthLimited() && pass.total >= query.targetLength) break;
    }
    return true;
}

// Used when lane items are not required: draws tracks directly from the combined list, with
// repeats possible from the start, and leaves the lane item of each piece unset.
bool QueueConstructor::QueueAnyPieces(Pass& pass, const TrackBuilder& builder) {
    const Query& query = pass.query;
    if (query.IsLengthLimited() && !(query.targetLength > 0)) return false;
    while (!(query.IsCountLimited() && pass.queued >= query.targetCount)) {
        const int32_t m = pass.random.Next(static_cast<int>(m_CombinedTrackAvailability.size()));
        const std::string_view path = m_CombinedTrackAvailability.At(static_cast<size_t>(m)).first;
        const TrackNodePool* pool = builder.TryGetPool(path);
        // A track without a pool is still queued and counted, but it adds nothing to the total
        // length.
        const float length = pool != nullptr ? pool->approxTrackLength : 0.0f;
        TrackQueueItem& item = pass.queue.PushBack();
        item.trackTemplatePath = path;
        item.themeContext = &pass.themeContext;
        item.approxLength = length;
        ++pass.queued;
        pass.total += length;
        if (query.IsLengthLimited() && pass.total >= query.targetLength) break;
    }
    return true;
}

// Visits each distinct track among the new pieces once, at its first appearance, and deals layers
// to all pieces on that track together. Only a missing base mesh layer that the query requires
// makes it fail; decorations and boost layers may find no match. The three kinds share one scratch
// list, so each kind must be dealt before the next is populated.
bool QueueConstructor::DealPieceLayers(Pass& pass, int32_t firstItem) {
    const Query& query = pass.query;
    m_TracksAddedScratch.Clear();
    for (int32_t i = 0; i < pass.queued; ++i) {
        // This reference points into a queue item. It stays usable because dealing writes only the
        // layer slots and pushes nothing to the queue.
        const std::string& path = pass.queue[firstItem + i].trackTemplatePath;
        if (m_TracksAddedScratch.Contains(path)) continue;
        // No earlier piece can be on this track, or the path would already be marked as done, so
        // dealing can begin at this piece.
        const int32_t from = firstItem + i;
        const int32_t count = pass.queued - i;

        // The track path takes the place of the availability list here: only layers with a cache
        // for this very track are wanted, so null is passed for the list.
        PopulateMetaList(m_MetaListScratch, m_MetaListRejectionScratch, pass.baseMeshes, pass.themeContext,
                         query.baseMeshesRequire, query.baseMeshesExclude, query.trackCatsRequire,
                         query.trackCatsExclude, query.layersRequired, nullptr, path, query.baseMeshPathContains);
        if (!m_MetaListScratch.empty()) {
            DealLayers(pass.queue, from, count, path, pass.baseMeshes, pass.random, &TrackQueueItem::baseMesh);
        } else if (pass.needBaseMeshes) {
            std::string report = Requirements(Listing::BaseMesh, pass.themeContext, query, path);
            CompileRejections(report, pass.baseMeshes, m_MetaListRejectionScratch);
            engine::Log::Error(
                "No BaseMeshes layer & Track combination fits requirements. Check track categories, track set, "
                "Layer categories, and layer matrix.:\n{}",
                report);
            return false;
        }

        PopulateMetaList(m_MetaListScratch, m_MetaListRejectionScratch, pass.decorations, pass.themeContext,
                         query.decorationsRequire, query.decorationsExclude, query.trackCatsRequire,
                         query.trackCatsExclude, query.layersRequired, nullptr, path, {});
        if (!m_MetaListScratch.empty()) {
            DealLayers(pass.queue, from, count, path, pass.decorations, pass.random, &TrackQueueItem::decoration);
        }

        PopulateMetaList(m_MetaListScratch, m_MetaListRejectionScratch, pass.boostLayers, pass.themeContext,
                         query.boostLayerRequire, query.boostLayerExclude, query.trackCatsRequire,
                         query.trackCatsExclude, query.layersRequired, nullptr, path, {});
        if (!m_MetaListScratch.empty()) {
            DealLayers(pass.queue, from, count, path, pass.boostLayers, pass.random, &TrackQueueItem::boostLayer);
        }
        m_TracksAddedScratch.Add(path, 1);
    }
    return true;
}

// Hands out the layers in m_MetaListScratch in turn to the pieces on one track, so each is used
// before any repeats. With layers X and Y after the shuffle and pieces on tracks A, B, A, A, the A
// pieces get X, Y, X and the result is 3. The list must not be empty, because its size is the
// divisor below. The slot argument selects which layer field of the item is written.
int32_t QueueConstructor::DealLayers(TrackQueue& queue, int32_t firstItem, int32_t itemCount,
                                     const std::string& trackPath, const TrackLayerMatrix* layers,
                                     engine::Random& random, std::string TrackQueueItem::* slot) {
    Random_Shuffle::Shuffle(m_MetaListScratch, random);
    int32_t dealt = 0;
    for (int32_t i = 0; i < itemCount; ++i) {
        TrackQueueItem& item = queue[firstItem + i];
        // Pieces on other tracks are skipped without advancing the turn, which keeps the rotation
        // even within this track.
        if (item.trackTemplatePath != trackPath) continue;
        item.*slot = m_MetaListScratch[static_cast<size_t>(dealt) % m_MetaListScratch.size()]->layerPath;
        ++dealt;
    }
    return dealt;
}

// Fills metas with the layers that pass all filters, and rejections with one entry per layer in
// matrix order, None for those that passed. Checks run in three stages: the layer itself, then its
// theme, then its tracks. A later stage runs only if the earlier ones found nothing, so a rejected
// layer lists all reasons from one stage.
void QueueConstructor::PopulateMetaList(MetaList& metas, RejectionList& rejections, const TrackLayerMatrix* layers,
                                        const ResourceMan::Context& themeContext, LayerCategory layerRequire,
                                        LayerCategory layerExclude, TrackCategory trackRequire,
                                        TrackCategory trackExclude, LayerType layersRequired,
                                        const Availability* availability, std::string_view restrictToTrackPath,
                                        std::string_view layerPathFilter) {
    metas.clear();
    rejections.clear();
    // An absent matrix offers no layers.
    if (layers == nullptr) return;
    const auto require = static_cast<uint32_t>(layerRequire);
    const auto exclude = static_cast<uint32_t>(layerExclude);
    for (const auto& meta : layers->layerMetas) {
        LayerRejection reasons = LayerRejection::None;
        const auto have = static_cast<uint32_t>(meta->layerTemplate->categoryFlags);
        if (LacksAny(have, require)) reasons = reasons | LayerRejection::LayerCategoryRequirementsNotMet;
        if (HasAnyOf(have, exclude)) reasons = reasons | LayerRejection::LayerCategoryExcluded;
        if (!layerPathFilter.empty() && meta->layerPath.find(layerPathFilter) == std::string::npos) {
            reasons = reasons | LayerRejection::LayerPathDidNotMatchSpec;
        }
        if (!restrictToTrackPath.empty() && !meta->HasCacheForTrack(restrictToTrackPath)) {
            reasons = reasons | LayerRejection::NoCacheForSpecifiedTrackPath;
        }
        if (reasons == LayerRejection::None) {
            if (meta->layerTemplate->HasExcludedTheme(themeContext)) reasons = reasons | LayerRejection::ThemeExcluded;
            if (!meta->layerTemplate->HasRequiredTheme(themeContext))
                reasons = reasons | LayerRejection::NoRequiredTheme;
        }
        if (reasons == LayerRejection::None) {
            bool someRequired = false;
            bool someFree = false;
            bool someAvailable = false;
            // The three flags are gathered over all tracks of the layer, so a single suitable
            // track is enough to satisfy each of them.
            for (const auto& [path, fit] : meta->trackLayerCaches) {
                // The categories come from the template when there is one and otherwise from the
                // instance, so one of the two must be set.
                const auto categories = static_cast<uint32_t>(
                    fit->trackTemplate != nullptr ? fit->trackTemplate->categories : fit->trackInstance->categories);
                // One shared flag is enough for a track, whereas a layer must carry every required
                // flag. With a mask of 0b0110, track categories 0b0010 pass here.
                if ((categories & static_cast<uint32_t>(trackRequire)) != 0) someRequired = true;
                if (trackExclude != TrackCategory::None && (categories & static_cast<uint32_t>(trackExclude)) == 0) {
                    someFree = true;
                }
                if (availability != nullptr) {
                    const LayerType* kinds = availability->Find(path);
                    if (kinds != nullptr && HasAny(*kinds, layersRequired)) someAvailable = true;
                }
            }
            if (trackRequire != TrackCategory::None && !someRequired) {
                reasons = reasons | LayerRejection::TrackCategoryRequirementsNotMet;
            }
            if (trackExclude != TrackCategory::None && !someFree) {
                reasons = reasons | LayerRejection::TrackCategoriesExcluded;
            }
            if (availability != nullptr && layersRequired != LayerType::None && !someAvailable) {
                reasons = reasons | LayerRejection::TracksNotInAvailableList;
            }
        }
        // Pushed for passing layers too, because CompileRejections matches this list to layerMetas
        // by index. Skipping one would shift the reasons onto the wrong layers.
        rejections.push_back(reasons);
        if (reasons == LayerRejection::None) metas.push_back(meta.get());
    }
}

// Collects the tracks reachable through the layers that pass the filters and marks each with the
// given flag. Both the layer and the track must qualify, and a null matrix adds nothing.
void QueueConstructor::ConstructTrackAvailabilityList(Availability& availability, const TrackLayerMatrix* layers,
                                                      LayerType flag, LayerCategory layerRequire,
                                                      LayerCategory layerExclude, TrackCategory trackRequire,
                                                      TrackCategory trackExclude, std::string_view layerPathFilter) {
    if (layers == nullptr) return;
    for (const auto& meta : layers->layerMetas) {
        if (!meta->layerTemplate->MeetsLayerRequirements(layerRequire, layerExclude)) continue;
        if (!layerPathFilter.empty() && meta->layerPath.find(layerPathFilter) == std::string::npos) continue;
        for (const auto& [path, fit] : meta->trackLayerCaches) {
            const TrackBase* piece = fit->trackTemplate != nullptr ? fit->trackTemplate : fit->trackInstance;
            if (!piece->MeetsTrackRequirements(trackRequire, trackExclude)) continue;
            // Several layers can fit the same track, so a known path only has its flag merged in
            // and stays a single entry.
            if (LayerType* existing = availability.Find(path)) {
                *existing = *existing | flag;
            } else {
                availability.Add(path, flag);
            }
        }
    }
}

// Appends the valid layers and then the rejected ones with their reasons. Expects the rejections
// of the latest PopulateMetaList call on the same matrix, since the two lists are paired by index.
void QueueConstructor::CompileRejections(std::string& text, const TrackLayerMatrix* layers,
                                         const RejectionList& rejections) {
    std::string valid;
    std::string rejected;
    size_t validCount = 0;
    size_t rejectedCount = 0;
    // The smaller of the two sizes keeps the index inside both lists; a null matrix gives 0/0 in
    // both headings.
    const size_t total = layers != nullptr ? std::min(layers->layerMetas.size(), rejections.size()) : 0;
    for (size_t i = 0; i < total; ++i) {
        const std::string line = "\n  " + layers->layerMetas[i]->layerPath;
        if (rejections[i] == LayerRejection::None) {
            valid += line;
            ++validCount;
            continue;
        }
        rejected += line;
        // Pads so that the reasons line up in a column. The width includes the line break and two
        // spaces: an 11-character path makes 14 characters and gets 86 spaces. A path of 97
        // characters or more gets no padding.
        if (line.size() < kReportColumnWidth) rejected.append(kReportColumnWidth - line.size(), ' ');
        rejected += ToString(rejections[i]);
        ++rejectedCount;
    }
    text += "\n\nValid " + std::to_string(validCount) + "/" + std::to_string(total) + " :" + valid;
    text += "\n\nRejections" + std::to_string(rejectedCount) + "/" + std::to_string(total) + " :" + rejected;
}

// Writes the query as text for the error reports. The listing decides what is shown: Short leaves
// out the targets and the boost filters, NoBoost leaves out only the boost filters, and BaseMesh
// shows the restricting track path where the others show the base mesh path filter. The track path
// is therefore used by BaseMesh alone, and other callers pass it empty.
std::string QueueConstructor::Requirements(Listing listing, const ResourceMan::Context& themeContext,
                                           const Query& query, std::string_view restrictToTrackPath) {
    std::string t;
    t += "\n pThemeContext: " + themeContext.toString;
    if (listing == Listing::Short) {
        t += "\n pTrackCatsRequire: " + Num(query.trackCatsRequire);
        t += "\n pTrackCatsExclude: " + Num(query.trackCatsExclude);
        t += "\n\n pLayersRequired: " + Num(query.layersRequired);
        t += "\n\n pLaneItemsRequire: " + Num(query.laneItemsRequire);
        t += "\n pLaneItemsExclude: " + Num(query.laneItemsExclude);
        t += "\n pBaseMeshesRequire: " + Num(query.baseMeshesRequire);
        t += "\n pBaseMeshesExclude: " + Num(query.baseMeshesExclude);
        t += "\n pDecorationsRequire: " + Num(query.decorationsRequire);
        t += "\n pDecorationsExclude: " + Num(query.decorationsExclude);
        t += "\n\n pLaneItemPathContains: " + query.laneItemPathContains;
        t += "\n pBaseMeshPathContains: " + query.baseMeshPathContains;
        return t;
    }
    t += "\n pQueueTargetLength: " + ShortFloat(query.targetLength);
    t += "\n pQueueTargetCount: " + std::to_string(query.targetCount);
    t += "\n";
    t += "\n pTrackCatsRequire: " + Num(query.trackCatsRequire);
    t += "\n pTrackCatsExclude: " + Num(query.trackCatsExclude);
    t += "\n";
    t += "\n pLayersRequired: " + Num(query.layersRequired);
    t += "\n";
    t += "\n pLaneItemsRequire: " + Num(query.laneItemsRequire);
    t += "\n pLaneItemsExclude: " + Num(query.laneItemsExclude);
    t += "\n pBaseMeshesRequire: " + Num(query.baseMeshesRequire);
    t += "\n pBaseMeshesExclude: " + Num(query.baseMeshesExclude);
    t += "\n pDecorationsRequire: " + Num(query.decorationsRequire);
    t += "\n pDecorationsExclude: " + Num(query.decorationsExclude);
    if (listing != Listing::NoBoost) {
        t += "\n pBoostLayerRequire: " + Num(query.boostLayerRequire);
        t += "\n pBoostLayerExclude: " + Num(query.boostLayerExclude);
    }
    t += "\n";
    if (listing == Listing::BaseMesh) {
        t += "\n pLaneItemNameContains: " + query.laneItemPathContains;
        t += "\n pRestrictToTrackPath: " + std::string(restrictToTrackPath);
    } else {
        t += "\n pLaneItemPathContains: " + query.laneItemPathContains;
        t += "\n pBaseMeshPathContains: " + query.baseMeshPathContains;
    }
    t += "\n";
    t += "\n";
    return t;
}

}  // namespace game
