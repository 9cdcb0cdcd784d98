#include "app/game_session.h"

#include "app/autoplay_bot.h"
#include "app/balance_table.h"
#include "app/desktop_platform.h"
#include "app/play_mode.h"
#include "app/quit_request.h"
#include "app/race_report.h"
#include "app/trace_writer.h"
#include "engine/analytics/jsonl_analytics.h"
#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/registry_dump.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input_recorder.h"
#include "engine/prefs/file_prefs.h"
#include "engine/services/service_set.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_manager_debugger.h"
#include "game/utility/gizmo_view.h"

#include <fmt/format.h>

#include <chrono>
#include <climits>
#include <iostream>
#include <limits>
#include <memory>

namespace app {

namespace {

constexpr int kMaxFramesPerLevel =
    60 * 60 * 5;  // a level that has not ended in 5 minutes never will

int ListTypes(bool json) {
    if (json)
        std::cout << engine::RegistryToJson().dump(2) << "\n";
    else
        std::cout << engine::RegistryToText();
    return 0;
}

// How much of the data is checked before a session starts.
enum class DataChecks {
    Everything,    // --check: every template and scene built once, binding cycles across all
    OnFirstBuild,  // a run: each template when first built, the scene when loaded
    None,          // a later session over data checked already
};

// Loads every file below the assets root and checks as asked; prints the problems. Errors of
// syntax always stop the start. Before a run, problems of meaning only warn: the game goes on
// and the components concerned report their failures.
bool LoadData(engine::AssetDatabase& db, std::ostream& out, DataChecks checks, bool forRun,
              const std::string& scene) {
    engine::Diagnostics diag;
    if (forRun) diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    db.LoadAll(diag);
    if (!diag.HasErrors()) {
        if (checks == DataChecks::Everything) engine::CheckAllData(db, diag, scene);
        if (checks == DataChecks::OnFirstBuild && !scene.empty())
            engine::CheckStartScene(db, scene, diag);
    }
    db.SetCheckOnFirstBuild(checks == DataChecks::OnFirstBuild);
    out << diag.Format();
    return !diag.HasErrors();
}

int SharedIntValue(const engine::AssetDatabase& db, const char* name) {
    auto* v = db.Find<engine::SharedInt>(name);
    return v ? v->Value() : 0;
}

// One world with the game scene loaded, and the report that watches it. The services outlive it.
struct Session {
    Session(const std::string& dataDir, engine::ServiceSet& services)
        : db(dataDir), world(services.View()) {}
    engine::AssetDatabase db;
    engine::World world;
    std::unique_ptr<RaceReport> report;

