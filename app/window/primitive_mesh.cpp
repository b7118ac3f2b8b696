#include "app/window/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace refugio::window {

namespace {

using engine::Vec2;
using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

// A flat rectangle: `origin` is a corner, `u` and `v` its edges; the normal is u x v.
void addQuad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    Vec3 n = glm::normalize(glm::cross(u, v));
    m.vertices.push_back({origin, n, {0, 0}});
    m.vertices.push_back({origin + u, n, {1, 0}});
    m.vertices.push_back({origin + u + v, n, {1, 1}});
    m.vertices.push_back({origin + v, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});   // +Z
    addQuad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});  // -Z
    addQuad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0});   // +X
    addQuad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});  // -X
    addQuad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // +Y
    addQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // -Y
    return m;
}

// The unit box with edges rounded to `radius`: each face is a grid whose outer rows bend round
// the edges. A grid point on the flat box is pulled towards the inner box (shrunk by the
// radius) and pushed out again along the direction from it, so edges and corners become
// quarter cylinders and eighth spheres.
MeshData roundedBox(int segments) {
    MeshData m;
    const float h = 0.5f, radius = 0.12f;
    int bend = std::max(1, segments / 8);  // steps round each edge
    std::vector<float> steps;              // coordinates across a face, from -h to h
    for (int k = 0; k <= bend; ++k) steps.push_back(-h + radius * k / bend);
    for (int k = bend; k >= 0; --k) steps.push_back(h - radius * k / bend);
    auto n = static_cast<uint32_t>(steps.size());
    const Vec3 faces[6][3] = {
        // origin corner, u and v directions (normal u x v), as the plain box has them
        {{-h, -h, h}, {1, 0, 0}, {0, 1, 0}}, {{h, -h, -h}, {-1, 0, 0}, {0, 1, 0}},
        {{h, -h, h}, {0, 0, -1}, {0, 1, 0}}, {{-h, -h, -h}, {0, 0, 1}, {0, 1, 0}},
        {{-h, h, h}, {1, 0, 0}, {0, 0, -1}}, {{-h, -h, -h}, {1, 0, 0}, {0, 0, 1}}};
    for (const auto& face : faces) {
        auto base = static_cast<uint32_t>(m.vertices.size());
        for (uint32_t j = 0; j < n; ++j)
            for (uint32_t i = 0; i < n; ++i) {
                Vec3 flat = face[0] + face[1] * (steps[i] + h) + face[2] * (steps[j] + h);
                Vec3 inner = glm::clamp(flat, Vec3(-h + radius), Vec3(h - radius));
                Vec3 normal = glm::normalize(flat - inner);
                m.vertices.push_back(
                    {inner + normal * radius, normal, {steps[i] + h, steps[j] + h}});
            }
        for (uint32_t j = 0; j + 1 < n; ++j)
            for (uint32_t i = 0; i + 1 < n; ++i) {
                uint32_t a = base + j * n + i, b = a + 1, c = a + n, d = c + 1;
                m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
            }
    }
    return m;
}

// Rings of a surface of revolution about Y: each ring has a height, a radius and the normal's
// (radial, vertical) parts; the ring's v coordinate runs 0..1 from bottom to top.
struct Ring {
    float y, radius, nr, ny, v;
};

void addRevolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float a = u * 2 * kPi;
            // Angle 0 faces +Z, growing towards +X, so the seam is at the back.
            float sx = std::sin(a), cz = std::cos(a);
            Vec3 n(sx * r.nr, r.ny, cz * r.nr);
            float len = glm::length(n);
            m.vertices.push_back({{sx * r.radius, r.y, cz * r.radius},
                                  len > 0 ? n / len : Vec3(0, r.ny < 0 ? -1 : 1, 0),
                                  {u, r.v}});
        }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t k = 0; k + 1 < rings.size(); ++k)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + k * row + s, b = a + 1, c = a + row, d = c + 1;
            // Skip the triangles that collapse at a pole.
            if (rings[k].radius > 0) m.indices.insert(m.indices.end(), {a, b, d});
            if (rings[k + 1].radius > 0) m.indices.insert(m.indices.end(), {a, d, c});
        }
}

void addDisc(MeshData& m, float y, float radius, bool up, int segments) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    Vec3 n(0, up ? 1 : -1, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / segments * 2 * kPi;
        float sx = std::sin(a), cz = std::cos(a);
        m.vertices.push_back(
            {{sx * radius, y, cz * radius}, n, {0.5f + sx * 0.5f, 0.5f + cz * 0.5f}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

MeshData sphere(int segments) {
    MeshData m;
    int stacks = std::max(2, segments / 2);
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks; ++k) {
        float t = static_cast<float>(k) / stacks;  // 0 at the south pole
        float phi = -kPi / 2 + t * kPi;
        float c = k == 0 || k == stacks ? 0 : std::cos(phi);
        rings.push_back({0.5f * std::sin(phi), 0.5f * c, c, std::sin(phi), t});
    }
    addRevolution(m, rings, segments);
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    addRevolution(m, {{-1, 0.5f, 1, 0, 0}, {1, 0.5f, 1, 0, 1}}, segments);
    addDisc(m, 1, 0.5f, true, segments);
    addDisc(m, -1, 0.5f, false, segments);
    return m;
}

MeshData capsule(int segments) {
    MeshData m;
    const float r = 0.5f, half = 0.5f;  // the straight part runs from -half to +half
    int capSteps = std::max(2, segments / 4);
    std::vector<Ring> rings;
    for (int k = 0; k <= capSteps; ++k) {  // bottom cap, pole first
        float phi = -kPi / 2 + kPi / 2 * k / capSteps;
        float c = k == 0 ? 0 : std::cos(phi);
        float y = -half + r * std::sin(phi);
        rings.push_back({y, r * c, c, std::sin(phi), (y + 1) / 2});
    }
    for (int k = 0; k <= capSteps; ++k) {  // top cap, equator first
        float phi = kPi / 2 * k / capSteps;
        float c = k == capSteps ? 0 : std::cos(phi);
        float y = half + r * std::sin(phi);
        rings.push_back({y, r * c, c, std::sin(phi), (y + 1) / 2});
    }
    addRevolution(m, rings, segments);
    return m;
}

}  // namespace

MeshData makePrimitive(engine::Mesh kind, int segments) {
    segments = std::max(3, segments);
    switch (kind) {
        case engine::Mesh::Box:
            return box();
        case engine::Mesh::RoundedBox:
            return roundedBox(segments);
        case engine::Mesh::Sphere:
            return sphere(segments);
        case engine::Mesh::Cylinder:
            return cylinder(segments);
        case engine::Mesh::Capsule:
            return capsule(segments);
        case engine::Mesh::Plane: {
            MeshData m;
            addQuad(m, {-5, 0, 5}, {10, 0, 0}, {0, 0, -10});
            return m;
        }
        case engine::Mesh::Quad: {
            MeshData m;
            addQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
            return m;
        }
        case engine::Mesh::None:
            break;
    }
    return {};
}

bool isTwoSided(engine::Mesh kind) {
    return kind == engine::Mesh::Plane || kind == engine::Mesh::Quad;
}

}  // namespace refugio::window
