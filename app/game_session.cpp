#include "app/game_session.h"

#include "app/game_systems.h"
#include "app/trace_writer.h"
#include "engine/analytics/jsonl_analytics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/registry_dump.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/file_prefs.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_manager_debugger.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>

namespace app {

namespace {

constexpr int kDefaultHeadlessFrames = 600;
constexpr const char* kGameScene = "scenes/game.json";

int ListTypes(bool json) {
    if (json)
        std::cout << engine::RegistryToJson().dump(2) << "\n";
    else
        std::cout << engine::RegistryToText();
    return 0;
}

// Loads and checks every file below the assets root; prints the problems.
bool LoadData(engine::AssetDatabase& db, std::ostream& out) {
    engine::Diagnostics diag;
    db.LoadAll(diag);
    if (!diag.HasErrors()) engine::CheckAllData(db, diag);
    out << diag.Format();
    return !diag.HasErrors();
}

int SharedIntValue(const engine::AssetDatabase& db, const char* name) {
    auto* v = db.Find<engine::SharedInt>(name);
    return v ? v->Value() : 0;
}

}  // namespace

int RunGame(const Options& options) {
    std::shared_ptr<engine::FileLogSink> logFile;
    if (!options.logFile.empty()) {
        logFile = std::make_shared<engine::FileLogSink>(options.logFile);
        if (!logFile->IsOpen()) {
            std::cerr << "immune-run: cannot write the log file " << options.logFile << "\n";
            return 2;
        }
        engine::Log::AddSink(logFile);
    }
    if (options.listTypes) return ListTypes(options.json);

    engine::AssetDatabase db(options.dataDir);
    if (options.check) {
        bool ok = LoadData(db, std::cout);
        std::cout << (ok ? "data checked: no problems\n" : "data checked: problems found\n");
        return ok ? 0 : 2;
    }
    if (!LoadData(db, std::cerr)) {
        std::cerr << "immune-run: the data in " << options.dataDir
                  << " has problems; nothing was started\n";
        return 2;
    }
    if (!options.headless) engine::LogInfo("no window backend in this build: running headless");

    engine::Random::Seed(options.seed);
    engine::Prefs::SetInstance(std::make_unique<engine::FilePrefs>(options.saveDir));
    engine::Analytics::SetInstance(
        options.analytics ? std::make_unique<engine::JsonlAnalytics>(options.saveDir) : nullptr);

    engine::World world;
    AddGameSystems(world);
    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<TraceWriter>(options.traceFile, world);
        if (!trace->IsOpen()) {
            std::cerr << "immune-run: cannot write the trace file " << options.traceFile << "\n";
            return 2;
        }
    }

    engine::Diagnostics diag;
    engine::LoadScene(world, db, kGameScene, diag);
    if (diag.HasErrors()) {
        std::cerr << diag.Format();
        return 2;
    }

    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int frame = 1; frame <= frames; ++frame) {
        world.Step();
        // The front hands the tutorial list over in its start-up, so the debug switch follows it.
        if (frame == 1 && options.skipLevels) {
            if (auto* front = world.FindComponent<game::LevelManagerDebugger>(true))
                front->SetSkipLevels(*options.skipLevels);
            else
                engine::LogWarning("--skip-levels: the scene has no LevelManagerDebugger");
        }
    }

    std::cout << fmt::format("frames: {}, level index: {}, level number: {}\n", frames,
                             SharedIntValue(db, "currentLevel"),
                             SharedIntValue(db, "levelsPlayed"));
    engine::Analytics::SetInstance(nullptr);
    return 0;
}

}  // namespace app
