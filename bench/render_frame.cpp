// The rendered frame of the reference level (level 10) mid-race, offscreen at 720 x 1280 on
// software rendering: the whole frame (game logic, scene gathering, sorting, instancing, UI) with
// its draw calls and triangles, and the engine's drawing against the same draws issued raw. Run
// with LP_NUM_THREADS=2 for the figures in docs/performance.md.

#include "engine/backend/game_systems.h"
#include "engine/backend/gl/egl_offscreen.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_system.h"
#include "engine/services/service_set.h"
#include "engine/ui/canvas.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine;

// Holds one session from the game scene to its GL surface. Members are destroyed in reverse order,
// so world goes before db, surface and services, which it was built on; keep that order. render
// points at a system added to world and is of no use before Open has succeeded.
struct Race {
    ServiceSet services{1, std::filesystem::path(IMMUNE_SOURCE_DIR) / "assets"};
    std::unique_ptr<EglOffscreen> surface;
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;

    // Returns false after marking the benchmark as skipped, with world and render still null, so a
    // caller has to return at once.
    bool Open(benchmark::State& state) {
        std::string why;
        surface = EglOffscreen::Open(720, 1280, &why);
        if (!surface) {
            state.SkipWithError(("no offscreen rendering: " + why).c_str());
            return false;
        }
        services.screen.SetSize(surface->Size());
        // The index counts from 0, so 9 is level 10. It is set before the scene loads and takes
        // its first step.
        services.prefs->SetInt("LevelIndex", 9);
        db = std::make_unique<AssetDatabase>(services.assetRoot.Path());
        Diagnostics diag;
        diag.SetSemanticSeverity(Problem::Severity::Warning);
        db->LoadAll(diag);
        world = std::make_unique<World>(services.View());
        AddGameSystems(*world);
        // The device is built on the open surface and the world's asset root, so both have to
        // exist by now.
        render = &world->AddSystem<RenderSystem>(
            std::make_unique<GlDevice>(*surface, world->assetRoot()));
        LoadScene(*world, *db, "scenes/game.json", diag);
        for (int i = 0; i < 600; ++i) world->Step();  // ten seconds into the race
        // Held still from here: every iteration draws the same picture, logic still running.
        world->time.timeScale = 0.f;
        return true;
    }
};

// CPU time of every thread of the process, the rasteriser's included: on a busy machine the wall
// time stretches with the waits for a core, the work much less.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 1 s and 500,000,000 ns give 1000 + 500 =
    // 1500.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Averages the CPU time since startMs over the iterations, so it belongs after the timing loop:
// 1200 ms over 100 iterations is reported as 12.
void CountProcessCpu(benchmark::State& state, double startMs) {
    state.counters["cpuMs"] = (ProcessCpuMs() - startMs) / double(state.iterations());
}

void BM_RenderedFrame(benchmark::State& state) {
    Race race;
    if (!race.Open(state)) return;
    // Taken after Open, so that loading and the 600 warm-up steps stay out of the CPU figure.
    const double start = ProcessCpuMs();
    for (auto _ : state) {
        race.world->Step();
        // GL may return before the drawing is done; waiting here keeps each frame's work inside
        // its own iteration.
        glFinish();
    }
    CountProcessCpu(state, start);
    // Stats are read once after the loop; with the picture held still, the last frame stands for
    // the others.
    state.counters["drawCalls"] = race.render->Stats().drawCalls;
    state.counters["triangles"] = double(race.render->Stats().triangles);
    state.counters["instances"] = race.render->Stats().instances;
}
// Wall time decides the result and the iteration count, because the main thread's CPU time would
// miss what the rasteriser's threads do.
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's own share of a frame: the same picture drawn by the engine (gathering, sorting,
// instancing, state) and by a hand-written GL loop that issues the same meshes, instances and
// state with everything worked out beforehand. Particles, blob shadows and the UI are switched
// off for both, so the two draw the same meshes and sky.
struct RawBatch {
    GlProgram* program;
    const Material* material;
    GLuint vao;
    GLsizei indexCount;
    // Both count instances, not floats: firstInstance 3 starts at float 60 of RawScene::instances.
    size_t firstInstance, count;
};

