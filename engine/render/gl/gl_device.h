#pragma once
// The OpenGL ES 3 device: draws each camera into a picture of the screen's size (colour and a
// depth texture), runs the image passes between pictures, and draws the UI over the result.
//
// Draw order inside a camera: opaque renderers grouped by shader, material values (all but
// "_Color", which travels per instance) and mesh, each group one instanced draw; the sky on the
// far plane behind them (so only uncovered pixels pay for it); blended renderers; blob shadows
// as one instanced draw; then particles and lines, one draw per blend mode. The last camera
// without image passes draws straight into the screen.

#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/graphics_device.h"
#include "engine/render/mesh.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Object;
class Image;
class Text;
class Canvas;
class Mesh;

class GlDevice : public GraphicsDevice {
  public:
    // The surface's context must be current; throws std::runtime_error when a shader of the
    // build does not compile.
    explicit GlDevice(GlSurface& surface);
    ~GlDevice() override;

    vec2 ScreenSize() const override { return surface_.Size(); }
    void BeginFrame() override;
    void RenderCamera(World& world, Camera& camera, RenderTexture& destination) override;
    RenderTexture& CameraTarget() override { return cameraTarget_; }
    RenderTexture& ScratchTarget(int index) override { return index % 2 ? scratchB_ : scratchA_; }
    RenderTexture& ScreenTarget() override { return screenTarget_; }
    void Blit(RenderTexture& source, RenderTexture& destination,
              const Material* material) override;
    void RenderUi(World& world) override;
    void EndFrame() override;

    GlSurface& Surface() { return surface_; }

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = ~0ull;
        GLsizei indexCount = 0;
        Bounds bounds;  // for culling, found once per upload rather than every frame
    };
    struct UiVertex {
        float x, y;
        float localX, localY, halfW, halfH;
        float r, g, b, a;
        float u, v;
        float radius, mode, pad0, pad1;
        float fillMethod, fillAmount, pad2, pad3;
    };
    struct FrameLighting;

    GlProgram& Program(const Shader& shader);
    void UseProgram(GlProgram& program);
    void ApplyMaterial(GlProgram& program, const Material& material);
    void ApplyBlend(const Shader& shader);
    GLuint TextureFor(const Texture* texture);
    GLuint FileTexture(const std::string& path, Texture* texture);
    GpuMesh& Upload(const Mesh& mesh);
    void EnsureTargets();
    void MakeTarget(Target& t, int w, int h, bool depth);
    Target* TargetOf(const RenderTexture& texture);
    GLuint FramebufferOf(const RenderTexture& texture, int& w, int& h);
    void SetFrameUniforms(GlProgram& program);
    void DrawSky(const Camera& camera);
    void DrawRenderers(World& world, const Camera& camera);
    void DrawShadows(World& world);
    void DrawParticlesAndLines(World& world, const Camera& camera);
    void DrawDynamic(const Shader& shader, const std::vector<float>& vertices);
    void DrawInstanced(GpuMesh& mesh, GLsizei indexCount, size_t firstInstance, size_t count);

    // UI
    void DrawUiTree(Object& object, const Canvas& canvas, float scale);
    void DrawImage(const Image& image, const struct Rect& rect, float scale);
    void DrawText(const Text& text, const struct Rect& rect, float scale);
    void PushUiQuad(vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, vec4 color, vec2 rectCenter,
                    vec2 rectHalf, float radius, float mode, float fillMethod, float fillAmount);
    void FlushUi();
    GLuint SpriteTexture(const std::string& name, vec2* size);

    GlSurface& surface_;
    std::map<const Shader*, std::unique_ptr<GlProgram>> programs_;
    GlProgram* currentProgram_ = nullptr;
    std::set<GlProgram*> frameUniformsSet_;
    std::map<uint64_t, GpuMesh> meshes_;
    std::map<uint64_t, GLuint> textures_;
    std::map<std::string, GLuint> files_;
    std::set<std::string> missingFiles_;
    GLuint white_ = 0;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint dynamicVao_ = 0, dynamicBuffer_ = 0;
    GLuint uiVao_ = 0, uiBuffer_ = 0;
    std::vector<float> instances_;
    Target camera_, scratch0_, scratch1_;
    RenderTexture cameraTarget_{"camera", 0, 0};
    RenderTexture scratchA_{"scratch0", 0, 0};
    RenderTexture scratchB_{"scratch1", 0, 0};
    RenderTexture screenTarget_{"screen", 0, 0};
    RenderTexture cameraDepth_{"_CameraDepthTexture", 0, 0, Texture::Kind::Depth};
    bool depthRequested_ = false;
    // Whether a camera drew into the camera picture this frame; until one does, a copy of it
    // shows the horizon colour (clearing it every frame would cost a whole picture for nothing).
    bool cameraTargetDrawn_ = false;

    // Per camera: the view and the light, for the frame uniforms.
    mat4 viewProj_{1.f};
    vec3 cameraPos_{0.f};
    vec3 cameraRight_{1.f, 0.f, 0.f}, cameraUp_{0.f, 1.f, 0.f};
    vec3 lightDir_{0.f, -1.f, 0.f};
    vec3 lightColor_{1.f};
    vec3 ambient_{0.5f};
    vec3 fogColor_{1.f};
    vec2 fogRange_{40.f, 140.f};
    vec4 skyTop_{0.494f, 0.784f, 0.973f, 1.f};
    vec4 skyHorizon_{0.988f, 0.902f, 0.949f, 1.f};

    // UI batch
    std::vector<UiVertex> ui_;
    GLuint uiTexture_ = 0;
    FontAtlas font_;
    bool fontTried_ = false;
    GLuint fontTexture_ = 0;
    std::map<std::string, std::pair<GLuint, vec2>> sprites_;
    std::set<std::string> missingSprites_;
};

}  // namespace engine
