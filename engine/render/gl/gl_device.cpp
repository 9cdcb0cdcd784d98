/*
 * Draws a frame by passing the draw lists to the scene and UI painters, which share one GL state
 * and one set of statistics. BeginFrame resets the per-frame state and fits the targets, scenes
 * and blits follow, DrawUi goes to the screen target, and EndFrame presents the result.
 */
#include "engine/render/gl/gl_device.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace engine {

GlDevice::GlDevice(GlSurface& surface, const AssetRoot& assets)
    : surface_(surface),
      targets_(surface),
      resources_(targets_, assets),
      state_(resources_, stats_),
      scene_(state_),
      ui_(state_, assets) {}

GlDevice::~GlDevice() = default;

void GlDevice::BeginFrame() {
    stats_ = {};
    state_.BeginFrame();
    targets_.Fit();
    depthRequested_ = false;
    // Equal passes: the sky lies exactly on the far plane the depth is cleared to.
    glDepthFunc(GL_LEQUAL);
}

void GlDevice::DrawScene(const SceneDrawList& scene, RenderTexture& destination) {
    // Stays on for the rest of the frame once a scene asks, so later scenes and blits also get the
    // depth texture.
    depthRequested_ = depthRequested_ || scene.view.depthTexture;
    targets_.Bind(destination);
    // glClear obeys the depth mask: with writes left off by an earlier draw, the old depth would
    // survive the clear.
    glDepthMask(GL_TRUE);
    const vec4 bg = scene.view.background;
    glClearColor(bg.x, bg.y, bg.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(scene, depthRequested_ ? targets_.CameraDepth() : 0);
}

void GlDevice::ClearCameraTarget(vec4 color) {
    targets_.Bind(targets_.Camera());
    glDepthMask(GL_TRUE);
    glClearColor(color.x, color.y, color.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDevice::Blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
    static const Material copy("Hidden/Blit");
    const Material& m = material ? *material : copy;
    targets_.Bind(destination);
    GlProgram& p = state_.Use(m.shader());
    // Turning the test off also stops depth writes, so a blit covers its target whatever depth it
    // holds and leaves that depth as it was.
    glDisable(GL_DEPTH_TEST);
    state_.BindMaterial(p, m, depthRequested_ ? targets_.CameraDepth() : 0);
    // "_MainTex" is always the source, whatever the material holds.
    if (GLint loc = p.Uniform("_MainTex"); loc >= 0) {
        // Done after the material is bound so that the source wins. Unit 0 is made active again
        // afterwards, so later texture binds do not land on unit 7.
        glActiveTexture(GL_TEXTURE0 + 7);
        glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(&source));
        glUniform1i(loc, 7);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(resources_.EmptyVao());
    // One triangle of three vertices is the whole blit, which is why the statistics grow by one
    // triangle.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.triangles += 1;
}

void GlDevice::DrawUi(const UiDrawList& ui) {
    targets_.Bind(targets_.Screen());
    ui_.Draw(ui, surface_.Size());
}

void GlDevice::EndFrame() {
    glBindVertexArray(0);
    surface_.Present();
    // After the picture is out: the sprites it did not draw.
    resources_.UploadAllSprites();
}

}  // namespace engine
