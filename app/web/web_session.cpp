#include "app/web/web_session.h"

#include "app/autoplay_bot.h"
#include "app/steering_rig.h"
#include "engine/audio/openal/openal_audio_device.h"
#include "engine/backend/game_systems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/web/console_analytics.h"
#include "engine/platform/web/local_storage_prefs.h"
#include "engine/platform/web/vibration_haptics.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_pointer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_system.h"
#include "engine/services/service_set.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/vars/shared_value.h"
#include "game/ui_kit/pause_manger_behaviour.h"

#include <AL/alc.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>

extern "C" {
void emscripten_alcDevicePauseSOFT(ALCdevice* device);
void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
}

namespace app {

namespace {

// The page shows the first frame and hides its loading indicator; it shows the reason when the game
// cannot start.
// clang-format off
EM_JS(void, immune_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on
// clang-format off
EM_JS(void, immune_page_failed, (const char* why), {
    if (Module.onFailed) Module.onFailed(UTF8ToString(why));
});
// clang-format on

// The browser's services: settings in local storage, analytics on the console (unless off),
// vibration through the page; the sound opens at the first gesture (OnGesture).
void UseBrowserServices(engine::ServiceSet& services, const Options& options) {
    services.Use(std::make_unique<engine::LocalStoragePrefs>());
    if (options.analytics) services.Use(std::make_unique<engine::ConsoleAnalytics>());
    services.Use(std::make_unique<engine::VibrationHaptics>());
}

struct WebGame {
    explicit WebGame(const Options& o) : options(o), services(o.seed, o.dataDir), db(o.dataDir) {
        UseBrowserServices(services, options);
        world.SetServices(services.View());
    }
    Options options;
    engine::ServiceSet services;
    engine::AssetDatabase db;
    engine::World world;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::WebPointer> pointer;
    std::unique_ptr<engine::WebPage> page;
    bool realTime = true;
    double lastFrameMs = -1.0;
    bool audioOpen = false;
};

WebGame* running = nullptr;  // the page's one game, alive until the page closes

ALCdevice* AudioOutput() {
    ALCcontext* context = alcGetCurrentContext();
    return context ? alcGetContextsDevice(context) : nullptr;
}

// Browsers start sound only from a user's gesture: the device opens at the first one, and the
// game is silent until then.
void OnGesture() {
    if (running->audioOpen) return;
    running->audioOpen = true;
    if (auto audio = engine::OpenGameAudio()) {
        running->services.Use(std::move(audio));
        running->world.SetServices(running->services.View());
    }
}

// The page went away: its sound stops, and the game pauses with its pause panel open (in the
// first frame the browser runs again, as a hidden page gets no animation frames).
void OnHidden() {
    running->pointer->Cancel();
    if (ALCdevice* output = AudioOutput()) emscripten_alcDevicePauseSOFT(output);
    running->services.input.PushFocusLost();
}

void OnShown() {
    if (ALCdevice* output = AudioOutput()) emscripten_alcDeviceResumeSOFT(output);
}

EM_BOOL Frame(double nowMs, void*) {
    float dt = running->world.frameStep;
    if (running->realTime && running->lastFrameMs >= 0.0)
        // A stall (a background tab) must not launch the runners forward.
        dt = std::clamp(float((nowMs - running->lastFrameMs) / 1000.0), 0.f, 0.1f);
    running->lastFrameMs = nowMs;
    // The game's screen follows the canvas (rotations, resizes, the page's own layout).
    running->services.screen.SetSize(running->canvas->Size());
    running->world.Step(dt);
    if (running->world.time.frameCount == 1) immune_page_first_frame();
    return EM_TRUE;
}

bool LoadData(WebGame& g) {
    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    g.db.LoadAll(diag);
    if (!diag.HasErrors()) engine::CheckStartScene(g.db, g.options.sceneFile, diag);
    g.db.SetCheckOnFirstBuild(true);
    std::cerr << diag.Format();
    return !diag.HasErrors();
}

int Fail(const std::string& why) {
    std::cerr << "immune-run: " << why << "\n";
    immune_page_failed(why.c_str());
    return 2;
}

}  // namespace

int StartWebSession(const Options& options, bool fixedStep) {
    engine::Log::SetStderrMinLevel(options.verbose ? engine::LogLevel::Info
                                                   : engine::LogLevel::Warning);
    running = new WebGame(options);
    std::string why;
    running->canvas = engine::WebCanvas::Open("#canvas", &why);
    if (!running->canvas) return Fail(why);
    running->services.screen.SetSize(running->canvas->Size());
    if (!LoadData(*running)) return Fail("the game's data has problems (see the console)");
    // The bot counts frames, as on the desktop: its runs replay the same.
    running->realTime = !fixedStep && !options.autoplay;
    if (options.autoplay) running->world.AddSystem<AutoplayBot>(*options.autoplay, options.seed);
    engine::AddGameSystems(running->world, std::nullopt);
    engine::Diagnostics diag;
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    engine::LoadScene(running->world, running->db, options.sceneFile, diag);
    std::cerr << diag.Format();
    if (diag.HasErrors()) return Fail("the game scene has problems (see the console)");
    try {
        running->world.AddSystem<engine::RenderSystem>(
            std::make_unique<engine::GlDevice>(*running->canvas, running->world.assetRoot()));
    } catch (const std::exception& e) {
        return Fail(std::string("cannot draw: ") + e.what());
    }
    running->pointer = std::make_unique<engine::WebPointer>(
        *running->canvas, running->services.input, [] { return running->world.time.frameCount; },
        OnGesture);
    running->page = std::make_unique<engine::WebPage>(
        engine::WebPage::Handlers{OnHidden, OnShown, [] { running->canvas->Refit(); }});
    emscripten_request_animation_frame_loop(Frame, nullptr);
    return 0;
}

}  // namespace app

// What tests read of the game: its frame, whether it is paused, the player's sideways offset and
// the progress. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* immune_test_state() {
    static std::string text;
    using app::running;
    nlohmann::json state = {{"frame", running ? running->world.time.frameCount : 0}};
    if (running) {
        auto* pause = running->world.FindComponent<game::PauseMangerBehaviour>(true);
        state["paused"] = pause && pause->isOpen && pause->isOpen->Value();
        if (pause && pause->imageButtonPause) {
            // Where a finger taps the pause button, in the page's pixels from the top left.
            engine::Object& button = pause->imageButtonPause->object();
            auto* rect = button.GetComponent<engine::RectTransform>();
            auto* canvas = button.GetComponentInParent<engine::Canvas>();
            if (rect && canvas) {
                const engine::vec2 centre = rect->CanvasRect().Center() * canvas->ScaleFactor();
                const float ratio = float(running->canvas->PixelRatio());
                state["pauseButton"] = {centre.x / ratio,
                                        (running->canvas->Size().y - centre.y) / ratio};
            }
        }
        state["timeScale"] = running->world.time.timeScale;
        for (const char* name : {"currentLevel", "levelsPlayed"})
            if (auto* value = running->db.Find<engine::SharedInt>(name))
                state[name] = value->Value();
        if (engine::Object* player = running->world.FindWithTag("Player"))
            if (auto rig = app::FindSteeringRig(running->world, *player))
                state["playerOffset"] = rig->body->transform.LocalPosition().x;
    }
    text = state.dump();
    return text.c_str();
}
