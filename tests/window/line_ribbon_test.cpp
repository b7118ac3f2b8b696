/*
 * Checks the triangles that give a line its width and turn it towards the eye. They come as a
 * plain list of corners, six for each segment that has a length. The difficult inputs are those
 * where a direction cannot be normalized, which would put NaN into the corners.
 */
#include "app/window/line_ribbon.h"

#include <gtest/gtest.h>

namespace refugio::window {
namespace {

using engine::Vec3;

TEST(LineRibbon, IsAsWideAsAskedAndFacesTheEye) {
    std::vector<Vec3> pts = {{-1, 0, 0}, {0, 0.5f, 0}, {1, 0, 0}};
    Vec3 eye(0, 0, 5);
    auto tris = ribbonTriangles(pts, 0.2f, eye);
    ASSERT_EQ(tris.size(), 2u * 3 * 2);  // two segments, two triangles each
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vec3 n = glm::normalize(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
        // The absolute value accepts either winding; 0.99 allows a tilt of about 8 degrees.
        EXPECT_GT(std::abs(glm::dot(n, Vec3(0, 0, 1))), 0.99f) << "triangle " << i / 3;
    }
    // At an end, the two sides stand `width` apart across the segment.
    EXPECT_NEAR(glm::length(tris[0] - tris[5]), 0.2f, 1e-4);
}

TEST(LineRibbon, RepeatedPointsAndShortLinesMakeNoGaps) {
    Vec3 eye(0, 0, 5);
    EXPECT_TRUE(ribbonTriangles({}, 0.1f, eye).empty());
    EXPECT_TRUE(ribbonTriangles({{1, 1, 1}}, 0.1f, eye).empty());
    EXPECT_TRUE(ribbonTriangles({{1, 1, 1}, {1, 1, 1}}, 0.1f, eye).empty());
    EXPECT_TRUE(ribbonTriangles({{0, 0, 0}, {1, 0, 0}}, 0, eye).empty());
    // Of the three segments, the first and last have no length, so only the middle one yields its
    // six corners.
    auto tris = ribbonTriangles({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0.1f, eye);
    EXPECT_EQ(tris.size(), 6u);
    for (const Vec3& p : tris) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST(LineRibbon, ALineSeenEndOnStaysFinite) {
    // The points lie on the line of sight, so no sideways direction follows from the view. Both
    // segments must still give triangles.
    auto tris = ribbonTriangles({{0, 0, 0}, {0, 0, -1}, {0, 0, -2}}, 0.1f, {0, 0, 5});
    ASSERT_EQ(tris.size(), 12u);
    for (const Vec3& p : tris)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
}  // namespace refugio::window
