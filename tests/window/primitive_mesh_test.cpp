/*
 * Checks the generated triangle meshes as plain data, without drawing them. One parameterised test
 * takes a shape and its expected bounds, builds the mesh and walks first its vertices, then its
 * triangles; a new shape needs just another row in the table. The plain tests after it cover
 * facing, two-sidedness and how the segment count changes the amount of geometry.
 */
#include "app/window/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace refugio::window {
namespace {

using engine::Mesh;
using engine::Vec3;

struct ShapeCase {
    Mesh kind;
    Vec3 lo, hi;  // expected bounds
    bool closed;  // encloses its origin (normals point away from it)
};

class PrimitiveMesh : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMesh, IsWellFormedAndSizedAsTheCollisionVolumes) {
    const ShapeCase& c = GetParam();
    MeshData m = makePrimitive(c.kind, 24);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
    // Compares in both directions: a mesh that is too small fails just as one that is too large.
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.lo[a], 1e-4) << "axis " << a;
        EXPECT_NEAR(hi[a], c.hi[a], 1e-4) << "axis " << a;
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        // These are assertions because the vertices are read through the indices right after.
        ASSERT_LT(m.indices[i], m.vertices.size());
        ASSERT_LT(m.indices[i + 1], m.vertices.size());
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& d = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the triangle's area, so zero means collapsed.
        Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle at " << i;
        // Counter-clockwise seen from the side the normals point to, or culling hides it.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i;
        // Flat shapes must stay out of this check: their triangles lie in a plane through the
        // origin, so the dot product would be 0 and fail.
        if (c.closed) {
            Vec3 centre = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(face, centre), 0) << "triangle " << i << " faces inwards";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveMesh,
    ::testing::Values(ShapeCase{Mesh::Box, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Mesh::RoundedBox, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Mesh::Sphere, Vec3(-0.5f), Vec3(0.5f), true},
                      ShapeCase{Mesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{Mesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{Mesh::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                      ShapeCase{Mesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const auto& p) { return std::string(engine::FieldCodec<Mesh>::wordOf(p.param.kind)); });

TEST(PrimitiveMeshFacing, FlatShapesFaceTheirViewers) {
    // A quad faces a camera looking along -Z; a plane faces up.
    for (const auto& v : makePrimitive(Mesh::Quad).vertices) EXPECT_EQ(v.normal, Vec3(0, 0, 1));
    for (const auto& v : makePrimitive(Mesh::Plane).vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_TRUE(isTwoSided(Mesh::Quad));
    EXPECT_FALSE(isTwoSided(Mesh::Box));
}

TEST(PrimitiveMeshDetail, FewerSegmentsMakeFewerTriangles) {
    for (Mesh k : {Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::RoundedBox})
        EXPECT_LT(makePrimitive(k, 8).indices.size(), makePrimitive(k, 32).indices.size());
    // A box ignores the segment count: 6 faces * 2 triangles * 3 indices = 36.
    EXPECT_EQ(makePrimitive(Mesh::Box, 8).indices.size(), 36u);
    EXPECT_FALSE(makePrimitive(Mesh::Sphere, 0).indices.empty());  // kept to a minimum of 3
    EXPECT_TRUE(makePrimitive(Mesh::None).indices.empty());
}

}  // namespace
}  // namespace refugio::window
