#pragma once
// A polyline drawn as a flat ribbon of constant width that turns to face the eye.

#include <vector>

#include "engine/core/math.h"

namespace refugio::window {

// Triangles (three positions each) of the ribbon through `points`, `width` across, facing
// `eye`. Fewer than two distinct points make nothing.
std::vector<engine::Vec3> ribbonTriangles(const std::vector<engine::Vec3>& points, float width,
                                          engine::Vec3 eye);

}  // namespace refugio::window
