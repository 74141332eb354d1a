#pragma once
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// A self-contained cardinal spline through points with a roll each, for tools. Positions count points: the
/// integer part picks a point, the fraction runs to the next. A connected spline continues into its child.
class Spline final : public engine::Component {
    DESCRIBED(Spline);

public:
    enum class Mode { Single, Looping, Connected };

    /// A point in the owner's local space.
    struct Point {
        DESCRIBED_RECORD(Point);

    public:
        engine::Vector3 positionWorld() const;
        void positionWorld(const engine::Vector3& position);

        engine::Ref<engine::Transform> parentTransform;  // the owner's, set each frame
        engine::Vector3 positionLocal{0};
        float roll = 0;
    };

    int GetPointCount() const;
    /// The point at an index mapped by the mode (clamped, wrapped or into the child), or null without points.
    const Point* GetPoint(int index) const;
    float GetPointRoll(int index) const;
    engine::Vector3 GetPositionWorld(float position) const;
    float GetRoll(float position) const;
    /// Not defined along the curve: always zero.
    engine::Vector3 GetDirection(float position) const;
    /// The polyline length through `subPointSamples` samples per point.
    float CalcLength(int subPointSamples) const;

    void OnFrame() override;

    bool drawInEditor = true;
    Mode mode = Mode::Single;
    engine::Ref<Spline> childSpline;
    engine::Ref<Spline> parentSpline;
    std::vector<Point> points;
    float tension = 1;

private:
    /// The cardinal blend of four values at t within the middle two.
    template <class V>
    V Cardinal(const V& p0, const V& p1, const V& p2, const V& p3, float t) const;
};

}  // namespace game
