/*
 * Draws a world's meshes, sky, blob shadows, particles and lines with OpenGL ES, joining meshes of
 * equal material and shape into instanced draws. BeginFrame sizes the targets and resets the
 * frame's state; RenderCamera then fills one target in a fixed order, Blit passes a picture
 * through a material into another, and EndFrame presents. Meshes and textures are uploaded when
 * first needed and kept for later frames. GL state carries over from draw to draw, so each draw
 * path sets the program, blending and buffers it relies on.
 */
#include "engine/render/gl/gl_device.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gl/image_file.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace engine {

namespace {

// Lies outside the small handles given to the device's own targets; FramebufferOf tests for it
// before looking those up.
constexpr uint32_t kScreenHandle = 0xFFFFFFFFu;
constexpr int kVertexFloats = 12;    // position 3, normal 3, colour 4, uv 2
constexpr int kInstanceFloats = 20;  // model matrix 16, tint 4

// A 2.2 power stands for the sRGB curve, so 0.5 becomes about 0.22. Alpha is dropped, and callers
// that need it add it back unconverted.
vec3 ToLinear(vec4 srgb) {
    return glm::pow(vec3(srgb), vec3(2.2f));
}

// Material values that split batches: everything but the per-instance "_Color".
size_t BatchKey(const Material& m) {
    // DrawRenderers applies only the first material of a run with equal keys, so a value that
    // changes how a mesh looks has to be mixed in here.
    size_t h = std::hash<const void*>()(&m.shader());
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto& [k, v] : m.Floats()) mix(std::hash<std::string>()(k) ^ std::hash<float>()(v));
    for (const auto& [k, v] : m.Ints()) mix(std::hash<std::string>()(k) ^ std::hash<int>()(v));
    for (const auto& [k, v] : m.Colors()) {
        // The colour travels with each instance as its tint, so objects that differ only in it
        // still share a draw.
        if (k == "_Color") continue;
        mix(std::hash<std::string>()(k));
        for (int i = 0; i < 4; ++i) mix(std::hash<float>()(v[i]));
    }
    for (const auto& [k, v] : m.Textures()) mix(std::hash<std::string>()(k) ^ std::hash<const void*>()(v.texture));
    return h;
}

// One visible mesh of the current camera. The pointers are borrowed and must stay valid until
// DrawRenderers has issued its draws.
struct DrawItem {
    const Shader* shader;
    const Material* material;
    const Mesh* mesh;
    size_t key;
    mat4 model;
    vec4 tint;
};

}  // namespace

// Needs a current GL context. Programs for all shaders are made here, so the first frame does not
// have to wait for them.
GlDevice::GlDevice(GlSurface& surface) : surface_(surface) {
    for (const Shader& s : Shader::All()) Program(s);
    // One white pixel is bound wherever a texture is absent or cannot be loaded; multiplying by it
    // leaves a colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicBuffer_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    // The offsets run 0, 3, 6, 10 in floats and end at kVertexFloats. The vertex array remembers
    // both the layout and the buffer bound now, so DrawDynamic only has to refill that buffer.
    for (int i = 0, offset = 0; i < 4; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const int uiSizes[6] = {2, 4, 4, 2, 4, 4};
    // The offsets are 0, 2, 6, 10, 12 and 16 floats, so UiVertex must begin with these 20 floats
    // in this order, without gaps.
    for (int i = 0, offset = 0; i < 6; offset += uiSizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), uiSizes[i], GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
    // These handles are how TargetOf and FramebufferOf recognise the device's pictures; the
    // numbers must agree with the cases in TargetOf.
    screenTarget_.deviceHandle = kScreenHandle;
    cameraTarget_.deviceHandle = 1;
    scratchA_.deviceHandle = 2;
    scratchB_.deviceHandle = 3;
    cameraDepth_.deviceHandle = 4;
}

// The GL context must still be current. Deleting the name 0 does nothing in GL, so the scratch
// targets, which have no depth texture, need no special case.
GlDevice::~GlDevice() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    for (auto& [name, t] : files_) glDeleteTextures(1, &t);
    for (auto& [name, s] : sprites_) glDeleteTextures(1, &s.first);
    glDeleteTextures(1, &fontTexture_);
    for (Target* t : {&camera_, &scratch0_, &scratch1_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->color);
        glDeleteTextures(1, &t->depth);
    }
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteVertexArrays(1, &uiVao_);
    GLuint buffers[3] = {instanceBuffer_, dynamicBuffer_, uiBuffer_};
    glDeleteBuffers(3, buffers);
}

