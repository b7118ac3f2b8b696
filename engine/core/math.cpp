/*
 * Blends colours, converts between Euler degrees and quaternions, and compares angles.
 * eulerFromQuat solves the matrix of the product that quatFromEuler builds, so the two must change
 * together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color lerp(const Color& a, const Color& b, float t) {
    return Color::from(a.vec() + (b.vec() - a.vec()) * t);
}

Quat quatFromEuler(Vec3 d) {
    Vec3 r = glm::radians(d);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative such as -0.00001 has just become almost 360; it snaps to 0.
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}

Vec3 eulerFromQuat(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = -at(1, 2);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

bool anglesClose(float a, float b, float tolerance) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    // 359 and 1 differ by 358, and the shorter way round is 2.
    return std::min(d, 360.0f - d) <= tolerance;
}

}  // namespace engine
