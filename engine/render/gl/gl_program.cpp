/*
 * Builds a GL program from a shader's two sources and records the location of each active uniform.
 * The constructor compiles both stages, links them and fills the table, so Uniform is a map lookup
 * that does not ask the driver. When compiling or linking fails, the GL objects made so far are
 * deleted before the throw, because no destructor runs for an object whose constructor threw.
 */
#include "engine/render/gl/gl_program.h"

#include <stdexcept>

namespace engine {

namespace {

GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader) : shader_(shader) {
    GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource, shader.name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource, shader.name);
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails, and nothing else holds
        // its id.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Shaders attached to a program are only marked for deletion here; GL frees them when the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error("shader '" + shader.name + "' does not link: " + log);
    }
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, GLuint(i), sizeof name, &length, &size, &type, name);
        std::string_view uniform(name, size_t(length));
        // Arrays report their first element as "name[0]".
        if (uniform.ends_with("[0]")) uniform.remove_suffix(3);
        // A shortened view does not end in a zero, so GL needs this copy. Members of uniform
        // blocks have location -1, which Uniform returns just as for an unknown name.
        const std::string key(uniform);
        uniforms_.emplace(key, glGetUniformLocation(id_, key.c_str()));
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Uniform(std::string_view name) {
    // Every uniform the program uses is known from linking: any other name is not used.
    auto it = uniforms_.find(name);
    return it != uniforms_.end() ? it->second : -1;
}

}  // namespace engine