// Keyed by the shader's address, so a shader must stay at that address while the device uses it.
GlProgram& GlDevice::Program(const Shader& shader) {
    auto& p = programs_[&shader];
    if (!p) p = std::make_unique<GlProgram>(shader);
    return *p;
}

// Skips the call when the program is already bound. Binding a program by any other way during a
// frame would leave currentProgram_ out of date and uniforms would go to the wrong program.
void GlDevice::UseProgram(GlProgram& program) {
    if (currentProgram_ == &program) return;
    glUseProgram(program.Id());
    currentProgram_ = &program;
    ++stats_.stateChanges;
}

// Sets each switch both ways, so nothing depends on what the shader before it left behind.
void GlDevice::ApplyBlend(const Shader& shader) {
    if (shader.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5
        // * 0.5 = 0.75, where the colour factors would give 0.5.
        if (shader.blend == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    shader.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(shader.depthWrite ? GL_TRUE : GL_FALSE);
    shader.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

// The program must be in use already, since glUniform writes to the current one. Textures take
// units from 0 upwards in the order they are met.
void GlDevice::ApplyMaterial(GlProgram& program, const Material& material) {
    const Shader& shader = material.shader();
    // Shader defaults first, so a material that never set a property still gets its default.
    int unit = 0;
    for (const ShaderProperty& p : shader.properties) {
        const GLint loc = program.Uniform(p.name);
        // A negative location means that the linked program has no such active uniform.
        if (loc < 0) continue;
        switch (p.type) {
            case ShaderProperty::Float: glUniform1f(loc, material.GetFloat(p.name)); break;
            case ShaderProperty::Int: glUniform1i(loc, material.GetInt(p.name)); break;
            case ShaderProperty::Color: glUniform4fv(loc, 1, glm::value_ptr(material.GetColor(p.name))); break;
            case ShaderProperty::Texture: {
                // The unit is selected before TextureFor runs, because a first upload binds its
                // texture to the active unit and would otherwise displace the one bound before.
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                const Texture* t = material.GetTexture(p.name);
                glBindTexture(GL_TEXTURE_2D, t ? TextureFor(t) : white_);
                glUniform1i(loc, unit++);
                break;
            }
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
            if (GLint loc = program.Uniform(name); loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v));
    for (const auto& [name, slot] : material.Textures())
        if (!shader.FindProperty(name))
            if (GLint loc = program.Uniform(name); loc >= 0) {
                glActiveTexture(GLenum(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, slot.texture ? TextureFor(slot.texture) : white_);
                glUniform1i(loc, unit++);
            }
    // Without a request for depth the shader reads white, which is depth 1, the far plane.
    if (GLint loc = program.Uniform("_CameraDepthTexture"); loc >= 0) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, depthRequested_ ? camera_.depth : white_);
        glUniform1i(loc, unit++);
    }
    glActiveTexture(GL_TEXTURE0);
    ++stats_.stateChanges;
}

// Both outcomes are remembered by path: a loaded file is not read again, and a failed one gives
// white without another attempt or another warning.
GLuint GlDevice::FileTexture(const std::string& path, Texture* texture) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    if (missingFiles_.count(path)) return white_;
    try {
        ImagePixels img = ReadImageFile(RenderAssets::Resolve(path));
        // GL's rows go bottom up.
        std::vector<uint8_t> flipped(img.rgba.size());
        const size_t row = size_t(img.width) * 4;
        // Row 0 of a picture four rows high lands in row 3.
        for (int y = 0; y < img.height; ++y)
            std::copy_n(img.rgba.begin() + std::ptrdiff_t(size_t(y) * row), row,
                        flipped.begin() + std::ptrdiff_t(size_t(img.height - 1 - y) * row));
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        // Clamping keeps filtering at an edge from picking up the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (texture) texture->SetLoaded(img.width, img.height);
        files_[path] = t;
        return t;
    } catch (const std::exception& e) {
        missingFiles_.insert(path);
        LogWarning("texture '{}' cannot be shown: {}", path, e.what());
        return white_;
    }
}

// Render targets and depth resolve to the device's own attachments and files go through
// FileTexture; what remains are pixel textures, uploaded here. The screen has no colour texture to
// sample, so TargetOf gives null for it and white is used.
GLuint GlDevice::TextureFor(const Texture* texture) {
    switch (texture->GetKind()) {
        case Texture::Kind::RenderTarget: {
            auto* rt = static_cast<const RenderTexture*>(texture);
            Target* t = TargetOf(*rt);
            return t ? t->color : white_;
        }
        case Texture::Kind::Depth: return camera_.depth ? camera_.depth : white_;
        case Texture::Kind::File: return FileTexture(texture->Name(), const_cast<Texture*>(texture));
        case Texture::Kind::Pixels: break;
    }
    // Pixels are uploaded once per texture id; later calls return that same GL texture.
    if (auto it = textures_.find(texture->Id()); it != textures_.end()) return it->second;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_[texture->Id()] = t;
    return t;
}

// Uploads only when the mesh's version differs from the uploaded one, reusing its GL objects. A
// mesh edited in place must therefore change its version to be seen.
GlDevice::GpuMesh& GlDevice::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id()];
    if (g.version == mesh.Version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data(size_t(mesh.VertexCount()) * kVertexFloats);
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        // Attributes that the mesh lacks get an upward normal, white and a zero uv, so one vertex
        // layout serves all meshes. An attribute that is present needs one entry per vertex.
        float* v = &data[size_t(i) * kVertexFloats];
        const vec3 p = mesh.positions[size_t(i)];
        const vec3 n = mesh.normals.empty() ? kUp : mesh.normals[size_t(i)];
        const vec4 c = mesh.colors.empty() ? vec4(1.f) : mesh.colors[size_t(i)];
        const vec2 uv = mesh.uvs.empty() ? vec2(0.f) : mesh.uvs[size_t(i)];
        const float values[kVertexFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, c.w, uv.x, uv.y};
        std::copy(std::begin(values), std::end(values), v);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    for (int i = 0, offset = 0; i < 4; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    // The index buffer binding belongs to the vertex array, so it has to be made while the array
    // is bound; unbinding the array afterwards protects it from later index buffer binds.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = GLsizei(mesh.indices.size());
    g.bounds = mesh.ComputeBounds();
    g.version = mesh.Version();
    return g;
}

// Does nothing while the size is unchanged. Otherwise the same GL names get new storage, whose
// content is undefined until drawn, and the target's framebuffer is left bound.
void GlDevice::MakeTarget(Target& t, int w, int h, bool depth) {
    if (t.fbo && t.width == w && t.height == h) return;
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    if (!t.color) glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
        if (!t.depth) glGenTextures(1, &t.depth);
        glBindTexture(GL_TEXTURE_2D, t.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // OpenGL ES cannot filter a 24-bit depth texture linearly when it is read as plain values;
        // with GL_LINEAR it would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the device cannot make a " + std::to_string(w) + "x" +
                                 std::to_string(h) + " picture");
    // The size is recorded only after the check, so a target that failed is tried again instead of
    // passing the early return.
    t.width = w;
    t.height = h;
}

void GlDevice::EnsureTargets() {
    const vec2 size = surface_.Size();
    // A surface without area, such as a minimised window, still gets targets of one pixel, since
    // GL cannot complete a framebuffer of size zero.
    const int w = std::max(1, int(size.x)), h = std::max(1, int(size.y));
    MakeTarget(camera_, w, h, true);
    MakeTarget(scratch0_, w, h, false);
    MakeTarget(scratch1_, w, h, false);
    for (RenderTexture* t : {&cameraTarget_, &scratchA_, &scratchB_, &screenTarget_, &cameraDepth_})
        t->SetLoaded(w, h);
}

// Null for the screen, which belongs to the surface, and for the depth picture, which is not drawn
// into by itself.
GlDevice::Target* GlDevice::TargetOf(const RenderTexture& texture) {
    switch (texture.deviceHandle) {
        case 1: return &camera_;
        case 2: return &scratch0_;
        case 3: return &scratch1_;
        default: return nullptr;
    }
}

// Also reports the size to use for the viewport. A picture with an unknown handle throws instead
// of falling back to the screen.
GLuint GlDevice::FramebufferOf(const RenderTexture& texture, int& w, int& h) {
    const vec2 size = surface_.Size();
    w = int(size.x);
    h = int(size.y);
    if (texture.deviceHandle == kScreenHandle) return surface_.Framebuffer();
    Target* t = TargetOf(texture);
    if (!t) throw std::invalid_argument("picture '" + texture.Name() + "' is not one of this device's");
    w = t->width;
    h = t->height;
    return t->fbo;
}

// Must come before the frame's first RenderCamera or Blit, which rely on the targets made here.
// Forgetting the current program makes the first UseProgram bind for certain, whatever was bound
// between frames.
void GlDevice::BeginFrame() {
    stats_ = {};
    currentProgram_ = nullptr;
    frameUniformsSet_.clear();
    EnsureTargets();
    depthRequested_ = false;
    cameraTargetDrawn_ = false;
    // Equal passes: the sky lies exactly on the far plane the depth is cleared to.
    glDepthFunc(GL_LEQUAL);
}

// GL keeps uniforms in each program, so once per program and camera is enough; insert reports
// whether this is the first time. The program must be in use.
void GlDevice::SetFrameUniforms(GlProgram& program) {
    if (!frameUniformsSet_.insert(&program).second) return;
    auto set3 = [&](const char* name, vec3 v) {
        if (GLint loc = program.Uniform(name); loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v));
    };
    if (GLint loc = program.Uniform("u_ViewProj"); loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(viewProj_));
    set3("u_LightDir", lightDir_);
    set3("u_LightColor", lightColor_);
    set3("u_Ambient", ambient_);
    set3("u_FogColor", fogColor_);
    set3("u_CameraPos", cameraPos_);
    if (GLint loc = program.Uniform("u_FogRange"); loc >= 0) glUniform2f(loc, fogRange_.x, fogRange_.y);
}

void GlDevice::RenderCamera(World& world, Camera& camera, RenderTexture& destination) {
    // The matrices, light and fog below may differ from the previous camera's, so each program has
    // to receive them anew.
    frameUniformsSet_.clear();
    // Stays on for the rest of the frame once one camera has asked, so later image passes still
    // get the depth.
    depthRequested_ = depthRequested_ || camera.depthTexture;
    viewProj_ = camera.ViewProjection();
    cameraPos_ = camera.transform().Position();
    cameraRight_ = camera.transform().Right();
    cameraUp_ = camera.transform().Up();
    const RenderEnvironment* env = world.FindComponent<RenderEnvironment>();
    const RenderEnvironment defaults;
    if (!env) env = &defaults;
    skyTop_ = env->skyTopColor;
    skyHorizon_ = env->skyHorizonColor;
    fogColor_ = ToLinear(env->fogColor);
    // Keeps the range from having zero width: a start and end of 50 become 50 and 50.01.
    fogRange_ = {env->fogStart, std::max(env->fogEnd, env->fogStart + 0.01f)};
    ambient_ = ToLinear(env->ambientColor);
    // Used when the world has no light or the one found is off, so the scene does not fall back to
    // ambient light alone.
    lightDir_ = Normalize(vec3(0.3f, -1.f, 0.4f));
    lightColor_ = vec3(0.9f);
    if (const Light* light = world.FindComponent<Light>(); light && light->IsActiveAndEnabled()) {
        lightDir_ = light->Direction();
        lightColor_ = ToLinear(light->color) * (0.8f * light->intensity);
    }

    int w = 0, h = 0;
    cameraTargetDrawn_ = cameraTargetDrawn_ || &destination == &cameraTarget_;
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(destination, w, h));
    glViewport(0, 0, w, h);
    // glClear obeys the depth mask, and a shader without depth writes may have left it off; the
    // depth of the last frame would then stay.
    glDepthMask(GL_TRUE);
    const vec4 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Order matters: meshes and sky lay down colour and depth first, and shadows, particles and
    // lines go over them.
    DrawRenderers(world, camera);
    DrawShadows(world);
    DrawParticlesAndLines(world, camera);
}

