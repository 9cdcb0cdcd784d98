// The rendered frame of the reference level (level 10) mid-race, offscreen at 720 x 1280 on
// software rendering: the whole frame (game logic, scene gathering, sorting, instancing, UI) with
// its draw calls and triangles. Run with LP_NUM_THREADS=2 for the figures in docs/performance.md.

#include "engine/backend/game_systems.h"
#include "engine/backend/gl/egl_offscreen.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

struct Race {
    std::unique_ptr<EglOffscreen> surface;
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;

    bool Open(benchmark::State& state) {
        std::string why;
        surface = EglOffscreen::Open(720, 1280, &why);
        if (!surface) {
            state.SkipWithError(("no offscreen rendering: " + why).c_str());
            return false;
        }
        const std::string assets = std::string(IMMUNE_SOURCE_DIR) + "/assets";
        RenderAssets::SetRoot(assets);
        auto prefs = std::make_unique<MemoryPrefs>();
        prefs->SetInt("LevelIndex", 9);
        Prefs::SetInstance(std::move(prefs));
        Input::SetInstance(std::make_unique<Input>());
        db = std::make_unique<AssetDatabase>(assets);
        Diagnostics diag;
        diag.SetSemanticSeverity(Problem::Severity::Warning);
        db->LoadAll(diag);
        world = std::make_unique<World>();
        AddGameSystems(*world);
        render = &world->AddSystem<RenderSystem>(std::make_unique<GlDevice>(*surface));
        LoadScene(*world, *db, "scenes/game.json", diag);
        for (int i = 0; i < 600; ++i) world->Step();  // ten seconds into the race
        return true;
    }
};

void BM_RenderedFrame(benchmark::State& state) {
    Race race;
    if (!race.Open(state)) return;
    for (auto _ : state) {
        race.world->Step();
        glFinish();
    }
    state.counters["drawCalls"] = race.render->Stats().drawCalls;
    state.counters["triangles"] = double(race.render->Stats().triangles);
    state.counters["instances"] = race.render->Stats().instances;
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