    int LevelSetCount() const {
        auto* set = db.Find<engine::ObjectList>("levelSet");
        return set ? set->Count() : 0;
    }
    std::vector<int> Tutorial() const {
        auto* list = db.Find<engine::IntList>("skippableLevelsIndex");
        return list ? list->items : std::vector<int>{};
    }
};

struct SessionInput {
    std::optional<engine::ScriptedInput> script;
    engine::vec2 scriptScreen{0.f};
    std::optional<float> botSkill;
    uint32_t botSeed = 1;
};

// Null when the data or the scene has problems (printed to stderr).
std::unique_ptr<Session> OpenSession(const Options& options, engine::ServiceSet& services,
                                     SessionInput input, DataChecks checks) {
    auto session = std::make_unique<Session>(options.dataDir, services);
    if (!LoadData(session->db, std::cerr, checks, true, options.sceneFile)) {
        std::cerr << "immune-run: the data in " << options.dataDir
                  << " has problems; nothing was started\n";
        return nullptr;
    }
    if (input.botSkill) session->world.AddSystem<AutoplayBot>(*input.botSkill, input.botSeed);
    engine::AddGameSystems(session->world, std::move(input.script));
    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    engine::LoadScene(session->world, session->db, options.sceneFile, diag);
    // A full check printed the scene's problems already.
    if (diag.HasErrors() || checks == DataChecks::OnFirstBuild) std::cerr << diag.Format();
    if (diag.HasErrors()) return nullptr;
    session->report = std::make_unique<RaceReport>(session->world, session->db);
    return session;
}

// The front hands the tutorial list over in its start-up and then asks for the first level; the
// switch goes in ahead of the save manager's handling of that first request.
void ApplySkipLevels(const Options& options, Session& session) {
    if (!options.skipLevels) return;
    auto* front = session.world.FindComponent<game::LevelManagerDebugger>(true);
    auto* request = session.db.Find<engine::IntSignal>("requestLevel");
    if (!front || !request) {
        engine::LogWarning(
            "--skip-levels: the scene has no LevelManagerDebugger raising requestLevel");
        return;
    }
    request->AddListener(
        [front = engine::Ref<game::LevelManagerDebugger>(front), skip = *options.skipLevels,
         done = false](int) mutable {
            if (done || !front) return;
            done = true;
            front->SetSkipLevels(skip);
        },
        "--skip-levels", std::numeric_limits<int>::min());
}

// The authoring guides, and the debug overlay that scenes keep hidden.
void ApplyDebugViews(const Options& options, Session& session) {
    if (options.gizmos) {
        session.world.runMode().authoringView = true;
        session.world.CreateObject("GizmoView").AddComponent<game::GizmoView>();
    }
    if (!options.debugOverlay) return;
    int shown = 0;
    for (int i = 0; i < session.world.RootCount(); ++i)
        session.world.GetRoot(i).VisitTree([&](engine::Object& o) {
            if (o.tag != "DebugOverlay") return;
            o.SetActive(true);
            ++shown;
        });
    if (shown == 0)
        engine::LogWarning("--debug-overlay: the scene has no object tagged DebugOverlay");
}

void ApplyDebugSwitches(const Options& options, Session& session) {
    ApplySkipLevels(options, session);
    ApplyDebugViews(options, session);
}

PlayRequest RequestOf(const Options& options) {
    return {.screenshot = !options.screenshotFile.empty(),
            .headless = options.headless,
            .levels = options.levels.has_value(),
            .frames = options.frames.has_value(),
            .script = !options.scriptFile.empty(),
            .autoplay = options.autoplay.has_value()};
}

// A window that cannot open falls back to headless, saying so once.
std::unique_ptr<Display> OpenDisplay(const Options& options, const SessionInput& input,
                                     bool& failed) {
    std::string why;
    int width = options.width.value_or(kDefaultWidth),
        height = options.height.value_or(kDefaultHeight);
    // A script's taps are in its own screen's pixels: draw at that size unless told otherwise.
    if (input.script && !options.width && !options.height && input.scriptScreen.x > 0.f) {
        width = int(input.scriptScreen.x);
        height = int(input.scriptScreen.y);
    }
    const Surface surface = SurfaceFor(RequestOf(options));
    if (surface == Surface::None) return nullptr;
    const DesktopPlatform* platform = LoadDesktopPlatform(&why);
    if (surface == Surface::Offscreen) {
        auto display = platform ? platform->openOffscreen(width, height, &why) : nullptr;
        if (!display) {
            std::cerr << "immune-run: cannot render offscreen: " << why << "\n";
            failed = true;
        }
        return display;
    }
    auto display = platform ? platform->openWindow(width, height, &why) : nullptr;
    if (!display) std::cerr << "immune-run: no display (" << why << "); running headless\n";
    return display;
}

// Sound and rumble are for a player at a window; every other run stays silent and only logs its
// haptics. The devices close with the services, before the libraries under them unload at exit.
struct WindowFeedback {
    WindowFeedback(bool window, engine::ServiceSet& services) : on(window) {
        if (!on) return;
        // The window came from the platform: it is loaded.
        platform = LoadDesktopPlatform(nullptr);
        if (auto audio = platform->openAudio()) services.Use(std::move(audio));
        services.Use(platform->makeHaptics());
    }
    // The sound stops while the window is out of the player's sight.
    void FollowFocus(bool focused) {
        if (on && focused != heard) platform->silenceAudio(!focused);
        heard = focused;
    }
    bool on;
    const DesktopPlatform* platform = nullptr;
    bool heard = true;
};

// A player's run keeps its settings and its analytics (unless off) in the save folder.
void UseSaveFolder(engine::ServiceSet& services, const Options& options) {
    services.Use(std::make_unique<engine::FilePrefs>(options.saveDir));
    if (options.analytics) services.Use(std::make_unique<engine::JsonlAnalytics>(options.saveDir));
}

// Plays until the frame limit or until the wanted number of levels is over.
int Play(const Options& options) {
    engine::ServiceSet services(options.seed, options.dataDir);
    UseSaveFolder(services, options);
    SessionInput input;
    if (!options.scriptFile.empty()) {
        auto script = engine::InputScript::Load(options.scriptFile);
        if (!script) {
            std::cerr << "immune-run: the script " << options.scriptFile
                      << " cannot be used (see the log)\n";
            return 2;
        }
        input.scriptScreen = script->screenSize;
        input.script.emplace(std::move(*script));
    }
    bool displayFailed = false;
    std::unique_ptr<Display> display = OpenDisplay(options, input, displayFailed);
    if (displayFailed) return 2;
    // The screen is the picture's; headless, a script's taps are on the script's own screen.
    if (display)
        services.screen.SetSize(display->Size());
    else if (input.script)
        services.screen.SetSize(input.scriptScreen);
    const bool window = display && display->IsWindow();
    WindowFeedback feedback(window, services);
    const PlayMode mode = PlayModeFor(RequestOf(options), window);
    if (mode.bot) input.botSkill = options.autoplay.value_or(kDefaultAutoplaySkill);
    input.botSeed = options.seed;

    auto session = OpenSession(options, services, std::move(input), DataChecks::OnFirstBuild);
    if (!session) return 2;
    if (display) {
        std::string why;
        if (!display->AttachRenderer(session->world, &why)) {
            std::cerr << "immune-run: cannot draw: " << why << "\n";
            return 2;
        }
    }
    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<TraceWriter>(options.traceFile, session->world);
        if (!trace->IsOpen()) {
            std::cerr << "immune-run: cannot write the trace file " << options.traceFile << "\n";
            return 2;
        }
    }
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.recordFile.empty())
        recorder = std::make_unique<engine::InputRecorder>(services.input, services.screen);