// Draws one triangle with no vertex attributes, so the shader has only the vertex index to place
// its corners. The inverse matrix leads from clip space back to the world. Program and blending
// are changed, which the caller has to allow for.
void GlDevice::DrawSky(const Camera& camera) {
    const Shader& sky = *Shader::Find("Hidden/Sky");
    GlProgram& p = Program(sky);
    UseProgram(p);
    ApplyBlend(sky);
    if (GLint loc = p.Uniform("u_InvViewProj"); loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(glm::inverse(camera.ViewProjection())));
    glUniform4fv(p.Uniform("_TopColor"), 1, glm::value_ptr(skyTop_));
    glUniform4fv(p.Uniform("_HorizonColor"), 1, glm::value_ptr(skyHorizon_));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.triangles += 1;
}

// Expects the instance data in instanceBuffer_ already. Attributes 4 to 7 take the model's columns
// and 8 the tint.
void GlDevice::DrawInstanced(GpuMesh& mesh, GLsizei indexCount, size_t firstInstance, size_t count) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (int i = 0; i < 5; ++i) {
        const GLuint loc = GLuint(4 + i);
        glEnableVertexAttribArray(loc);
        // OpenGL ES 3.0 has no first-instance argument, so the pointers are moved instead:
        // instance 3 starts at 3 * 20 = 60 floats, or 240 bytes, and its tint 16 floats later.
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>((firstInstance * kInstanceFloats + size_t(i) * 4) * sizeof(float)));
        // Divisor 1 advances these attributes once per instance, not per vertex.
        glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
    // 36 indices drawn 10 times count as 120 triangles.
    stats_.triangles += int64_t(indexCount / 3) * int64_t(count);
    if (count > 1) {
        ++stats_.batches;
        stats_.instances += int(count);
    }
}

