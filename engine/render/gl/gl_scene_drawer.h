#pragma once
// Draws one camera's scene draw list: opaque meshes grouped into instanced draws (one per run of
// equal shader, material key and mesh), the sky on the far plane behind them (so only uncovered
// pixels pay for it), blended meshes, the blob shadows as one instanced draw, then particles and
// lines, one draw per blend mode.

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl.h"

#include <vector>

namespace engine {

class GlProgram;
class GlState;
class Shader;

class GlSceneDrawer {
  public:
    explicit GlSceneDrawer(GlState& state);
    ~GlSceneDrawer();
    GlSceneDrawer(const GlSceneDrawer&) = delete;
    GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

    // Into the bound framebuffer; depthTexture is the scene depth for materials that read it.
    void Draw(const SceneDrawList& scene, GLuint depthTexture);

  private:
    void SetViewUniforms(GlProgram& program);
    void DrawMeshes(GLuint depthTexture);
    void DrawSky();
    void DrawShadows();
    void DrawQuads(const Shader& shader, const std::vector<QuadVertex>& vertices);
    void DrawInstanced(GLuint vao, GLsizei indexCount, size_t firstInstance, size_t count);

    GlState& state_;
    const SceneDrawList* scene_ = nullptr;
    std::vector<GlProgram*> viewUniformsSet_;  // programs given this view's uniforms
    std::vector<float> instances_;             // kept from frame to frame
    GLuint instanceBuffer_ = 0;
    GLuint quadVao_ = 0, quadBuffer_ = 0;
};

}  // namespace engine
