/*
 * Builds 4x4 transforms and applies them to points and directions, choosing the fourth coordinate
 * as 1 to include the translation or 0 to leave it out.
 */
#include "engine/math/Matrices.h"

#include <cmath>

namespace engine::Matrices {

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // The first three columns are the images of the axes, so scaling columns rather than rows puts
    // the scale before the rotation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1);
    return m;
}

Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) {
    Vector4 result = m * Vector4(point, 1);
    return result.w == 0 ? Vector3(result) : Vector3(result) / result.w;
}

Vector3 MultiplyPoint3x4(const Matrix4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1));
}

Vector3 MultiplyVector(const Matrix4& m, const Vector3& direction) {
    return Vector3(m * Vector4(direction, 0));
}

Vector3 GetPosition(const Matrix4& m) {
    return Vector3(m[3]);
}

Matrix4 Inverse(const Matrix4& m) {
    float determinant = glm::determinant(m);
    // A singular matrix would make glm::inverse divide by zero.
    if (determinant == 0 || !std::isfinite(determinant)) return Matrix4(1);
    return glm::inverse(m);
}

bool IsFinite(const Matrix4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(m[column][row])) return false;
        }
    }
    return true;
}

}  // namespace engine::Matrices
