// The endless track streaming at 30 m/s: the chain topped up and culled, and the lane items' views bound and
// given back, frame by frame. Reports the median frame, the slowest frame that adds a piece, and the median
// frame's allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/pool/AssetPool.h"
#include "spline/pool/ObjectPoolGroup.h"
#include "spline/pool/ThemePoolGroup.h"
#include "track/endless/EndlessFixture.h"
#include "track/piece/TrackBase.h"
#include "trackobjects/base/TrackObjectCollision.h"
#include "trackobjects/base/TrackObjectData.h"
#include "trackobjects/base/TrackObjectModel.h"
#include "trackobjects/base/TrackObjectTrackView.h"

namespace {

constexpr float kSpeed = 30;                  // metres per second
// Half a metre per frame.
constexpr float kFrameStep = kSpeed / 60.0f;  // metres per frame at 60 frames a second
// Both limits are in milliseconds, although the benchmark itself reports in microseconds.
constexpr float kMedianFrameLimitMs = 0.1f;
constexpr float kPieceFrameLimitMs = 1.0f;

/// Eight obstacles on every lane-item layer of the fixture's pieces.
void AddObstacles(test::EndlessFixture& fixture) {
    for (auto& [path, layer] : fixture.laneItems.layers) {
        engine::Ref<engine::SceneObject> parent(&layer->trackObjects().GetSceneObject());
        for (int i = 0; i < 8; ++i) {
            // Obstacles stand 12 m apart, at z = 6, 18 and so on up to 90.
            const float z = 6.0f + 12.0f * static_cast<float>(i);
            auto& data = *engine::SceneObject::Create("Barrier", parent)->AddComponent<game::TrackObjectData>();
            data.GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
            data.splineName("Align");
            // The distance along the spline is given the same value as the local z above. The two
            // have to be changed together.
            data.layerSplineDist(z);
            data.SetPoolingRangeMin(-2);
            data.SetPoolingRangeMax(2);
        }
    }
}

// Takes a copy because nth_element reorders the values. For an even count it returns the upper of
// the two middle ones: {1, 2, 3, 4} gives 3. An empty list gives 0.
float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_StreamingAt30MetresASecond(benchmark::State& state) {
    test::EndlessFixture fixture(6, AddObstacles);
    engine::Ref<engine::SceneObject> views = engine::SceneObject::Create("Views");
    // The builder gets both pool groups before StartRun, so they are in place when the run begins.
    fixture.builder->layerObjectPools = views->AddComponent<game::ObjectPoolGroup>();
    fixture.builder->layerAssetPools = engine::SceneObject::Create("Assets")->AddComponent<game::ThemePoolGroup>();
    engine::Ref<engine::SceneObject> referenceObject = engine::SceneObject::Create("View");
    game::TrackObjectTrackView& reference = *referenceObject->AddComponent<game::TrackObjectTrackView>();
    // The pool is registered under the view's type and filled to 128 before the run, so that
    // making views is not charged to the frames.
    game::AssetPool& pool = fixture.builder->layerObjectPools->AddAssetPool(reference.GetType(), reference, 128);
    while (pool.UpdateInstanceCountNextStep()) {
    }
    fixture.StartRun();
    // 600 frames of half a metre take the run 300 m down the track.
    for (int i = 0; i < 600; ++i) fixture.Run(kFrameStep);  // warm up past the start

    std::vector<float> frames;
    std::vector<float> allocations;
    float slowestPieceFrame = 0;
    for (auto _ : state) {
        const size_t chainBefore = fixture.builder->activeTracks.size();
        // Kept only to compare addresses. The length of the chain would not do, since a frame that
        // adds a piece at the front and culls one at the back leaves it unchanged.
        const auto* frontBefore = chainBefore > 0 ? fixture.builder->activeTracks.back().Get() : nullptr;
        const int64_t allocationsBefore = engine::AllocationCounter::ThisThreadCount();
        const auto start = std::chrono::steady_clock::now();
        fixture.Run(kFrameStep);
        // Each frame is timed on its own, because the library gives only an average and the median
        // and the slowest piece frame need single values.
        const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The count is read before push_back may grow the vector, and the next frame takes a new
        // starting count, so the benchmark's own bookkeeping is not counted.
        allocations.push_back(static_cast<float>(engine::AllocationCounter::ThisThreadCount() - allocationsBefore));
        frames.push_back(ms);
        const auto* frontAfter =
            fixture.builder->activeTracks.empty() ? nullptr : fixture.builder->activeTracks.back().Get();
        // A new last piece marks a frame that added to the chain. Only those frames are held to
        // the higher limit.
        if (frontAfter != frontBefore) slowestPieceFrame = std::max(slowestPieceFrame, ms);
    }
    const float medianMs = Median(frames);
    state.counters["median_ms"] = medianMs;
    state.counters["piece_frame_ms"] = slowestPieceFrame;
    state.counters["median_allocations"] = Median(allocations);
    state.counters["views_used_max"] = static_cast<double>(pool.highWatermark());
    // With the upper median, the allocation test fails once at least half of the frames allocate.
    // Fewer allocating frames, such as those that add a piece, are let through.
    if (medianMs > kMedianFrameLimitMs || slowestPieceFrame > kPieceFrameLimitMs || Median(allocations) > 0) {
        state.SkipWithError("streaming is over its budget");
    }
}

// The fixed count makes every run cover the same 10 km, 20,000 frames of half a metre, so medians
// and maxima can be compared between runs.
BENCHMARK(BM_StreamingAt30MetresASecond)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
