#pragma once
// Vertex data on the GPU: the primitive meshes (uploaded once) and streamed batches.

#include <cstdint>
#include <vector>

#include "app/window/gl.h"
#include "app/window/primitive_mesh.h"

namespace refugio::window {

class GpuMesh {
  public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    void draw() const;

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

// Position, texture coordinate and colour: what UI pictures, text, particles and lines are
// drawn with.
struct SpriteVertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Vec4 color;
};

// A vertex buffer refilled every draw.
class StreamBuffer {
  public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    void drawTriangles(const std::vector<SpriteVertex>& vertices);

  private:
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace refugio::window
