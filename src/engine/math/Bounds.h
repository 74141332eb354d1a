#pragma once
#include <optional>

#include "engine/math/MathTypes.h"
#include "engine/math/Ray.h"

namespace engine {

/// An axis-aligned box: a centre and half its size. Faces count as inside.
class Bounds {
public:
    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : m_Center(center), m_Extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    const Vector3& Center() const { return m_Center; }
    const Vector3& Extents() const { return m_Extents; }
    Vector3 Size() const { return m_Extents * 2.0f; }
    Vector3 Min() const { return m_Center - m_Extents; }
    Vector3 Max() const { return m_Center + m_Extents; }

    void SetCenter(const Vector3& center) { m_Center = center; }
    void SetExtents(const Vector3& extents) { m_Extents = extents; }
    void SetSize(const Vector3& size) { m_Extents = size * 0.5f; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    /// Grows the box to hold `point`.
    void Encapsulate(const Vector3& point);
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other);
    /// Grows the size by `amount` along every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    /// The point of the box nearest `point`; `point` itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    /// The distance along `ray` to where it enters the box (0 when it starts inside), or none when it misses.
    std::optional<float> IntersectRay(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;

private:
    Vector3 m_Center{0, 0, 0};
    Vector3 m_Extents{0, 0, 0};
};

}  // namespace engine