// Works in four steps: collect what the frustum can see, sort it into runs, upload all instances
// at once, then draw run by run with the sky in between.
void GlDevice::DrawRenderers(World& world, const Camera& camera) {
    const Frustum frustum(camera.ViewProjection());
    std::vector<DrawItem> items;
    for (int i = 0; i < world.RootCount(); ++i)
        for (MeshRenderer* r : world.GetRoot(i).GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled()) continue;
            const auto* filter = r->object().GetComponent<MeshFilter>();
            const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
            if (!mesh || mesh->indices.empty()) continue;
            const mat4 model = r->transform().LocalToWorld();
            // The bounds are kept with the uploaded mesh, so a mesh is uploaded even if the test
            // below then drops it.
            const Bounds b = Upload(*mesh).bounds;
            const vec3 scale{glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))};
            // The largest axis scale keeps the sphere around the mesh: a 2x2x2 box has a half
            // diagonal of 1.73, and a scale of (1, 3, 1) makes the radius 5.2.
            const float radius = glm::length(b.Size() * 0.5f) * std::max({scale.x, scale.y, scale.z});
            if (!frustum.SphereVisible(vec3(model * vec4(b.Center(), 1.f)), radius)) continue;
            const Material& m = r->DrawMaterial();
            items.push_back({&m.shader(), &m, mesh, BatchKey(m), model, m.color()});
        }
    // The queue comes first because it sets the drawing order; shader, key and mesh only bring
    // equal items together. The stable sort leaves items that tie in scene order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.shader->renderQueue != b.shader->renderQueue) return a.shader->renderQueue < b.shader->renderQueue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.key != b.key) return a.key < b.key;
        return a.mesh->Id() < b.mesh->Id();
    });
    instances_.clear();
    instances_.reserve(items.size() * kInstanceFloats);
    // Written in sorted order, so an item's index is also its instance number and a run needs just
    // its first index and length.
    for (const DrawItem& it : items) {
        const float* m = glm::value_ptr(it.model);
        instances_.insert(instances_.end(), m, m + 16);
        instances_.insert(instances_.end(), {it.tint.x, it.tint.y, it.tint.z, it.tint.w});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
    const Shader* shader = nullptr;
    size_t key = 0;
    bool skyDrawn = false;
    for (size_t first = 0; first < items.size();) {
        // Drawn after the lower queues, the sky is hidden by depth where they cover it; drawn
        // before the higher ones, it lies behind what they blend. DrawSky switches program and
        // blending, so the remembered shader is cleared to set them again.
        if (!skyDrawn && items[first].shader->renderQueue > kSkyRenderQueue) {
            DrawSky(camera);
            skyDrawn = true;
            shader = nullptr;
        }
        // Items A, A, B give a run from 0 to 2 drawn as two instances, then one from 2 to 3.
        size_t last = first + 1;
        while (last < items.size() && items[last].shader == items[first].shader &&
               items[last].key == items[first].key && items[last].mesh == items[first].mesh)
            ++last;
        const DrawItem& it = items[first];
        GlProgram& p = Program(*it.shader);
        if (it.shader != shader) {
            UseProgram(p);
            SetFrameUniforms(p);
            ApplyBlend(*it.shader);
            shader = it.shader;
            // The complement can never equal the key itself, so the material is applied after
            // every shader change.
            key = ~it.key;
        }
        if (it.key != key) {
            ApplyMaterial(p, *it.material);
            key = it.key;
        }
        GpuMesh& g = Upload(*it.mesh);
        DrawInstanced(g, g.indexCount, first, last - first);
        first = last;
    }
    // Reached without a sky when nothing lay above its queue, and also when no mesh was visible at
    // all.
    if (!skyDrawn) DrawSky(camera);
}

