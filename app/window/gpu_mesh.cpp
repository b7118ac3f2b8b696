/*
 * Uploads vertex data to OpenGL and draws it as triangles. A mesh fills its buffers once, in the
 * constructor, and then only draws; a stream buffer sets up its vertex layout once and replaces
 * the contents on each draw. Both record their layout in a vertex array object, so a draw needs
 * little more than binding it. Construction, drawing and destruction all call GL and need a
 * current context.
 */
#include "app/window/gpu_mesh.h"

#include <cstddef>

namespace refugio::window {

namespace {
void attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    // The pointer call ties the attribute to whichever buffer is bound to GL_ARRAY_BUFFER at that
    // moment, so the vertex buffer must be bound first.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}
}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, which is why draw() need not
    // bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    attribute(0, 3, stride, offsetof(MeshVertex, position));
    attribute(1, 3, stride, offsetof(MeshVertex, normal));
    attribute(2, 2, stride, offsetof(MeshVertex, uv));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void GpuMesh::draw() const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

StreamBuffer::StreamBuffer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    attribute(0, 3, stride, offsetof(SpriteVertex, position));
    attribute(1, 2, stride, offsetof(SpriteVertex, uv));
    attribute(2, 4, stride, offsetof(SpriteVertex, color));
    glBindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void StreamBuffer::drawTriangles(const std::vector<SpriteVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices.size() * sizeof(SpriteVertex);
    // Capacity only grows, to twice the need: 1000 bytes reserve 2000, a later 1500 keeps that,
    // and 2400 raises it to 4800.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage each time, so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    // The buffer keeps its name when its storage is replaced, so the layout set in the constructor
    // still applies.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace refugio::window
