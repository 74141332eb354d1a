// Reading a baked track spline by distance, the track objects' hot path: at most 100 ns a lookup.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "spline/baked/BakedSpline.h"
#include "spline/baked/BakedSplineLine.h"

namespace {

// 16 points have 15 gaps of 20 m, hence the 300 m along z. The winding makes the curve itself
// longer.
constexpr int kControlPoints = 16;
constexpr int kGranularity = 20;
constexpr float kSpacing = 20;  // metres between control points: a 300 m winding lane

std::unique_ptr<game::BakedSpline> WindingLane() {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < kControlPoints; ++i) {
        const float z = static_cast<float>(i) * kSpacing;
        // Sways up to 8 m sideways and rises to about 3 m. At z = 60, for example, x is 8 *
        // sin(1.5), about 7.98.
        points.emplace_back(8 * std::sin(z / 40), std::sin(z / 90) * 3, z);
    }
    return std::make_unique<game::BakedSpline>(points, nullptr, kGranularity);
}

/// A place by distance: the position, and with `withRotation` the rotation too.
template <class Spline>
void Lookup(benchmark::State& state, const Spline& spline, bool withRotation) {
    const float length = spline.Length();
    float distance = 0;
    for (auto _ : state) {
        // The odd step spreads the lookups over the whole spline. Subtracting the length keeps the
        // remainder, so laps differ: on a 300 m line, 299.3 is followed by 6.6 and not by 0.
        distance += 7.3f;
        if (distance > length) distance -= length;
        // Both fast lookups take a tf and not metres, so this conversion is part of every figure.
        const float tf = spline.DistanceToTF(distance);
        benchmark::DoNotOptimize(spline.InterpolateFast(tf));
        if (withRotation) benchmark::DoNotOptimize(spline.GetOrientationFast(tf));
    }
}

void CurvePositionByDistance(benchmark::State& state) {
    // The temporary spline lives until the call has returned, so the reference Lookup holds stays
    // valid.
    Lookup(state, *WindingLane(), false);
}

void CurvePositionAndRotationByDistance(benchmark::State& state) {
    Lookup(state, *WindingLane(), true);
}

// A straight 300 m lane through the same harness, to compare with the curve.
void LinePositionAndRotationByDistance(benchmark::State& state) {
    Lookup(state, game::BakedSplineLine("Lane", {0, 0, 0}, {0, 0, 300}, engine::Quaternion(1, 0, 0, 0)), true);
}

// The conversion alone. Set against the position benchmark, it shows how much of a lookup is
// interpolation.
void CurveDistanceToTF(benchmark::State& state) {
    const std::unique_ptr<game::BakedSpline> spline = WindingLane();
    float distance = 0;
    for (auto _ : state) {
        distance += 7.3f;
        if (distance > spline->Length()) distance -= spline->Length();
        benchmark::DoNotOptimize(spline->DistanceToTF(distance));
    }
}

}  // namespace

BENCHMARK(CurvePositionByDistance);
BENCHMARK(CurvePositionAndRotationByDistance);
BENCHMARK(LinePositionAndRotationByDistance);
BENCHMARK(CurveDistanceToTF);
