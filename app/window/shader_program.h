#pragma once
// A linked GLSL program with its uniform locations looked up once.

#include <map>
#include <memory>
#include <string>

#include "app/window/gl.h"
#include "engine/core/math.h"

namespace refugio::window {

class ShaderProgram {
  public:
    // Null, with the compiler's or linker's message, when the sources do not build.
    static std::unique_ptr<ShaderProgram> build(const char* vertexSource,
                                                const char* fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint location(const std::string& name);  // -1 for a uniform the compiler dropped
    void set(const std::string& name, int v) { glUniform1i(location(name), v); }
    void set(const std::string& name, float v) { glUniform1f(location(name), v); }
    void set(const std::string& name, engine::Vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const std::string& name, engine::Vec3 v) {
        glUniform3f(location(name), v.x, v.y, v.z);
    }
    void set(const std::string& name, engine::Vec4 v) {
        glUniform4f(location(name), v.x, v.y, v.z, v.w);
    }
    void set(const std::string& name, const glm::mat3& m);
    void set(const std::string& name, const engine::Mat4& m);
    // The first n elements of a uniform array.
    void set(const std::string& name, const engine::Vec4* v, int n);
    void set(const std::string& name, const engine::Mat4* m, int n);

  private:
    ShaderProgram() = default;
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace refugio::window
