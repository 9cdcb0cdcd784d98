// Shot requests through the camera's animation graph: "Track" before the first frame, then the
// trigger of each request; without an animator the controller fails at start.

#include "game/presentation/camera_animator_controller.h"
#include "engine/anim/animator.h"
#include "tests/game/presentation_camera/camera_world.h"

#include <vector>

using namespace camera_test;
using nlohmann::json;

namespace {

// A graph that only holds its triggers, so every request stays visible.
struct ShotGraph : CameraWorld {
    explicit ShotGraph(bool withAnimator = true) {
        LoadAssets(json::parse(R"({"assets": [{"type": "AnimatorController", "name": "Shots",
          "fields": {"graph": {"parameters": [{"name": "Intro", "type": "Trigger"},
            {"name": "Track", "type": "Trigger"}, {"name": "End", "type": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Hold"}]}]}}}]})"));
        json components = json::array({{{"type", "CameraAnimatorController"}}});
        // The animator comes after the controller in the list; the controller needs it only when
        // it starts, on the first step, and by then both exist.
        if (withAnimator)
            components.push_back({{"type", "Animator"}, {"fields", {{"controller", "Shots"}}}});
        LoadScene({{"scene", "shots"},
                   {"objects", {{{"name", "Director"}, {"components", components}}}}});
    }
    // Lists the triggers now set, in the fixed order Intro, Track, End, and resets each one it
    // lists. Reading therefore changes the animator: the next call reports only what was requested
    // since this one.
    std::vector<std::string> Set() {
        auto& animator = Get<Animator>("Director");
        std::vector<std::string> set;
        for (const char* trigger : {"Intro", "Track", "End"})
            if (animator.GetBool(trigger)) {
                set.push_back(trigger);
                animator.ResetTrigger(trigger);
            }
        return set;
    }
};

}  // namespace

TEST(CameraAnimatorController, AsksForTheRaceShotAtStartThenForEachRequest) {
    ShotGraph t;
    // Loading the scene requests nothing yet; Track arrives with the first step.
    EXPECT_TRUE(t.Set().empty());
    t.Step();
    EXPECT_EQ(t.Set(), std::vector<std::string>{"Track"});

    auto& controller = t.Get<game::CameraAnimatorController>("Director");
    // Pairs each request method with the one trigger it must set. GoToTrack is called as well,
    // since Track at start does not show that the method works later on.
    const struct {
        void (game::CameraAnimatorController::*request)();
        const char* trigger;
    } requests[] = {{&game::CameraAnimatorController::GoToIntro, "Intro"},
                    {&game::CameraAnimatorController::GoToTrack, "Track"},
                    {&game::CameraAnimatorController::GoToEnd, "End"}};
    for (const auto& r : requests) {
        (controller.*r.request)();
        // The check follows the call with no step between, so the request must reach the animator
        // at once. Comparing the whole list also shows that no other trigger was set.
        EXPECT_EQ(t.Set(), std::vector<std::string>{r.trigger});
    }
}

TEST(CameraAnimatorController, WithoutAnAnimatorStartFailsNamingTheObject) {
    ShotGraph t(false);
    // The missing animator comes to light on this step, when the controller starts. The failure
    // ends up in the log with the object and component named, and does not escape from Step.
    t.Step();
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "Start on Director (CameraAnimatorController) failed: no Animator"));
}
