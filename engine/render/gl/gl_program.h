#pragma once
// A linked shader program with its uniform locations looked up once per name.

#include "engine/render/gl/gl.h"
#include "engine/render/shader.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
  public:
    // Throws std::runtime_error with the driver's log, naming the shader.
    explicit GlProgram(const Shader& shader);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return id_; }
    // -1 when the program does not use it.
    GLint Uniform(std::string_view name);
    const Shader& Source() const { return shader_; }

  private:
    const Shader& shader_;
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine
