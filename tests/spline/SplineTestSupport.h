#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSpline.h"
#include "engine/splines/KitSplineControlPoint.h"

namespace test {

/// A kit spline of type T under a new root, with control points at these world positions.
template <class T = engine::KitSpline>
T& MakeSpline(const std::vector<engine::Vector3>& points, int granularity = 4, std::string_view name = "Spline") {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
    T& spline = *object->template AddComponent<T>();
    spline.SetGranularity(granularity);
    for (const engine::Vector3& point : points) {
        engine::Ref<engine::SceneObject> child = engine::SceneObject::Create("CP", object);
        child->template AddComponent<engine::KitSplineControlPoint>();
        child->GetTransform().SetPosition(point);
    }
    return spline;
}

/// Joins the last control point of `from` to the first of `to`.
inline void Join(engine::KitSpline& from, engine::KitSpline& to,
                 engine::KitSplineHeading heading = engine::KitSplineHeading::Sharp) {
    from.GetLastControlPoint()->ConnectTo(*to.GetFirstControlPoint(), engine::KitSplineSync::None, heading);
}

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace test
