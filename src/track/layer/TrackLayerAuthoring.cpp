/*
 * Builds the authoring side of a layer: an object gets the view the factory picks for its data and
 * then hangs below the layer's own root, where the layer's queries find it.
 */
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/splines/KitSplineControlPoint.h"
#include "spline/baked/BakedSplineFactory.h"
#include "spline/baked/IBakedSpline.h"
#include "spline/resources/ResMan.h"
#include "spline/theme/ThemeData.h"
#include "track/layer/TrackLayer.h"
#include "track/piece/DynamicTrackRef.h"
#include "track/piece/TrackRefSpline.h"
#include "trackobjects/authoring/ITrackObjectLayerView.h"
#include "trackobjects/authoring/TrackObjectLayerViewFactory.h"
#include "trackobjects/base/TrackObjectData.h"

namespace game {

ITrackObjectLayerView& TrackLayer::AddLayerViewForData(ITrackObjectData& data) {
    engine::SceneObject& holder = data.GetDataObject();
    ITrackObjectLayerView& view = TrackObjectLayerViewFactory::Instance().AddViewForData(holder.GetTransform(), data);
    engine::Transform& object = holder.GetTransform();
    // The world pose is not kept, because the next line sets position and rotation to the layer's
    // origin anyway; only the object's own local scale is carried over.
    object.SetParent(&trackObjects(), false);
    object.SetLocalPose(engine::Vector3(0), engine::Quaternions::kIdentity, object.GetLocalScale());
    return view;
}

}  // namespace game
