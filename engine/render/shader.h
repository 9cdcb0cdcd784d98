#pragma once
// Shaders are data of the build, looked up by name: "Standard/Lit", "Standard/LitDither" (lit,
// leaving out pixels where the "_Color" alpha is below 1), "Standard/Unlit",
// "Standard/Road", "Particles/Alpha", "Particles/Additive", "UI/Default", "UI/FadeCover"
// (the cover: float "_Progress" 0 clear, 1 covered), "Hidden/FadeCameraShader" (full-screen:
// "_MainTex" the picture, "_Color" the cover, float "_opacity" 1 picture, 0 colour),
// "Hidden/FadeCameraTextureShader" ("_MainTex", "_MaskTex", colour "_MaskColor", float
// "_MaskValue": 1 picture, 0 covered, the mask's red channel ordering the wipe), "Hidden/Blit".
// Sources are GLSL ES 3.00 so the same text serves OpenGL ES 3 and WebGL2.

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

// The sky's place in the draw order: after every opaque mesh, before blob shadows and anything
// blended over it.
constexpr int kSkyRenderQueue = 2400;

// A default a material starts with for a property the shader reads.
struct ShaderProperty {
    enum Type { Float, Int, Color, Texture };
    std::string name;
    Type type = Float;
    vec4 defaultValue{0.f};  // x for floats and ints; the texture default is white
};

class Shader {
  public:
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool depthTest = true;
    bool cull = true;
    // Draw order: opaque 2000, the sky (where nothing opaque is), transparent 3000 (drawn back
    // to front), overlay 4000.
    int renderQueue = 2000;
    std::vector<ShaderProperty> properties;

    const ShaderProperty* FindProperty(std::string_view propertyName) const;

    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    // Every shader of the build, for the device to compile up front and for tests.
    static const std::vector<Shader>& All();
};

}  // namespace engine