// Gathers all shadows into instance data of the same layout as the meshes, with a black tint whose
// alpha is the opacity, and draws them in one call. No material is applied, so the tint alone sets
// them apart.
void GlDevice::DrawShadows(World& world) {
    static const MeshHandle quad = BuiltinMesh("Quad");
    std::vector<float> data;
    for (int i = 0; i < world.RootCount(); ++i)
        for (BlobShadow* s : world.GetRoot(i).GetComponentsInChildren<BlobShadow>()) {
            if (!s->enabled()) continue;
            // Lifted a little over the road so it never fights the surface's depth.
            const vec3 p = s->GroundPoint() + vec3(0.f, 0.02f, 0.f);
            const float d = s->radius * 2.f;
            const mat4 m = glm::scale(glm::translate(mat4(1.f), p), vec3(d, 1.f, d));
            const float* f = glm::value_ptr(m);
            data.insert(data.end(), f, f + 16);
            data.insert(data.end(), {0.f, 0.f, 0.f, s->opacity});
        }
    if (data.empty()) return;
    const Shader& shader = *Shader::Find("Hidden/BlobShadow");
    GlProgram& p = Program(shader);
    UseProgram(p);
    SetFrameUniforms(p);
    ApplyBlend(shader);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the data DrawRenderers used, which is fine because its draws have been issued; GL
    // keeps the old content for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    // A negative offset draws the shadows slightly nearer in depth than they lie. ApplyBlend does
    // not touch this switch, so it has to be turned off again below.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    GpuMesh& g = Upload(*quad);
    DrawInstanced(g, g.indexCount, 0, data.size() / kInstanceFloats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Takes triangles in world space, kVertexFloats floats to a vertex. An empty list returns before
// any state is touched.
void GlDevice::DrawDynamic(const Shader& shader, const std::vector<float>& vertices) {
    if (vertices.empty()) return;
    GlProgram& p = Program(shader);
    UseProgram(p);
    SetFrameUniforms(p);
    ApplyBlend(shader);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
    // No instance arrays: the model is the identity and the tint white.
    for (int i = 0; i < 5; ++i) glDisableVertexAttribArray(GLuint(4 + i));
    // These constant values belong to the context, not to the vertex array, so they are set before
    // each draw.
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    const auto count = GLsizei(vertices.size() / kVertexFloats);
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

void GlDevice::DrawParticlesAndLines(World& world, const Camera& camera) {
    std::vector<float> alpha, additive;
    const vec3 forward = camera.transform().Forward();
    // Corners go round the quad and become triangles 0, 1, 2 and 0, 2, 3, with normals turned
    // against the view. Colour is made linear while alpha stays. A quad that is not round gets the
    // centre uv at all corners, so nothing varies across it.
    auto quad = [&](std::vector<float>& out, vec3 a, vec3 b, vec3 c, vec3 d, vec4 color, bool round) {
        const vec4 lin{ToLinear(color), color.w};
        const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const vec3 ps[4] = {a, b, c, d};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const vec2 uv = round ? uvs[i] : vec2(0.5f);
            out.insert(out.end(), {ps[i].x, ps[i].y, ps[i].z, -forward.x, -forward.y, -forward.z,
                                   lin.x, lin.y, lin.z, lin.w, uv.x, uv.y});
        }
    };
    for (int i = 0; i < world.RootCount(); ++i) {
        for (ParticleSystem* ps : world.GetRoot(i).GetComponentsInChildren<ParticleSystem>()) {
            if (!ps->enabled()) continue;
            // Each list becomes one draw, and a draw has one blend mode.
            auto& out = ps->additive ? additive : alpha;
            for (const Particle& p : ps->Particles()) {
                const float h = ps->SizeOf(p) * 0.5f;
                // The camera's own axes turn each particle to face the screen; size 2 puts its
                // edges one unit from the centre.
                const vec3 r = cameraRight_ * h, u = cameraUp_ * h;
                quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, ps->ColorOf(p), true);
            }
        }
        for (LineRenderer* line : world.GetRoot(i).GetComponentsInChildren<LineRenderer>()) {
            if (!line->enabled()) continue;
            const auto points = line->WorldPoints();
            // Adding to k rather than subtracting from the size keeps an empty list from wrapping
            // around. Four points give three quads.
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                const vec3 a = points[k], b = points[k + 1];
                // Perpendicular to both the segment and the direction to the camera, so the ribbon
                // shows its full width: width 0.2 gives 0.1 on each side.
                const vec3 side = Normalize(glm::cross(b - a, cameraPos_ - a)) * (line->width * 0.5f);
                quad(alpha, a - side, b - side, b + side, a + side, line->color, false);
            }
        }
    }
    DrawDynamic(*Shader::Find("Particles/Alpha"), alpha);
    DrawDynamic(*Shader::Find("Particles/Additive"), additive);
}

