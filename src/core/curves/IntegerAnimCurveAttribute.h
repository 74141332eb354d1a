#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace game {

/// Marks an integer curve field for the curve editor: its colour and the box of times and values shown.
struct IntegerAnimCurveAttribute {
    IntegerAnimCurveAttribute(float r, float g, float b) : curveColor(r, g, b, 1) {}
    IntegerAnimCurveAttribute(float rangeTimeMin, float rangeTimeMax, float rangeValueMin, float rangeValueMax)
        : curveColor(0, 1, 0, 1),
          ranges{rangeTimeMin, rangeValueMin, rangeTimeMax - rangeTimeMin, rangeValueMax - rangeValueMin} {}
    IntegerAnimCurveAttribute(float r, float g, float b, float rangeTimeMin, float rangeTimeMax, float rangeValueMin,
                              float rangeValueMax)
        : curveColor(r, g, b, 1),
          ranges{rangeTimeMin, rangeValueMin, rangeTimeMax - rangeTimeMin, rangeValueMax - rangeValueMin} {}

    engine::Color curveColor;
    engine::Rect ranges;
};

}  // namespace game
