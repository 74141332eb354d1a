/*
 * Transfers settings between splines through getter and setter pairs and refreshes the receiver at
 * most once. Each Copy call writes a setting only where the two splines differ and raises a shared
 * flag, which decides both the refresh and the result. Display settings bypass the flag.
 */
#include "spline/kit/KitSpline_CopyProperties.h"

namespace game::KitSpline_CopyProperties {

namespace {

/// Copies one setting through its accessors and notes whether it differed.
template <class Get, class Set>
void Copy(engine::KitSpline& to, const engine::KitSpline& from, Get get, Set set, bool& changed) {
    const auto value = (from.*get)();
    // An equal value returns before the setter, so whatever the setter triggers is skipped too.
    // The flag is left as it is, not cleared, because an earlier setting may have raised it.
    if ((to.*get)() == value) return;
    (to.*set)(value);
    changed = true;
}

}  // namespace

bool CopyPropertiesFrom(engine::KitSpline& spline, const engine::KitSpline& from, bool includeUpdateProps) {
    using engine::KitSpline;
    bool changed = false;
    Copy(spline, from, &KitSpline::GetInterpolation, &KitSpline::SetInterpolation, changed);
    Copy(spline, from, &KitSpline::IsClosed, &KitSpline::SetClosed, changed);
    Copy(spline, from, &KitSpline::GetAutoEndTangents, &KitSpline::SetAutoEndTangents, changed);
    Copy(spline, from, &KitSpline::GetGranularity, &KitSpline::SetGranularity, changed);
    Copy(spline, from, &KitSpline::GetOrientation, &KitSpline::SetOrientation, changed);
    Copy(spline, from, &KitSpline::GetSetControlPointRotation, &KitSpline::SetSetControlPointRotation, changed);
    Copy(spline, from, &KitSpline::GetInitialUp, &KitSpline::SetInitialUp, changed);
    Copy(spline, from, &KitSpline::GetSwirl, &KitSpline::SetSwirl, changed);
    Copy(spline, from, &KitSpline::GetSwirlTurns, &KitSpline::SetSwirlTurns, changed);
    Copy(spline, from, &KitSpline::GetUserValueSize, &KitSpline::SetUserValueSize, changed);
    // With the switches included, a difference in one of them alone is enough for a refresh.
    if (includeUpdateProps) {
        Copy(spline, from, &KitSpline::GetAutoRefresh, &KitSpline::SetAutoRefresh, changed);
        Copy(spline, from, &KitSpline::GetAutoRefreshLength, &KitSpline::SetAutoRefreshLength, changed);
        Copy(spline, from, &KitSpline::GetAutoRefreshOrientation, &KitSpline::SetAutoRefreshOrientation, changed);
    }
    spline.SetShowApproximation(from.GetShowApproximation());
    spline.SetShowGizmos(from.GetShowGizmos());
    spline.SetShowOrientation(from.GetShowOrientation());
    spline.SetShowTangents(from.GetShowTangents());
    // Refreshing after the last setter lets the spline rebuild from the complete set of settings
    // instead of a half-copied mix.
    if (changed) spline.Refresh();
    return changed;
}

}  // namespace game::KitSpline_CopyProperties
