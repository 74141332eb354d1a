#pragma once

namespace game {

/// Marks a fixed-point field edited between two reals.
struct FxMathRange {
    FxMathRange(float min, float max) : leftValue(min), rightValue(max) {}

    float leftValue;
    float rightValue;
};

}  // namespace game
