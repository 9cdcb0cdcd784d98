/*
 * Files the world's drawable components into lists by type and turns them, one camera at a time,
 * into draw lists. Add sorts a component by its type, Remove only notes its address, and Settle
 * strikes the noted addresses before the lists are next extended or gathered from. GatherScene
 * fills the view first, because GatherMeshes culls with its matrix and GatherQuads builds quads
 * from its axes and position. The resulting mesh draws point at materials and meshes owned
 * elsewhere, so a draw list is good only while those live.
 */
#include "engine/render/render_scene.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace engine {

namespace {

// Uses the same exponent as ToLinear in the shader chunks, so colours converted on either side
// agree: 0.5 becomes about 0.218. Alpha is dropped.
vec3 ToLinear(vec4 srgb) {
    return glm::pow(vec3(srgb), vec3(2.2f));
}

// Material values that split batches: everything but the per-instance "_Color".
size_t MaterialKey(const Material& m) {
    // Hashes values rather than the material's address, so separate material objects with the same
    // shader and values get the same key and sort together.
    size_t h = std::hash<const void*>()(&m.shader());
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto& [k, v] : m.Floats()) mix(std::hash<std::string>()(k) ^ std::hash<float>()(v));
    for (const auto& [k, v] : m.Ints()) mix(std::hash<std::string>()(k) ^ std::hash<int>()(v));
    for (const auto& [k, v] : m.Colors()) {
        // The tint travels in each MeshDraw as m.color(), so materials that differ only in it keep
        // the same key.
        if (k == "_Color") continue;
        mix(std::hash<std::string>()(k));
        for (int i = 0; i < 4; ++i) mix(std::hash<float>()(v[i]));
    }
    for (const auto& [k, v] : m.Textures())
        mix(std::hash<std::string>()(k) ^ std::hash<const void*>()(v.texture));
    return h;
}

// Returns true only when c is a T and was appended, which lets Add chain calls with || and stop at
// the first match.
template <class T>
bool File(Component& c, std::vector<T*>& list) {
    if (!c.Is<T>()) return false;
    list.push_back(static_cast<T*>(&c));
    return true;
}

// Needs removed in sorted order for the binary search. Entries are compared by address and never
// dereferenced, since the component may already be gone.
template <class T>
void Strike(std::vector<T*>& list, const std::vector<const Component*>& removed) {
    std::erase_if(list, [&](const T* c) {
        return std::binary_search(removed.begin(), removed.end(), static_cast<const Component*>(c));
    });
}

// Six corners of a camera-facing quad a, b, c, d; round quads carry uvs for the soft disc.
void PushQuad(std::vector<QuadVertex>& out, const vec3 (&corners)[4], vec3 normal, vec4 srgb,
              bool round) {
    const vec3 lin = ToLinear(srgb);
    static constexpr vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run in order
    // around the outline.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        // A quad that is not round gets the centre uv at every corner. The particle shader then
        // measures distance 0 everywhere and leaves the alpha whole.
        const vec2 uv = round ? kUvs[i] : vec2(0.5f);
        const vec3 p = corners[i];
        out.push_back(
            {p.x, p.y, p.z, normal.x, normal.y, normal.z, lin.x, lin.y, lin.z, srgb.w, uv.x, uv.y});
    }
}

}  // namespace

void RenderScene::Add(Component& c) {
    Settle();
    if (File(c, meshes_)) {
        // A mesh renderer sits in two lists: meshes_ for every frame, and this one so that
        // GatherMeshes reports its mesh once.
        newMeshes_.push_back(static_cast<MeshRenderer*>(&c));
        return;
    }
    if (File(c, shadows_) || File(c, particles_) || File(c, lines_) || File(c, cameras_) ||
        File(c, lights_) || File(c, environments_))
        return;
    if (File(c, canvases_)) {
        world_ = &c.world();
        canvasesChanged_ = true;
    } else if (c.Is<Image>() || c.Is<Text>()) {
        // Images and texts are only counted, because GatherUi finds them by walking the canvas
        // trees. The count does not fall on removal, so it may reserve more than is needed.
        ++uiGraphics_;
    }
}

void RenderScene::Remove(Component& c) {
    // The type is asked now, because Settle later knows the component only by its address.
    removed_.push_back(&c);
    if (c.Is<Canvas>()) canvasesChanged_ = true;
}

