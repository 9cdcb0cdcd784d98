/*
 * Sets the GL state a draw needs: Use picks the program with its blend, depth and cull state, then
 * BindMaterial fills in the uniforms and textures of a material. Use must come first, as glUniform
 * writes to the current program. Both add to the count of state changes, Use only when the program
 * differs from the last one.
 */
#include "engine/render/gl/gl_state.h"

#include "engine/render/gl/gl_resources.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

void ApplyBlend(const Shader& shader) {
    if (shader.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        if (shader.blend == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    shader.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    // The depth mask also holds for glClear, so after a shader without depth writes it must be
    // turned on again before depth can be cleared.
    glDepthMask(shader.depthWrite ? GL_TRUE : GL_FALSE);
    shader.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

}  // namespace

GlProgram& GlState::Use(const Shader& shader) {
    GlProgram& program = resources_.Program(shader);
    // Right only while current_ matches GL: a glUseProgram elsewhere would have to update it too.
    // The state below is applied on each call, whether or not the program changed.
    if (current_ != &program) {
        glUseProgram(program.Id());
        current_ = &program;
        ++stats_.stateChanges;
    }
    ApplyBlend(shader);
    return program;
}

void GlState::BindMaterial(GlProgram& program, const Material& material, GLuint depthTexture) {
    const Shader& shader = material.shader();
    int unit = 0;
    // Units are handed out from 0 in the order of binding, so after two textures the camera's
    // depth lands on unit 2.
    auto bindTexture = [&](GLint loc, GLuint texture) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(loc, unit++);
    };
    auto textureOf = [&](const Texture* t) {
        return t ? resources_.TextureFor(t) : resources_.White();
    };
    // Shader defaults first, so a material that never set a property still gets its default.
    for (const ShaderProperty& p : shader.properties) {
        const GLint loc = program.Uniform(p.name);
        if (loc < 0) continue;
        switch (p.type) {
            case ShaderProperty::Float:
                glUniform1f(loc, material.GetFloat(p.name));
                break;
            case ShaderProperty::Int:
                glUniform1i(loc, material.GetInt(p.name));
                break;
            case ShaderProperty::Color:
                glUniform4fv(loc, 1, glm::value_ptr(material.GetColor(p.name)));
                break;
            case ShaderProperty::Texture:
                bindTexture(loc, textureOf(material.GetTexture(p.name)));
                break;
        }
    }
    // Properties the shader does not declare but reads all the same.
    for (const auto& [name, v] : material.Floats())
        if (!shader.FindProperty(name))
            if (GLint loc = program.Uniform(name); loc >= 0) glUniform1f(loc, v);
    for (const auto& [name, v] : material.Ints())
        if (!shader.FindProperty(name))
            if (GLint loc = program.Uniform(name); loc >= 0) glUniform1i(loc, v);
    for (const auto& [name, v] : material.Colors())
        if (!shader.FindProperty(name))
            if (GLint loc = program.Uniform(name); loc >= 0)
                glUniform4fv(loc, 1, glm::value_ptr(v));
    // Declared properties were bound above; without the check their textures would take a second
    // unit.
    for (const auto& [name, slot] : material.Textures())
        if (!shader.FindProperty(name))
            if (GLint loc = program.Uniform(name); loc >= 0)
                bindTexture(loc, textureOf(slot.texture));
    if (GLint loc = program.Uniform("_CameraDepthTexture"); loc >= 0)
        bindTexture(loc, depthTexture ? depthTexture : resources_.White());
    glActiveTexture(GL_TEXTURE0);
    ++stats_.stateChanges;
}

}  // namespace engine
