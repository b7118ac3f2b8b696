#pragma once
// A polyline drawn as a flat ribbon of constant width that turns to face the eye.

#include <vector>

#include "engine/core/math.h"

namespace refugio::window {

// Triangles (three positions each) of the ribbon through `points`, `width` across, facing
// `eye`. Fewer than two distinct points make nothing.
std::vector<engine::Vec3> ribbonTriangles(const std::vector<engine::Vec3>& points, float width,
                                          engine::Vec3 eye);

// The same into `out`, with its working lists kept in `scratch`, so that a frame that draws
// lines every frame reuses their storage instead of allocating.
struct RibbonScratch {
    std::vector<engine::Vec3> points, left, right;
};
void ribbonTriangles(const std::vector<engine::Vec3>& points, float width, engine::Vec3 eye,
                     RibbonScratch& scratch, std::vector<engine::Vec3>& out);

}  // namespace refugio::window
