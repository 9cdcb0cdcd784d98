#pragma once
// What the render system hands a graphics device each frame, as plain data: the scene as one
// camera sees it, and the UI. The device draws these and knows nothing of components. The lists
// belong to the render system and keep their storage from frame to frame, so a steady frame
// allocates nothing to fill them.
//
// Pointers (shaders, materials, meshes, strings) point into the world and its assets and hold
// for the frame they were gathered in.

#include "engine/core/math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Shader;

// The camera's view and the light it sees the scene in. Colours are sRGB unless named linear.
struct SceneView {
    mat4 viewProj{1.f};
    vec3 position{0.f};
    vec3 right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f}, forward{0.f, 0.f, 1.f};
    vec4 background{0.f};
    bool depthTexture = false;

    vec3 lightDir{0.f, -1.f, 0.f};
    vec3 lightColorLinear{1.f};
    vec3 ambientLinear{0.5f};
    vec3 fogColorLinear{1.f};
    vec2 fogRange{40.f, 140.f};
    vec4 skyTop{0.f}, skyHorizon{0.f};
};

// One mesh renderer in sight. Draws that share shader, material key and mesh are one instanced
// draw; "_Color" travels per instance as the tint.
struct MeshDraw {
    const Shader* shader;
    const Material* material;
    const Mesh* mesh;
    size_t materialKey;  // the material's values but "_Color": equal keys share a batch
    unsigned order;      // as gathered: the last tie-break of the draw order
    mat4 model;
    vec4 tint;
};

struct ShadowDraw {
    vec3 groundPoint;
    float radius;
    float opacity;
};

// A corner of a camera-facing quad (particles, lines): position, normal, linear colour, uv.
struct QuadVertex {
    float x, y, z;
    float nx, ny, nz;
    float r, g, b, a;
    float u, v;
};

struct SceneDrawList {
    SceneView view;
    std::vector<MeshDraw> meshes;  // in draw order
    std::vector<ShadowDraw> shadows;
    std::vector<QuadVertex> alphaQuads, additiveQuads;  // six vertices a quad
    // Meshes of renderers filed since the last frame, in sight or not: the device makes them
    // ready now (a level's whole scenery while it loads), not when they first come into view.
    std::vector<const Mesh*> newMeshes;

    void Clear() {
        meshes.clear();
        newMeshes.clear();
        shadows.clear();
        alphaQuads.clear();
        additiveQuads.clear();
    }
};

// One image or text of a canvas, in screen pixels (origin bottom left), in drawing order.
struct UiElement {
    enum class Kind : unsigned char { Image, Text };
    Kind kind = Kind::Image;
    vec2 min{0.f}, size{0.f};
    float scale = 1.f;  // of corners and text: the canvas's and the element's own
    vec4 color{1.f};
    // Image: the sprite shown (empty: a plain rectangle), its fill, and a material of its own
    // shader (a fade cover) or null.
    const std::string* sprite = nullptr;
    int fillMethod = 0;
    float fillAmount = 1.f;
    const Material* material = nullptr;
    float cornerRadius = 0.f;  // Image without a sprite: its corners, in canvas units
    // Text: the string, its size in canvas units and its TextAnchor.
    const std::string* text = nullptr;
    int fontSize = 0;
    int alignment = 0;
};

struct UiDrawList {
    std::vector<UiElement> elements;
    void Clear() { elements.clear(); }
};

}  // namespace engine
