/*
 * Checks matrices built from translation, rotation and scale, and their inverses, by sending
 * points and directions through them.
 */
#include "engine/math/Matrices.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternions.h"

namespace engine {
namespace {

TEST(Matrices, TrsScalesThenRotatesThenMoves) {
    Matrix4 m = Matrices::TRS({10, 0, 0}, Quaternions::Euler(0, 90, 0), {2, 2, 2});
    // Scaling gives (0, 0, 2), the yaw turns that to (2, 0, 0) and the move ends at x = 12. A
    // direction skips the move, so it stops at 2.
    Vector3 point = Matrices::MultiplyPoint3x4(m, {0, 0, 1});
    EXPECT_NEAR(point.x, 12, 1e-5f);
    EXPECT_NEAR(point.z, 0, 1e-5f);
    Vector3 direction = Matrices::MultiplyVector(m, {0, 0, 1});
    EXPECT_NEAR(direction.x, 2, 1e-5f);
    EXPECT_EQ(Matrices::GetPosition(m), Vector3(10, 0, 0));
    Vector3 back = Matrices::MultiplyPoint(Matrices::Inverse(m), point);
    EXPECT_NEAR(back.z, 1, 1e-5f);
}

TEST(Matrices, InverseOfASingularMatrixIsTheIdentity) {
    EXPECT_EQ(Matrices::Inverse(Matrix4(0)), Matrix4(1));
}

}  // namespace
}  // namespace engine
