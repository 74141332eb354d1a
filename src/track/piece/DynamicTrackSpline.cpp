/*
 * Builds the spline objects that carry a dynamic piece's path. Both other factories start from the
 * bare Create, which makes a scene object and attaches the component, and then add either copied
 * settings or a default two-point shape.
 */
#include "track/piece/DynamicTrackSpline.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "spline/kit/KitSpline_CopyProperties.h"
#include "track/piece/DynamicTrack.h"

namespace game {

DESCRIBE(DynamicTrackSpline, engine::KitSpline) {
    FIELD(owner);
}

DynamicTrackSpline& DynamicTrackSpline::Create() {
    return *engine::SceneObject::Create("DynamicTrackSpline")->AddComponent<DynamicTrackSpline>();
}

// A null source is allowed and gives the same bare spline as the plain Create.
DynamicTrackSpline& DynamicTrackSpline::Create(const engine::KitSpline* takeOptionsFrom) {
    DynamicTrackSpline& spline = Create();
    if (takeOptionsFrom != nullptr) KitSpline_CopyProperties::CopyPropertiesFrom(spline, *takeOptionsFrom, true);
    return spline;
}

DynamicTrackSpline& DynamicTrackSpline::CreateDefault() {
    DynamicTrackSpline& spline = Create();
    spline.SetClosed(false);
    spline.SetOrientation(engine::KitSplineOrientation::ControlPoints);
    for (float z : {0.0f, 10.0f}) {
        // Each control point is a child of the spline's own object, so its local z of 0 or 10 is
        // measured from the spline.
        engine::Ref<engine::SceneObject> cp =
            engine::SceneObject::Create("CP", engine::Ref<engine::SceneObject>(&spline.GetSceneObject()));
        cp->AddComponent<engine::KitSplineControlPoint>();
        cp->GetTransform().SetLocalPosition(engine::Vector3(0, 0, z));
    }
    return spline;
}

}  // namespace game
