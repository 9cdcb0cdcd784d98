#pragma once
// Full-screen image passes: every enabled ImageEffect on a camera's object runs after that
// camera has rendered, in component order, each given the picture so far (source) and where its
// result goes (destination). A pass writes the destination with Graphics::Blit, through a
// material or as a plain copy.

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class ImageEffect : public Component {
  public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
    // A pass that would only copy the picture says so: the camera then draws straight to its
    // destination and a full-screen copy is saved.
    virtual bool ChangesPicture() const { return true; }
};

class Graphics {
  public:
    // Copies source into destination; with a material, its shader draws a full-screen
    // triangle with "_MainTex" bound to source. Does nothing outside a frame's image passes
    // and with the null device. Counts one draw call.
    static void Blit(RenderTexture& source, RenderTexture& destination,
                     const Material* material = nullptr);
};

}  // namespace engine