// Build runs once, then Draw as often as wanted. The batches keep pointers to the world's
// materials, so the world has to outlive this object, and the GL context has to be there for the
// destructor too.
struct RawScene {
    // Keyed by the shader's address. The programs live on the heap, so the pointers held by the
    // batches stay good as the map grows.
    std::map<const Shader*, std::unique_ptr<GlProgram>> programs;
    std::vector<GLuint> vaos, buffers;
    std::vector<RawBatch> batches;
    // 20 floats per instance: the model matrix column by column (16), then the tint (4).
    std::vector<float> instances;
    GLuint instanceBuffer = 0, emptyVao = 0;
    mat4 viewProj{1.f};
    vec3 cameraPos{0.f};
    int64_t triangles = 0;

    // Build and Upload enter every vertex array and buffer they create in these two lists, the
    // empty array and the instance buffer included, so nothing else has to be deleted by hand.
    ~RawScene() {
        glDeleteVertexArrays(GLsizei(vaos.size()), vaos.data());
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    }

    // Builds a program the first time its shader is asked for. Build does this for the mesh
    // shaders, the first Draw for the sky's.
    GlProgram& Program(const Shader& shader) {
        auto& p = programs[&shader];
        if (!p) p = std::make_unique<GlProgram>(shader);
        return *p;
    }

