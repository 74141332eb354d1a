#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace game {

namespace ICollectionExtensions {

/// The index chosen by `rand01` in [0, 1) with chances by weight: the first index with a positive weight whose
/// running total exceeds the sum times `rand01`; -1 when none qualifies. `weightFunc` takes an index or, when it
/// cannot, an element.
template <class Collection, class WeightFunc>
int32_t RandomWeightedSelect(const Collection& collection, float rand01, WeightFunc weightFunc) {
    std::vector<float> weights;
    weights.reserve(collection.size());
    float sum = 0;
    for (size_t i = 0; i < collection.size(); ++i) {
        if constexpr (std::is_invocable_v<WeightFunc, size_t>) {
            weights.push_back(weightFunc(i));
        } else {
            weights.push_back(weightFunc(collection[i]));
        }
        sum += weights.back();
    }
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        if (weights[i] > 0 && sum * rand01 < total) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace ICollectionExtensions

}  // namespace game
