#pragma once
#include <algorithm>
#include <vector>

#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game {

/// Every spline of a kind joined to one through connections, whoever owns them.
namespace KitSpline_FindAllConnected {

/// Into `uniqueSet`, each once. With end points, the search of each spline's control points stops at the first
/// one among them.
template <class T>
void FindAllConnectedSplinesOfType(engine::KitSpline& spline, std::vector<T*>& uniqueSet,
                                   const std::vector<const engine::KitSplineControlPoint*>* endPoints) {
    if (!spline.IsInitialized()) spline.RefreshImmediately();
    if (auto* self = dynamic_cast<T*>(&spline)) {
        if (std::find(uniqueSet.begin(), uniqueSet.end(), self) != uniqueSet.end()) return;
        uniqueSet.push_back(self);
    }
    std::vector<engine::KitSplineControlPoint*> candidates;
    const std::vector<engine::KitSplineControlPoint*> points(spline.GetControlPoints().begin(),
                                                             spline.GetControlPoints().end());
    for (const engine::KitSplineControlPoint* point : points) {
        if (endPoints && std::find(endPoints->begin(), endPoints->end(), point) != endPoints->end()) return;
        // The counterpart of the connection it holds, then the points whose connections end here.
        point->GetConnectingPoints(candidates);
        if (const engine::KitSplineConnection* own = point->GetConnection()) {
            if (engine::KitSplineControlPoint* counterpart = own->GetCounterpart(*point)) {
                candidates.insert(candidates.begin(), counterpart);
            }
        }
        for (engine::KitSplineControlPoint* candidate : candidates) {
            // Only splines of the kind are entered: they are the ones the list remembers, which ends loops.
            auto* other = dynamic_cast<T*>(candidate->GetSpline());
            if (!other || std::find(uniqueSet.begin(), uniqueSet.end(), other) != uniqueSet.end()) continue;
            FindAllConnectedSplinesOfType(*other, uniqueSet, endPoints);
        }
    }
}

template <class T>
void FindAllConnectedSplinesOfType(engine::KitSpline& spline, std::vector<T*>& uniqueSet) {
    FindAllConnectedSplinesOfType<T>(spline, uniqueSet, nullptr);
}

template <class T>
std::vector<T*> FindAllConnectedSplinesOfType(engine::KitSpline& spline) {
    std::vector<T*> uniqueSet;
    FindAllConnectedSplinesOfType<T>(spline, uniqueSet, nullptr);
    return uniqueSet;
}

}  // namespace KitSpline_FindAllConnected

}  // namespace game