// Add does not check for duplicates, so this must not run over components already filed.
// RenderSystem calls it once, before it starts forwarding added components.
void RenderScene::AddAll(World& world) {
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([&](Object& o) {
            for (const auto& c : o.Components()) Add(*c);
        });
}

void RenderScene::Settle() {
    if (removed_.empty()) return;
    std::sort(removed_.begin(), removed_.end());
    Strike(meshes_, removed_);
    Strike(newMeshes_, removed_);
    Strike(shadows_, removed_);
    Strike(particles_, removed_);
    Strike(lines_, removed_);
    Strike(cameras_, removed_);
    Strike(lights_, removed_);
    Strike(environments_, removed_);
    Strike(canvases_, removed_);
    Strike(canvasOrder_, removed_);
    removed_.clear();
}

const std::vector<Camera*>& RenderScene::CamerasByDepth() {
    Settle();
    byDepth_.clear();
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled()) byDepth_.push_back(c);
    // Insertion by depth keeps equal depths in order (and a sort's buffer off the heap).
    for (size_t i = 1; i < byDepth_.size(); ++i)
        for (size_t j = i; j > 0 && byDepth_[j]->depth < byDepth_[j - 1]->depth; --j)
            std::swap(byDepth_[j], byDepth_[j - 1]);
    return byDepth_;
}

// The returned list is a member that the next call overwrites, so the passes of one camera must be
// run before the next camera is asked for.
const std::vector<ImageEffect*>& RenderScene::EffectsOf(const Camera& camera) {
    effects_.clear();
    for (const auto& c : camera.object().Components())
        if (c->Is<ImageEffect>()) {
            auto* e = static_cast<ImageEffect*>(c.get());
            if (e->IsActiveAndEnabled() && e->ChangesPicture()) effects_.push_back(e);
        }
    return effects_;
}

// The first filed environment on an active object wins; its own enabled flag is not consulted.
// This does not settle, so callers must do so first.
const RenderEnvironment* RenderScene::Environment() const {
    for (const RenderEnvironment* e : environments_)
        if (e->object().ActiveInHierarchy()) return e;
    return nullptr;
}

vec4 RenderScene::HorizonColor() {
    Settle();
    const RenderEnvironment* env = Environment();
    static const RenderEnvironment defaults;
    return (env ? env : &defaults)->skyHorizonColor;
}

void RenderScene::GatherScene(const Camera& camera, SceneDrawList& out) {
    Settle();
    out.Clear();
    SceneView& v = out.view;
    v.viewProj = camera.ViewProjection();
    v.position = camera.transform().Position();
    v.right = camera.transform().Right();
    v.up = camera.transform().Up();
    v.forward = camera.transform().Forward();
    v.background = camera.backgroundColor;
    v.depthTexture = camera.depthTexture;
    static const RenderEnvironment defaults;
    const RenderEnvironment* env = Environment();
    if (!env) env = &defaults;
    v.skyTop = env->skyTopColor;
    v.skyHorizon = env->skyHorizonColor;
    v.fogColorLinear = ToLinear(env->fogColor);
    // Keeps the far end beyond the near one, since smoothstep in the vertex shader is undefined
    // for equal edges: 50 and 50 become 50 and 50.01.
    v.fogRange = {env->fogStart, std::max(env->fogEnd, env->fogStart + 0.01f)};
    v.ambientLinear = ToLinear(env->ambientColor);
    v.lightDir = Normalize(vec3(0.3f, -1.f, 0.4f));
    v.lightColorLinear = vec3(0.9f);
    // The first light on an active object decides. If that light is disabled the defaults above
    // stay, and later lights are not tried.
    for (const Light* light : lights_)
        if (light->object().ActiveInHierarchy()) {
            if (light->enabled()) {
                v.lightDir = light->Direction();
                v.lightColorLinear = ToLinear(light->color) * (0.8f * light->intensity);
            }
            break;
        }
    GatherMeshes(out);
    out.shadows.reserve(shadows_.size());
    for (const BlobShadow* s : shadows_)
        if (s->IsActiveAndEnabled())
            out.shadows.push_back({s->GroundPoint(), s->radius, s->opacity});
    GatherQuads(out);
}

