#pragma once

#include "core/curves/IntegerAnimCurveAttribute.h"

namespace game {

/// Marks an integer curve field whose values are fixed-point numbers.
struct FxMathAnimCurveAttribute : IntegerAnimCurveAttribute {
    using IntegerAnimCurveAttribute::IntegerAnimCurveAttribute;
};

}  // namespace game
