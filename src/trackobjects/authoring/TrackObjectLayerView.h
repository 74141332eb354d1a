#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/preview/MeshVisualiser.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "trackobjects/authoring/LayerViewComponent.h"

namespace engine {
class Transform;
}

namespace game {

class IBakedSpline;
class TrackLayer;
class ITrackObjectData;
class TrackObjectData;

/// The authoring view of a plain obstacle and the base of every kind's view. While a content tool edits the world
/// it snaps its object onto the object's spline each frame and writes the spline distance, the offset (with
/// `lockSplineOffsets` off) and the pooling range into the data; in play it does nothing.
class TrackObjectLayerView : public LayerViewComponent {
    DESCRIBED(TrackObjectLayerView);

public:
    /// Inspector hint of a resource-path field; the game does not read it.
    struct PathAttrib {
        std::string prefix;
        std::string suffix;
    };

    static constexpr std::string_view toolTipLockSplineOffsets =
        "When moving transforms around, this will force the user to change the offset from the spline by hand.If "
        "disabled, moving the transform will also change the spline offset, allowing the object to be moved away "
        "from the spline.";
    static constexpr std::string_view toolTipClampPositions =
        "Applied when object is selected, it will clamp movement to neared meter.";

    /// Set: moving an object snaps it back onto its spline and keeps its offset.
    static bool& lockSplineOffsets();
    /// Nothing reads it.
    static bool& clampPositions();

    // ITrackObjectLayerView
    void SetData(ITrackObjectData* data) override;
    void CalculateRangeAndOriginFromModel(const engine::SceneObject* model, float& min, float& max) override;

    /// The data served: the one set, else the first track-object data on the object or below.
    TrackObjectData* data();

    void OnDestroyed() override;

    virtual std::string_view GetExpectedModelType() const { return "TrackObjectModel"; }
    virtual std::string_view GetExpectedCollisionType() const { return "TrackObjectCollision"; }
    virtual PathAttrib GetModelTemplatePathAttrib() const { return {"", ".template"}; }
    virtual PathAttrib GetCollisionTemplatePathAttrib() const { return {"", ".collision.template"}; }
    virtual engine::SceneObject* GetModelTemplate();
    virtual engine::SceneObject* GetCollisionTemplate();
    virtual std::string GetTrackObjectTypeName() const { return "Obj"; }
    /// "[Obj]", or "[group-Obj]" in a contiguous group.
    virtual std::string GetLayerPrefixName();
    void RefreshData() override;
    void RefreshName() override;
    virtual engine::SceneObject* GetSceneObjectForVisualisation() { return GetModelTemplate(); }
    virtual void DestroyVisualisation();
    virtual void BuildVisualisation();
    /// Where the visible object stands: the data's offset from the object's own transform.
    virtual void GetObjectPosition(engine::Vector3& pos, engine::Quaternion& rot, engine::Vector3& scale);
    virtual void DrawVisualisation();
    virtual void DrawGizmos(bool selected);

    /// The layer's baked local spline named by the data, or null.
    const IBakedSpline* FindCachedLocalSpline();
    /// World position at `tf` of the data's spline, at the data's offset.
    engine::Vector3 GetPosition(float tf);
    engine::Quaternion GetRot(float tf);
    void RefreshVisualisation() override;
    bool ShouldDrawGizmos();
    void DrawPoolingRangeGizmos();
    static void DrawCollisionGizmos(const engine::Matrix4& gizmoTransform, const engine::SceneObject& sourceObject);
    bool IsSelectedDirectly() const { return false; }

    /// Snaps a world pose onto a layer's spline; false when the spline is missing or the pose lies beyond its
    /// ends, and then every output is zero.
    static bool CalcTrackObjectSplineOffset(TrackLayer& layer, std::string_view splineName,
                                            const engine::Vector3& objectWorldPos,
                                            const engine::Quaternion& objectWorldRot,
                                            engine::Vector3& clampedObjectWorldPos,
                                            engine::Quaternion& clampedObjectWorldRot, engine::Vector2& posSplineLocal,
                                            float& objectSplineDist);
    /// The widest range over the templates of every path under every theme; 0..0 when nothing loads.
    void CalculateRangesForThemes(const std::vector<std::string>& models, const std::vector<std::string>& themes,
                                  float& rangeMin, float& rangeMax);
    static void CalculateRangeAndOriginFromModel(const engine::SceneObject* model,
                                                 const engine::Vector3& splineOffsetPos,
                                                 const engine::Quaternion& splineOffsetRot,
                                                 const engine::Vector3& scale, float& min, float& max);

    /// The preview of the object's meshes.
    MeshVisualiser visualiser;

protected:
    ITrackObjectData* layerData() override;

private:
    engine::Ref<TrackObjectData> m_Data;
};

}  // namespace game
