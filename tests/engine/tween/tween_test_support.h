/*
 * Drives tweens in a real runtime without a window or a clock: a test makes objects, starts tweens
 * on them and calls frames() to let time pass. Objects, frames and the tween service share the one
 * runtime of the fixture, so nothing carries over between tests.
 */
#pragma once
// A runtime with an empty scene, frames of a chosen length, and comparisons of rotations.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace tween_test {

using namespace engine;

class TweenTest : public ::testing::Test {
  protected:
    Object& make(const std::string& name, Object* parent = nullptr) {
        return rt.createObject(name, parent);
    }
    // n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    Tweens& tweens() { return tween::service(rt); }
    Runtime rt;
};

// Degrees between two rotations.
inline float degreesBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence abs(). Rounding may push the dot
    // product above 1, where acos() gives NaN, hence min().
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2 * std::acos(d));
}

// The copies evaluate each argument once, and the do-while makes the macro a single statement, fit
// for an if without braces.
#define EXPECT_VEC3_NEAR(actual, expected, tolerance)    \
    do {                                                 \
        ::engine::Vec3 va_ = (actual), vb_ = (expected); \
        EXPECT_NEAR(va_.x, vb_.x, tolerance) << "x";     \
        EXPECT_NEAR(va_.y, vb_.y, tolerance) << "y";     \
        EXPECT_NEAR(va_.z, vb_.z, tolerance) << "z";     \
    } while (0)

#define EXPECT_COLOR_NEAR(actual, expected, tolerance)    \
    do {                                                  \
        ::engine::Color ca_ = (actual), cb_ = (expected); \
        EXPECT_NEAR(ca_.r, cb_.r, tolerance) << "red";    \
        EXPECT_NEAR(ca_.g, cb_.g, tolerance) << "green";  \
        EXPECT_NEAR(ca_.b, cb_.b, tolerance) << "blue";   \
        EXPECT_NEAR(ca_.a, cb_.a, tolerance) << "alpha";  \
    } while (0)

}  // namespace tween_test