void RenderScene::GatherMeshes(SceneDrawList& out) {
    // Room for every renderer filed, so that a frame seeing more than any before allocates
    // nothing: what grows, grows while a level loads.
    out.meshes.reserve(meshes_.size());
    // Meshes are reported whether or not their renderer is enabled or in view. The list is emptied
    // afterwards, so only the first gathering after filing carries them.
    for (const MeshRenderer* r : newMeshes_)
        if (const auto* filter = r->object().GetComponent<MeshFilter>();
            filter && filter->GetMesh())
            out.newMeshes.push_back(filter->GetMesh());
    newMeshes_.clear();
    const Frustum frustum(out.view.viewProj);
    for (const MeshRenderer* r : meshes_) {
        if (!r->IsActiveAndEnabled()) continue;
        const auto* filter = r->object().GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
        if (!mesh || mesh->indices.empty()) continue;
        const mat4 model = r->transform().LocalToWorld();
        const Bounds& b = mesh->CachedBounds();
        const vec3 scale{glm::length(vec3(model[0])), glm::length(vec3(model[1])),
                         glm::length(vec3(model[2]))};
        // Half the box's diagonal times the largest axis scale: a box of 2 x 2 x 1 scaled by (1,
        // 2, 1) gives 1.5 * 2 = 3.
        const float radius = glm::length(b.Size() * 0.5f) * std::max({scale.x, scale.y, scale.z});
        const vec3 centre = vec3(model * vec4(b.Center(), 1.f));
        if (!frustum.SphereVisible(centre, radius)) continue;
        const Material& m = r->DrawMaterial();
        out.meshes.push_back(
            {&m.shader(), &m, mesh, MaterialKey(m), unsigned(out.meshes.size()), model, m.color()});
    }
    SortForDrawing(out.meshes);
}

// Equal draws lie together and are drawn as one: by render queue, then shader, material values
// and mesh, then as gathered. (Opaque batches nearest first measured no faster on the software
// renderer: the scene has little overdraw, and the extra program switches cost more.)
void RenderScene::SortForDrawing(std::vector<MeshDraw>& draws) {
    // std::sort is not stable, so the gathering order is the last key and gives equal draws a
    // fixed order.
    std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.shader->renderQueue != b.shader->renderQueue)
            return a.shader->renderQueue < b.shader->renderQueue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.materialKey != b.materialKey) return a.materialKey < b.materialKey;
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        return a.order < b.order;
    });
}

void RenderScene::GatherQuads(SceneDrawList& out) {
    const SceneView& v = out.view;
    const vec3 facing = -v.forward;
    size_t alpha = 0, additive = 0;
    // Reserves six vertices for each particle a system may hold, whether or not the system is
    // enabled. Line quads are not counted and may still grow the alpha list.
    for (const ParticleSystem* ps : particles_)
        (ps->additive ? additive : alpha) += size_t(std::max(0, ps->maxParticles));
    out.alphaQuads.reserve(6 * alpha);
    out.additiveQuads.reserve(6 * additive);
    for (const ParticleSystem* ps : particles_) {
        if (!ps->IsActiveAndEnabled()) continue;
        auto& quads = ps->additive ? out.additiveQuads : out.alphaQuads;
        for (const Particle& p : ps->Particles()) {
            const float h = ps->SizeOf(p) * 0.5f;
            const vec3 r = v.right * h, u = v.up * h;
            const vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                     p.position - r + u};
            PushQuad(quads, corners, facing, ps->ColorOf(p), true);
        }
    }
    for (const LineRenderer* line : lines_) {
        if (!line->IsActiveAndEnabled()) continue;
        line->WorldPoints(linePoints_);
        // Each pair of neighbouring points makes one quad, so n points give n - 1. Writing k + 1 <
        // size() avoids unsigned wraparound on an empty list.
        for (size_t k = 0; k + 1 < linePoints_.size(); ++k) {
            const vec3 a = linePoints_[k], b = linePoints_[k + 1];
            // The cross product is perpendicular to both the segment and the direction to the
            // camera, which turns the strip's width toward the viewer. Half the width goes to each
            // side.
            const vec3 side = Normalize(glm::cross(b - a, v.position - a)) * (line->width * 0.5f);
            const vec3 corners[4] = {a - side, b - side, b + side, a + side};
            PushQuad(out.alphaQuads, corners, facing, line->color, false);
        }
    }
}

}  // namespace engine
