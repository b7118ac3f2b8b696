/*
 * Builds GL programs from vertex and fragment source and sends uniform values to them. build
 * compiles both stages, links them and hands over an owning pointer, or null with the driver's log
 * in `error`. The setters find each uniform through a per-program cache of locations. They write
 * to whichever program is current, so this one must be in use first.
 */
#include "app/window/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace refugio::window {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminating zero. At least one zeroed char is kept, so
        // data() is a valid empty string when there is no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const char* vs, const char* fs,
                                                    std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return nullptr;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    p->id_ = glCreateProgram();
    glAttachShader(p->id_, v);
    glAttachShader(p->id_, f);
    glLinkProgram(p->id_);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes, so
    // no handles need keeping.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p->id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p->id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p->id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader program does not link: ") + log.data();
        // Leaving scope destroys `p`, whose destructor deletes the failed program.
        return nullptr;
    }
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

GLint ShaderProgram::location(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint at = glGetUniformLocation(id_, name.c_str());
    // A name the program lacks gives -1, which is cached too; GL silently ignores uniform writes
    // to -1.
    locations_.emplace(name, at);
    return at;
}

void ShaderProgram::set(const std::string& name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const std::string& name, const engine::Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const std::string& name, const engine::Vec4* v, int n) {
    // A count of zero sends nothing and leaves the old array values in place, so shaders need a
    // separate count.
    if (n > 0) glUniform4fv(location(name), n, glm::value_ptr(v[0]));
}

void ShaderProgram::set(const std::string& name, const engine::Mat4* m, int n) {
    if (n > 0) glUniformMatrix4fv(location(name), n, GL_FALSE, glm::value_ptr(m[0]));
}

}  // namespace refugio::window
