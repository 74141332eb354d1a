#pragma once
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace game {

/// A kit spline that knows what owns it (a track piece's reference splines know their reference). Concrete
/// kinds derive from it and describe themselves.
template <class TOwner>
class SplineTBase : public engine::KitSpline {
public:
    /// Every spline of type TSpline joined to this one through connections, this one included when it is one,
    /// each once. With an owner, only splines of that owner are listed or entered, so the search stays inside one
    /// track piece.
    template <class TSpline>
    std::vector<TSpline*> FindAllConnectedSplines(const TOwner* restrictToOwner) {
        std::vector<TSpline*> uniqueSet;
        FindAllConnectedSplines(uniqueSet, restrictToOwner);
        return uniqueSet;
    }

    /// The same into the caller's list; a spline already listed ends the search there, so loops end.
    template <class TSpline>
    void FindAllConnectedSplines(std::vector<TSpline*>& uniqueSet, const TOwner* restrictToOwner) {
        if (auto* self = dynamic_cast<TSpline*>(this)) {
            if (std::find(uniqueSet.begin(), uniqueSet.end(), self) != uniqueSet.end()) return;
            if (!restrictToOwner || owner.Get() == restrictToOwner) uniqueSet.push_back(self);
        }
        std::vector<engine::KitSplineControlPoint*> candidates;
        for (engine::SceneObject* child : GetSceneObject().GetChildren()) {
            const engine::KitSplineControlPoint* point = child->FindComponent<engine::KitSplineControlPoint>();
            if (!point) continue;
            // The counterpart of the connection it holds, then the points whose connections end here.
            point->GetConnectingPoints(candidates);
            if (const engine::KitSplineConnection* own = point->GetConnection()) {
                if (engine::KitSplineControlPoint* counterpart = own->GetCounterpart(*point)) {
                    candidates.insert(candidates.begin(), counterpart);
                }
            }
            for (engine::KitSplineControlPoint* candidate : candidates) {
                auto* spline = dynamic_cast<TSpline*>(candidate->GetSpline());
                if (!spline || (restrictToOwner && spline->owner.Get() != restrictToOwner)) continue;
                spline->FindAllConnectedSplines(uniqueSet, restrictToOwner);
            }
        }
    }

    /// What owns this spline; empty on a spline of no owner.
    engine::Ref<TOwner> owner;
};

}  // namespace game