    // Interleaves the mesh into 12 floats per vertex and records the layout in a new vertex array.
    // Missing normals become up, missing colours white and missing texture coordinates zero. Needs
    // instanceBuffer, so Build creates that first.
    GLuint Upload(const Mesh& mesh) {
        std::vector<float> data;
        for (int i = 0; i < mesh.VertexCount(); ++i) {
            const vec3 p = mesh.positions[size_t(i)];
            const vec3 n = mesh.normals.empty() ? kUp : mesh.normals[size_t(i)];
            const vec4 c = mesh.colors.empty() ? vec4(1.f) : mesh.colors[size_t(i)];
            const vec2 uv = mesh.uvs.empty() ? vec2(0.f) : mesh.uvs[size_t(i)];
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, c.w, uv.x, uv.y});
        }
        GLuint vao = 0, vbo[2] = {};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        const int sizes[4] = {3, 3, 4, 2};
        // Offsets run 0, 3, 6, 10 floats, or 0, 12, 24, 40 bytes in a 48-byte vertex. The step
        // adds sizes[i] before raising i, so it adds the width of the attribute just set. The
        // sizes have to match the order of the insert above.
        for (int i = 0, offset = 0; i < 4; offset += sizes[i], ++i) {
            glEnableVertexAttribArray(GLuint(i));
            glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                  reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
        }
        // The vertex array remembers the index buffer bound while it is current; Draw relies on
        // this and binds none itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Locations 4 to 7 take the matrix columns and 8 the tint, advancing once per instance
        // instead of per vertex. Their pointers are left to Draw, since each batch starts
        // elsewhere in the buffer.
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(GLuint(4 + i));
            glVertexAttribDivisor(GLuint(4 + i), 1);
        }
        glBindVertexArray(0);
        vaos.push_back(vao);
        buffers.insert(buffers.end(), {vbo[0], vbo[1]});
        return vao;
    }

    // What the engine drew in its last frame, found the same way once: visible renderers
    // grouped by shader, material and mesh.
    void Build(World& world, const Camera& camera) {
        glGenBuffers(1, &instanceBuffer);
        // For the sky, which is drawn without vertex data but still with a vertex array bound.
        glGenVertexArrays(1, &emptyVao);
        buffers.push_back(instanceBuffer);
        vaos.push_back(emptyVao);
        viewProj = camera.ViewProjection();
        cameraPos = camera.transform().Position();
        // GLM indexes columns, so after transposing, t[i] is row i of the view-projection matrix.
        // Row 3 plus or minus another row gives the clip planes, positive on the inside: -w <= x
        // <= w for the first two.
        const mat4 t = glm::transpose(viewProj);
        const vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        struct Item {
            const Material* material;
            const Mesh* mesh;
            mat4 model;
        };
        std::vector<Item> items;
        for (int i = 0; i < world.RootCount(); ++i)
            for (MeshRenderer* r : world.GetRoot(i).GetComponentsInChildren<MeshRenderer>()) {
                const auto* filter = r->object().GetComponent<MeshFilter>();
                const Mesh* mesh = filter ? filter->GetMesh() : nullptr;
                if (!r->enabled() || !mesh || mesh->indices.empty()) continue;
                const mat4 model = r->transform().LocalToWorld();
                const Bounds b = mesh->ComputeBounds();
                // The longest axis counts, so the sphere still covers a mesh scaled unevenly: a
                // scale of (1, 2, 1) doubles the radius.
                const float scale =
                    std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])),
                              glm::length(vec3(model[2]))});
                const vec3 c = vec3(model * vec4(b.Center(), 1.f));
                // Half the box's diagonal: a 2 x 2 x 2 box has radius 1.73, and 3.46 at scale 2.
                const float radius = glm::length(b.Size() * 0.5f) * scale;
                bool visible = true;
                // The planes are not normalised, so the radius is multiplied by the plane's length
                // instead. With length 2 and radius 1.5 a mesh stays until the sum falls below -3,
                // when its sphere is wholly outside.
                for (const vec4& p : planes)
                    visible =
                        visible && glm::dot(vec3(p), c) + p.w >= -radius * glm::length(vec3(p));
                if (visible) items.push_back({&r->DrawMaterial(), mesh, model});
            }
        // Materials with the same values (but "_Color", which travels per instance) share a
        // batch, as in the engine.
        const auto values = [](const Material* m) {
            // The shader name leads the key, so sorting puts a shader's batches next to each other
            // and Draw changes programs less often.
            std::string key = m->shader().name;
            for (const auto& [name, v] : m->Floats()) key += fmt::format("|{}={}", name, v);
            for (const auto& [name, v] : m->Colors())
                if (name != "_Color")
                    key += fmt::format("|{}={},{},{},{}", name, v.x, v.y, v.z, v.w);
            return key;
        };
        // Only neighbours are merged below, so equal items have to be adjacent: keys A, B, A would
        // give three batches unsorted and two sorted.
        std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            return std::tuple(values(a.material), a.mesh->Id()) <
                   std::tuple(values(b.material), b.mesh->Id());
        });
        std::map<const Mesh*, GLuint> uploaded;
        // Each pass takes the run of equal items from first on, at least one, so the loop ends.
        // Three equal items followed by two others give batches (0, 3) and (3, 2).
        for (size_t first = 0; first < items.size();) {
            size_t last = first;
            for (; last < items.size() &&
                   values(items[last].material) == values(items[first].material) &&
                   items[last].mesh == items[first].mesh;
                 ++last) {
                const float* m = glm::value_ptr(items[last].model);
                // The colour left out of the key goes here, so differently tinted items can share
                // a batch.
                const vec4 tint = items[last].material->color();
                instances.insert(instances.end(), m, m + 16);
                instances.insert(instances.end(), {tint.x, tint.y, tint.z, tint.w});
            }
            const Mesh& mesh = *items[first].mesh;
            // A new entry is 0, which GL never hands out as a name, so 0 means not uploaded yet. A
            // mesh used with several materials is uploaded once.
            GLuint& vao = uploaded[&mesh];
            if (!vao) vao = Upload(mesh);
            batches.push_back({&Program(items[first].material->shader()), items[first].material,
                               vao, GLsizei(mesh.indices.size()), first, last - first});
            // 300 indices drawn for 4 instances add 400 triangles.
            triangles += int64_t(mesh.indices.size() / 3) * int64_t(last - first);
            first = last;
        }
    }

    void Draw(const RenderEnvironment& env, const Light& light, GLuint framebuffer, vec2 size) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, int(size.x), int(size.y));
        // The sky pass turns depth writes off at the end of Draw, and glClear obeys that mask:
        // without this line the next frame would keep the old depths.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(float)),
                     instances.data(), GL_STREAM_DRAW);
        // Gamma 2.2 to linear, dropping alpha: 0.5 becomes about 0.22.
        const auto linear = [](vec4 c) { return glm::pow(vec3(c), vec3(2.2f)); };
        const GlProgram* current = nullptr;
        const Material* material = nullptr;
        for (const RawBatch& b : batches) {
            GlProgram& p = *b.program;
            // Uniforms belong to a program, so the frame's values are sent again at each change of
            // program.
            if (&p != current) {
                const Shader& s = p.Source();
                glUseProgram(p.Id());
                glUniformMatrix4fv(p.Uniform("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform3fv(p.Uniform("u_LightDir"), 1, glm::value_ptr(light.Direction()));
                glUniform3fv(p.Uniform("u_LightColor"), 1,
                             glm::value_ptr(linear(light.color) * (0.8f * light.intensity)));
                glUniform3fv(p.Uniform("u_Ambient"), 1, glm::value_ptr(linear(env.ambientColor)));
                glUniform3fv(p.Uniform("u_FogColor"), 1, glm::value_ptr(linear(env.fogColor)));
                glUniform3fv(p.Uniform("u_CameraPos"), 1, glm::value_ptr(cameraPos));
                glUniform2f(p.Uniform("u_FogRange"), env.fogStart, env.fogEnd);
                s.blend == BlendMode::Opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
                s.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                glEnable(GL_DEPTH_TEST);
                current = &p;
                // Material values are uniforms of the program too, so forgetting the material
                // makes the check below send them.
                material = nullptr;
            }
            if (b.material != material) {
                for (const ShaderProperty& prop : p.Source().properties) {
                    if (prop.type == ShaderProperty::Color)
                        glUniform4fv(p.Uniform(prop.name), 1,
                                     glm::value_ptr(b.material->GetColor(prop.name)));
                    else if (prop.type == ShaderProperty::Float)
                        glUniform1f(p.Uniform(prop.name), b.material->GetFloat(prop.name));
                }
                material = b.material;
            }
            glBindVertexArray(b.vao);
            // glVertexAttribPointer records the buffer bound at the time of the call, so the
            // instance buffer has to be bound here.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            // Batches of the same mesh share a vertex array, so the instance pointers are set anew
            // for each batch. With firstInstance 3, location 5 starts at (60 + 4) * 4 = 256 bytes,
            // with 80 bytes from one instance to the next.
            for (int i = 0; i < 5; ++i)
                glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                                      reinterpret_cast<void*>(
                                          (b.firstInstance * 20 + size_t(i) * 4) * sizeof(float)));
            glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(b.count));
        }
        GlProgram& sky = Program(*Shader::Find("Hidden/Sky"));
        glUseProgram(sky.Id());
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUniformMatrix4fv(sky.Uniform("u_InvViewProj"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProj)));
        glUniform4fv(sky.Uniform("_TopColor"), 1, glm::value_ptr(env.skyTopColor));
        glUniform4fv(sky.Uniform("_HorizonColor"), 1, glm::value_ptr(env.skyHorizonColor));
        // This array has no attributes enabled, so the shader has to produce the three corners
        // itself.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
};

