#pragma once
// Vector types and the angle conventions every part of the game shares.
//
// Coordinates are right-handed with Y up; a camera looks along its local -Z.
// Euler angles are in degrees and compose as yaw (Y), then pitch (X), then roll (Z):
// q = Ry * Rx * Rz, so that a designer's (x, y, z) reads as "tilt, turn, lean".

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Vec4 vec() const { return {r, g, b, a}; }
    static Color from(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

Color lerp(const Color& a, const Color& b, float t);

Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(const Quat& q);  // each angle in [0, 360)

// Angles equal modulo 360, within tolerance.
bool anglesClose(float a, float b, float tolerance);

}  // namespace engine
