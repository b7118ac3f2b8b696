#pragma once
// The primitive shapes renderers draw, built on the CPU. Sizes match the collision volumes'
// defaults: box edge 1, sphere diameter 1, cylinder and capsule 2 tall and 1 across (along Y),
// plane 10 x 10 in XZ facing +Y, quad 1 x 1 in XY facing +Z (towards a camera that looks
// along -Z). Triangles wind counter-clockwise seen from outside.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace refugio::window {

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// `segments`: steps around round shapes (at least 3); lower quality asks for fewer.
MeshData makePrimitive(engine::Mesh kind, int segments = 32);

// Flat shapes are seen from both sides.
bool isTwoSided(engine::Mesh kind);

}  // namespace refugio::window