// Leaves the meshes and the sky: particles, lines, blob shadows and the UI off.
void MeshesOnly(World& world) {
    for (int i = 0; i < world.RootCount(); ++i) {
        Object& root = world.GetRoot(i);
        for (ParticleSystem* c : root.GetComponentsInChildren<ParticleSystem>())
            c->SetEnabled(false);
        for (LineRenderer* c : root.GetComponentsInChildren<LineRenderer>()) c->SetEnabled(false);
        for (BlobShadow* c : root.GetComponentsInChildren<BlobShadow>()) c->SetEnabled(false);
        // Only a canvas on a root object is looked for, and its whole tree is switched off with
        // it.
        if (root.GetComponent<Canvas>()) root.SetActive(false);
    }
    // One more frame with those parts off, so the state to be measured has been through the
    // systems once.
    world.Step();
}

void BM_EngineDraws(benchmark::State& state) {
    Race race;
    if (!race.Open(state)) return;
    MeshesOnly(*race.world);
    for (auto _ : state) {
        // Runs the render system alone, leaving the game logic out of the timing.
        race.render->Run(FramePhase::Render, *race.world);
        glFinish();
    }
    state.counters["drawCalls"] = race.render->Stats().drawCalls;
    state.counters["triangles"] = double(race.render->Stats().triangles);
}
BENCHMARK(BM_EngineDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawDraws(benchmark::State& state) {
    Race race;
    if (!race.Open(state)) return;
    MeshesOnly(*race.world);
    World& world = *race.world;
    // Declared after race, so it is destroyed first, while the GL context still exists.
    RawScene raw;
    raw.Build(world, *world.FindComponent<Camera>());
    const RenderEnvironment* env = world.FindComponent<RenderEnvironment>();
    const Light* light = world.FindComponent<Light>();
    for (auto _ : state) {
        raw.Draw(*env, *light, race.surface->Framebuffer(), race.surface->Size());
        race.surface->Present();
        glFinish();
    }
    // The extra one is the sky's draw, and below it the sky's single triangle.
    state.counters["drawCalls"] = double(raw.batches.size() + 1);
    state.counters["triangles"] = double(raw.triangles + 1);
}
BENCHMARK(BM_RawDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the pixels go: the frame's own draw lists (gathered once, held still) drawn whole and
// with one part left out, so each part's cost is the difference. The sky is always drawn; "bare"
// leaves only the clear, the sky and the present.
enum Part { kWhole, kNoOpaque, kNoBlended, kNoShadows, kNoParticles, kNoUi, kBare };

void BM_FrameParts(benchmark::State& state) {
    // Loaded once and shared by all parts. The world is not stepped again, so each part gathers
    // the same frame; if opening failed, the stored result skips the later parts as well.
    static Race race;
    static bool opened = race.Open(state);
    if (!opened) return state.SkipWithError("no offscreen rendering");
    World& world = *race.world;
    RenderScene scene;
    scene.AddAll(world);
    SceneDrawList list;
    scene.GatherScene(*world.FindComponent<Camera>(), list);
    UiDrawList ui;
    scene.GatherUi(ui);
    const auto part = Part(state.range(0));
    // Whatever is queued after the sky counts as blended, the rest as opaque. "bare" passes both
    // filters below and so keeps no mesh.
    const auto blended = [](const MeshDraw& d) { return d.shader->renderQueue > kSkyRenderQueue; };
    if (part == kNoOpaque || part == kBare)
        std::erase_if(list.meshes, [&](const MeshDraw& d) { return !blended(d); });
    if (part == kNoBlended || part == kBare) std::erase_if(list.meshes, blended);
    if (part == kNoShadows || part == kBare) list.shadows.clear();
    if (part == kNoParticles || part == kBare) {
        list.alphaQuads.clear();
        list.additiveQuads.clear();
    }
    if (part == kNoUi || part == kBare) ui.Clear();
    // Calling the device directly leaves gathering and sorting out of the timing.
    GraphicsDevice& device = race.render->Device();
    const double start = ProcessCpuMs();
    for (auto _ : state) {
        device.BeginFrame();
        device.DrawScene(list, device.ScreenTarget());
        device.DrawUi(ui);
        device.EndFrame();
        glFinish();
    }
    CountProcessCpu(state, start);
    // Indexed by Part, so the names have to follow the order of the enum.
    static const char* const kNames[] = {"whole",        "no opaque", "no blended", "no shadows",
                                         "no particles", "no ui",     "bare"};
    state.SetLabel(kNames[part]);
    state.counters["drawCalls"] = device.Stats().drawCalls;
}
// One run for each Part from first to last; a new part has to stand before kBare to be included.
BENCHMARK(BM_FrameParts)->DenseRange(kWhole, kBare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