    const std::optional<int> levels =
        mode.wholeSet ? std::optional<int>(session->LevelSetCount()) : options.levels;
    const int frameLimit = options.frames.value_or(levels   ? *levels * kMaxFramesPerLevel
                                                   : window ? INT_MAX
                                                            : 600);
    ApplyDebugSwitches(options, *session);
    int frame = 0;
    auto last = std::chrono::steady_clock::now();
    bool closedByPlayer = false;
    while (frame < frameLimit) {
        if ((display && !display->PumpEvents(services.input, services.screen)) || QuitRequested()) {
            closedByPlayer = true;
            break;
        }
        if (display) feedback.FollowFocus(display->HasFocus());
        float dt = session->world.frameStep;
        if (mode.realTime) {
            const auto now = std::chrono::steady_clock::now();
            // A stall (a dragged window) must not launch the runners forward.
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
            last = now;
        }
        session->world.Step(dt);
        if (trace && !options.traceObject.empty()) trace->WriteLocalPosition(options.traceObject);
        ++frame;
        if (levels && int(session->report->Finished().size()) >= *levels) break;
    }
    // Closing the game keeps a level that was won but whose end panel was still open.
    if (closedByPlayer)
        if (auto* quit = session->db.Find<engine::Signal>("onApplicationQuit")) quit->Raise();
    if (recorder && !recorder->Script().Save(options.recordFile)) {
        std::cerr << "immune-run: cannot write the recording " << options.recordFile << "\n";
        return 2;
    }
    if (!options.screenshotFile.empty()) {
        std::string why;
        if (!display->WriteScreenshot(options.screenshotFile, &why)) {
            std::cerr << "immune-run: cannot write the screenshot: " << why << "\n";
            return 2;
        }
    }
    if (!levels) {
        std::cout << fmt::format("frames: {}, level index: {}, level number: {}\n", frame,
                                 SharedIntValue(session->db, "currentLevel"),
                                 SharedIntValue(session->db, "levelsPlayed"));
        return 0;
    }
    if (options.json)
        std::cout << session->report->Json(session->LevelSetCount(), session->Tutorial()).dump()
                  << "\n";
    else
        std::cout << session->report->Text();
    if (int(session->report->Finished().size()) < *levels && !options.frames) {
        std::cerr << "immune-run: only " << session->report->Finished().size() << " of " << *levels
                  << " levels ended within " << frameLimit << " frames\n";
        return 1;
    }
    return 0;
}

// Every level RUNS times per skill from a fresh start on it, each run with its own seed (the same
// seeds for every skill), settings in memory.
int Balance(const Options& options) {
    const std::vector<float> skills =
        options.skills.empty()
            ? std::vector<float>{options.autoplay.value_or(kDefaultAutoplaySkill)}
            : options.skills;
    BalanceTable table(skills);
    int levelCount = 0;
    for (int level = 0; level == 0 || level < levelCount; ++level)
        for (size_t skill = 0; skill < skills.size(); ++skill)
            for (int run = 0; run < *options.balance; ++run) {
                uint32_t seed = options.seed * 7919u + uint32_t(level * 1000 + run);
                engine::ServiceSet services(seed, options.dataDir);
                services.prefs->SetInt("LevelIndex", level);
                const bool first = level == 0 && skill == 0 && run == 0;
                auto session =
                    OpenSession(options, services, {std::nullopt, {}, skills[skill], seed},
                                first ? DataChecks::Everything : DataChecks::None);
                if (!session) return 2;
                levelCount = session->LevelSetCount();
                for (int frame = 0;
                     frame < kMaxFramesPerLevel && session->report->Finished().empty(); ++frame)
                    session->world.Step();
                if (session->report->Finished().empty()) {
                    std::cerr << "immune-run: level index " << level << " did not end within "
                              << kMaxFramesPerLevel << " frames\n";
                    return 1;
                }
                table.Add(level, skill, session->report->Finished().front());
            }
    if (options.json)
        std::cout << table.Json(*options.balance).dump() << "\n";
    else
        std::cout << table.Text();
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    engine::Log::SetStderrMinLevel(options.verbose ? engine::LogLevel::Info
                                                   : engine::LogLevel::Warning);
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
    if (options.check) {
        engine::AssetDatabase db(options.dataDir);
        bool ok = LoadData(db, std::cout, DataChecks::Everything, false, options.sceneFile);
        std::cout << (ok ? "data checked: no problems\n" : "data checked: problems found\n");
        return ok ? 0 : 2;
    }
    return options.balance ? Balance(options) : Play(options);
}

}  // namespace app
