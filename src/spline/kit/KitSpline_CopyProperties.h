#pragma once
#include "engine/splines/KitSpline.h"

namespace game {

/// Copying the settings of one kit spline onto another.
namespace KitSpline_CopyProperties {

/// Copies the shape settings (and with `includeUpdateProps` the automatic refresh switches) and the display
/// settings; refreshes and returns true when a shape or refresh setting differed. Display never counts.
bool CopyPropertiesFrom(engine::KitSpline& spline, const engine::KitSpline& from, bool includeUpdateProps);

}  // namespace KitSpline_CopyProperties

}  // namespace game
