/*
 * Streams one camera's scene to the GPU in two ways. Meshes and shadows are packed into
 * instances_, 20 floats per copy, and go through instanceBuffer_, which DrawInstanced reads as
 * attributes 4 to 8. Particles and lines come as finished vertices and go through quadBuffer_.
 * Draw sets scene_ for the length of the call, and the methods below it read the view and the
 * lists from there. DrawShadows refills the instance buffer that DrawMeshes filled, so it must
 * wait until the meshes are drawn.
 */
#include "engine/render/gl/gl_scene_drawer.h"

#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr int kInstanceFloats = 20;  // model matrix 16, tint 4

// The matrix goes out column by column, four floats each, then the tint: the order DrawInstanced
// assumes for its five attributes.
void PushInstance(std::vector<float>& out, const mat4& model, vec4 tint) {
    const float* m = glm::value_ptr(model);
    out.insert(out.end(), m, m + 16);
    out.insert(out.end(), {tint.x, tint.y, tint.z, tint.w});
}

}  // namespace

GlSceneDrawer::GlSceneDrawer(GlState& state) : state_(state) {
    viewUniformsSet_.reserve(Shader::All().size());
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    const int sizes[4] = {3, 3, 4, 2};
    for (int i = 0, offset = 0; i < 4; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        // Each pointer remembers the buffer bound now, so DrawQuads only has to refill
        // quadBuffer_. QuadVertex must hold 3, 3, 4 and 2 floats in this order.
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
}

GlSceneDrawer::~GlSceneDrawer() {
    glDeleteVertexArrays(1, &quadVao_);
    const GLuint buffers[2] = {instanceBuffer_, quadBuffer_};
    glDeleteBuffers(2, buffers);
}

void GlSceneDrawer::Draw(const SceneDrawList& scene, GLuint depthTexture) {
    scene_ = &scene;
    // Uniform values stay in a program between draws, so the list is emptied here to give each
    // program the new camera's values.
    viewUniformsSet_.clear();
    for (const Mesh* mesh : scene.newMeshes) state_.Resources().Mesh(*mesh);
    DrawMeshes(depthTexture);
    DrawShadows();
    static const Shader& alpha = *Shader::Find("Particles/Alpha");
    static const Shader& additive = *Shader::Find("Particles/Additive");
    DrawQuads(alpha, scene.alphaQuads);
    DrawQuads(additive, scene.additiveQuads);
    scene_ = nullptr;
}

// The program must be the current one, as glUniform writes to that; callers go through
// GlState::Use first.
void GlSceneDrawer::SetViewUniforms(GlProgram& program) {
    if (std::find(viewUniformsSet_.begin(), viewUniformsSet_.end(), &program) !=
        viewUniformsSet_.end())
        return;
    viewUniformsSet_.push_back(&program);
    const SceneView& v = scene_->view;
    auto set3 = [&](const char* name, vec3 value) {
        if (GLint loc = program.Uniform(name); loc >= 0)
            glUniform3fv(loc, 1, glm::value_ptr(value));
    };
    if (GLint loc = program.Uniform("u_ViewProj"); loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    set3("u_LightDir", v.lightDir);
    set3("u_LightColor", v.lightColorLinear);
    set3("u_Ambient", v.ambientLinear);
    set3("u_FogColor", v.fogColorLinear);
    set3("u_CameraPos", v.position);
    if (GLint loc = program.Uniform("u_FogRange"); loc >= 0)
        glUniform2f(loc, v.fogRange.x, v.fogRange.y);
}

// The first instance is chosen by shifting the attribute pointers, as ES 3.0 has no draw call with
// a base instance. The instance buffer is bound again here because uploading a mesh binds another
// one.
void GlSceneDrawer::DrawInstanced(GLuint vao, GLsizei indexCount, size_t firstInstance,
                                  size_t count) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (int i = 0; i < 5; ++i) {
        const GLuint loc = GLuint(4 + i);
        glEnableVertexAttribArray(loc);
        // For firstInstance 3 and i = 4, the tint, the offset is (3 * 20 + 16) * 4 = 304 bytes.
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>((firstInstance * kInstanceFloats + size_t(i) * 4) *
                                    sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    RenderStats& stats = state_.Stats();
    ++stats.drawCalls;
    // 36 indices drawn 10 times count as 12 * 10 = 120 triangles. Batches and instances count only
    // draws of more than one copy.
    stats.triangles += int64_t(indexCount / 3) * int64_t(count);
    if (count > 1) {
        ++stats.batches;
        stats.instances += int(count);
    }
}

// Only neighbours are merged, so the list should come with equal draws side by side, and with
// those past the sky's render queue at the end, since the sky is drawn before the first of them.
void GlSceneDrawer::DrawMeshes(GLuint depthTexture) {
    const std::vector<MeshDraw>& draws = scene_->meshes;
    // As much room as the lists have: they are sized while a level loads.
    instances_.reserve(std::max(draws.capacity(), scene_->shadows.capacity()) * kInstanceFloats);
    instances_.clear();
    for (const MeshDraw& d : draws) PushInstance(instances_, d.model, d.tint);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);
    const Shader* shader = nullptr;
    size_t key = 0;
    bool skyDrawn = false;
    for (size_t first = 0; first < draws.size();) {
        if (!skyDrawn && draws[first].shader->renderQueue > kSkyRenderQueue) {
            DrawSky();
            skyDrawn = true;
            // DrawSky switched programs, so the next draw has to call Use again even if its shader
            // is the same as before.
            shader = nullptr;
        }
        // For draws A A A B A the runs are 3, 1 and 1 long. Equal keys must mean interchangeable
        // materials, since a run is drawn with the material of its first draw.
        size_t last = first + 1;
        while (last < draws.size() && draws[last].shader == draws[first].shader &&
               draws[last].materialKey == draws[first].materialKey &&
               draws[last].mesh == draws[first].mesh)
            ++last;
        const MeshDraw& d = draws[first];
        GlProgram& p = state_.Resources().Program(*d.shader);
        if (d.shader != shader) {
            state_.Use(*d.shader);
            SetViewUniforms(p);
            shader = d.shader;
            // The complement differs from the key in every bit, so the material is bound after
            // each shader change even when the keys match.
            key = ~d.materialKey;
        }
        if (d.materialKey != key) {
            state_.BindMaterial(p, *d.material, depthTexture);
            key = d.materialKey;
        }
        const GlResources::GpuMesh& g = state_.Resources().Mesh(*d.mesh);
        DrawInstanced(g.vao, g.indexCount, first, last - first);
        first = last;
    }
    // Reached when no draw lies past the sky's queue, an empty list included.
    if (!skyDrawn) DrawSky();
}

void GlSceneDrawer::DrawSky() {
    static const Shader& sky = *Shader::Find("Hidden/Sky");
    GlProgram& p = state_.Use(sky);
    const SceneView& v = scene_->view;
    if (GLint loc = p.Uniform("u_InvViewProj"); loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(glm::inverse(v.viewProj)));
    glUniform4fv(p.Uniform("_TopColor"), 1, glm::value_ptr(v.skyTop));
    glUniform4fv(p.Uniform("_HorizonColor"), 1, glm::value_ptr(v.skyHorizon));
    glBindVertexArray(state_.Resources().EmptyVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++state_.Stats().drawCalls;
    state_.Stats().triangles += 1;
}

void GlSceneDrawer::DrawShadows() {
    const std::vector<ShadowDraw>& shadows = scene_->shadows;
    if (shadows.empty()) return;
    static const MeshHandle quad = BuiltinMesh("Quad");
    static const Shader& shader = *Shader::Find("Hidden/BlobShadow");
    instances_.clear();
    for (const ShadowDraw& s : shadows) {
        // Lifted a little over the road so it never fights the surface's depth.
        const vec3 p = s.groundPoint + vec3(0.f, 0.02f, 0.f);
        const float d = s.radius * 2.f;
        // A radius of 0.75 scales x and z by 1.5 and leaves y alone. The opacity travels as the
        // tint's alpha.
        PushInstance(instances_, glm::scale(glm::translate(mat4(1.f), p), vec3(d, 1.f, d)),
                     {0.f, 0.f, 0.f, s.opacity});
    }
    GlProgram& p = state_.Use(shader);
    SetViewUniforms(p);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);
    // The negative offset pulls the shadows' depth towards the camera; it is switched off again
    // below so that later draws keep their own depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    const GlResources::GpuMesh& g = state_.Resources().Mesh(*quad);
    DrawInstanced(g.vao, g.indexCount, 0, shadows.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlSceneDrawer::DrawQuads(const Shader& shader, const std::vector<QuadVertex>& vertices) {
    if (vertices.empty()) return;
    GlProgram& p = state_.Use(shader);
    SetViewUniforms(p);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // No instance arrays: the model is the identity and the tint white.
    for (int i = 0; i < 5; ++i) glDisableVertexAttribArray(GLuint(4 + i));
    // Attributes 4 to 7 are the matrix's columns. These constants belong to the context, not to
    // the vertex array, so they are set for each draw.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    // Without an index buffer a quad takes six vertices: 10 quads are 60 vertices and count as 20
    // triangles.
    const auto count = GLsizei(vertices.size());
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++state_.Stats().drawCalls;
    state_.Stats().triangles += count / 3;
}

}  // namespace engine