// Fills the destination with one triangle that reads the source. The two must be different
// pictures, because reading a texture while drawing into it is undefined in GL.
void GlDevice::Blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
    int w = 0, h = 0;
    // If no camera drew into this picture in the current frame, it is cleared to the horizon
    // colour, so that the previous frame's image does not show through.
    if (&source == &cameraTarget_ && !cameraTargetDrawn_) {
        glBindFramebuffer(GL_FRAMEBUFFER, camera_.fbo);
        glViewport(0, 0, camera_.width, camera_.height);
        glDepthMask(GL_TRUE);
        glClearColor(skyHorizon_.x, skyHorizon_.y, skyHorizon_.z, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cameraTargetDrawn_ = true;
    }
    const GLuint fbo = FramebufferOf(destination, w, h);
    static const Material copy("Hidden/Blit");
    const Material& m = material ? *material : copy;
    const Shader& shader = m.shader();
    GlProgram& p = Program(shader);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    UseProgram(p);
    ApplyBlend(shader);
    // Must follow ApplyBlend, which would turn the test on again for a shader that asks for it; a
    // full-screen picture must not be held back by depth.
    glDisable(GL_DEPTH_TEST);
    ApplyMaterial(p, m);
    // "_MainTex" is always the source, whatever the material holds.
    if (GLint loc = p.Uniform("_MainTex"); loc >= 0) {
        // Bound after ApplyMaterial, so it replaces any "_MainTex" set there. ApplyMaterial counts
        // up from unit 0, so unit 7 stays apart as long as a material uses at most seven textures.
        glActiveTexture(GL_TEXTURE0 + 7);
        glBindTexture(GL_TEXTURE_2D, TextureFor(&source));
        glUniform1i(loc, 7);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.triangles += 1;
}

// Comes after the frame's last draw. Unbinding the vertex array keeps buffer binds made between
// frames from changing it.
void GlDevice::EndFrame() {
    glBindVertexArray(0);
    surface_.Present();
}

}  // namespace engine
