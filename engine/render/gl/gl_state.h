#pragma once
// The GL state a frame's draws share: the program in use, blending, depth and culling as a
// shader asks, a material's values bound to a program, and the frame's counts.

#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/graphics_device.h"

namespace engine {

class GlResources;
class Material;
class Shader;

class GlState {
  public:
    GlState(GlResources& resources, RenderStats& stats) : resources_(resources), stats_(stats) {}

    void BeginFrame() { current_ = nullptr; }
    // Uses shader's program and applies its blending, depth and culling.
    GlProgram& Use(const Shader& shader);
    // Binds material's values (the shader's defaults for what it does not set) to program.
    // depthTexture is the scene depth for a shader that reads "_CameraDepthTexture", or 0.
    void BindMaterial(GlProgram& program, const Material& material, GLuint depthTexture);

    RenderStats& Stats() { return stats_; }
    GlResources& Resources() { return resources_; }

  private:
    GlResources& resources_;
    RenderStats& stats_;
    GlProgram* current_ = nullptr;
};

}  // namespace engine
