#include "app/window/line_ribbon.h"

#include <cmath>

namespace refugio::window {

using engine::Vec3;

namespace {
Vec3 safeNormalize(Vec3 v, Vec3 fallback) {
    float len = glm::length(v);
    return len > 1e-7f ? v / len : fallback;
}
}  // namespace

std::vector<Vec3> ribbonTriangles(const std::vector<Vec3>& input, float width, Vec3 eye) {
    RibbonScratch scratch;
    std::vector<Vec3> tris;
    ribbonTriangles(input, width, eye, scratch, tris);
    return tris;
}

void ribbonTriangles(const std::vector<Vec3>& input, float width, Vec3 eye, RibbonScratch& scratch,
                     std::vector<Vec3>& tris) {
    std::vector<Vec3>& pts = scratch.points;
    pts.clear();
    tris.clear();
    for (const Vec3& p : input)
        if (pts.empty() || glm::length(p - pts.back()) > 1e-6f) pts.push_back(p);
    if (pts.size() < 2 || !(width > 0)) return;

    // Each vertex gets a side vector across the line's direction there (the mean of its two
    // segments) and across the view, so the ribbon shows its face wherever the eye is.
    std::vector<Vec3>&left = scratch.left, &right = scratch.right;
    left.resize(pts.size());
    right.resize(pts.size());
    Vec3 lastSide(0, 1, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
        Vec3 tangent = safeNormalize(next - prev, Vec3(1, 0, 0));
        Vec3 toEye = safeNormalize(eye - pts[i], Vec3(0, 0, 1));
        Vec3 side = safeNormalize(glm::cross(tangent, toEye), lastSide);
        lastSide = side;
        left[i] = pts[i] + side * (width * 0.5f);
        right[i] = pts[i] - side * (width * 0.5f);
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        tris.insert(tris.end(), {right[i], right[i + 1], left[i + 1]});
        tris.insert(tris.end(), {right[i], left[i + 1], left[i]});
    }
}

}  // namespace refugio::window
