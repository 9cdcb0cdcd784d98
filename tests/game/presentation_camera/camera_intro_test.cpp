// The scripted intro move: from the last point of the path toward the first, a jump and an
// arrival frame per point, index 0 never approached; its end by the intro animation's event.

#include "engine/anim/animator.h"
#include "engine/vars/list_asset.h"
#include "game/presentation/camera_intro_animation_controller.h"
#include "tests/game/presentation_camera/camera_world.h"

#include <vector>

using namespace camera_test;
using nlohmann::json;

namespace {

// Each point lies on a different axis at a different distance, so a wrong point or a swapped
// coordinate cannot pass for the right one.
const vec3 A(1, 0, 0), B(0, 2, 0), C(0, 0, 3);

// Puts the path in an asset and the rig at (9, 9, 9), away from each test point, so a frame that
// did not move differs from one that arrived.
struct Intro : CameraWorld {
    explicit Intro(std::vector<vec3> path, float frameStep = 1.f / 60.f) {
        world.frameStep = frameStep;
        json items = json::array();
        for (vec3 p : path) items.push_back({p.x, p.y, p.z});
        LoadAssets({{"assets",
                     {{{"type", "Vec3List"}, {"name", "introPath"}, {"fields", {{"items", items}}}},
                      {{"type", "Signal"}, {"name", "introOver"}}}}});
        LoadScene(json::parse(R"({"scene": "intro", "objects": [{"name": "IntroRig",
            "position": [9, 9, 9], "components": [{"type": "CameraIntroAnimationController",
            "fields": {"pathList": "introPath", "onIntroAnimationOver": "introOver"}}]}]})"));
        Step();  // the index is taken before the first frame
    }
    game::CameraIntroAnimationController& Mover() {
        return Get<game::CameraIntroAnimationController>("IntroRig");
    }
    // Positions frame by frame until the move stops (at most `limit` frames).
    std::vector<vec3> Run(int limit = 20) {
        std::vector<vec3> seen;
        // Starting does not put the index back to the end of the path, so a second run goes on
        // from where the last one stopped.
        Mover().StartIntroAnimation();
        // The flag is tested before each step, so the frame that ends the move is still recorded.
        // The limit keeps a move that never stops from hanging the test.
        for (int i = 0; i < limit && Mover().canMove; ++i) {
            Step();
            seen.push_back(world.Find("IntroRig")->transform.Position());
        }
        return seen;
    }
};

// A path, the frame length, the position expected after each frame, and the index left once the
// move has stopped.
struct PathCase {
    const char* what;
    std::vector<vec3> path;
    float frameStep;
    std::vector<vec3> frames;
    int indexAfter;
};

// GoogleTest finds this function by its argument type and uses it to print a failing case;
// otherwise it would fall back to dumping the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.what;
}

class IntroPath : public testing::TestWithParam<PathCase> {};

// With three points the index starts at 2. C takes two frames and B two more, which brings it to 0
// and stops the move. A single point starts at 0, takes its two frames and leaves -1.
const PathCase kPaths[] = {
    {"one point: there, then stop", {A}, 1.f / 60.f, {A, A}, -1},
    {"three points: C, then B; A is never visited", {A, B, C}, 1.f / 60.f, {C, C, B, B}, 0},
    {"at 30 frames per second: two frames a point", {A, B, C}, 1.f / 30.f, {C, C, B, B}, 0},
};

}  // namespace

TEST_P(IntroPath, VisitsThePointsFromTheLastAndStops) {
    const PathCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Intro t(c.path, c.frameStep);
    EXPECT_EQ(t.Mover().CurrentPointIndex(), int(c.path.size()) - 1);
    const std::vector<vec3> seen = t.Run();
    // Has to be fatal: the loop below indexes both lists by the length of the first.
    ASSERT_EQ(seen.size(), c.frames.size());
    for (size_t i = 0; i < seen.size(); ++i) ExpectNear(seen[i], c.frames[i]);
    EXPECT_FALSE(t.Mover().canMove);
    EXPECT_EQ(t.Mover().CurrentPointIndex(), c.indexAfter);
}

INSTANTIATE_TEST_SUITE_P(Paths, IntroPath, testing::ValuesIn(kPaths));

// A frame of 1/200 s covers half the way, so from (9, 9, 9) toward B at (0, 2, 0) the rig gets to
// (4.5, 5.5, 4.5). Frames of 1/60 s cover the whole way at once.
TEST(Intro, AboveOneHundredFramesPerSecondEachFrameGoesPartOfTheWay) {
    Intro t({A, B}, 1.f / 200.f);
    t.Mover().StartIntroAnimation();
    t.Step();
    ExpectNear(t.world.Find("IntroRig")->transform.Position(), (vec3(9) + B) * 0.5f);
}

TEST(Intro, ASecondIntroGoesOnFromWhereTheFirstStopped) {
    Intro t({A, B, C});
    t.Run();
    // The first run leaves the index at 0 with A not yet visited; this one spends its two frames
    // on A and ends at -1.
    const std::vector<vec3> second = t.Run();
    ASSERT_EQ(second.size(), 2u);
    ExpectNear(second.back(), A);
    EXPECT_EQ(t.Mover().CurrentPointIndex(), -1);
}

// The last index of an empty list is 0 - 1 = -1. Loading and starting accept that; the first
// update that reads the list logs the failure and leaves the rig where it was.
TEST(Intro, AnEmptyPathFailsOnTheFirstMovingFrame) {
    Intro t({});
    EXPECT_EQ(t.Mover().CurrentPointIndex(), -1);
    t.Mover().StartIntroAnimation();
    t.Step();
    EXPECT_TRUE(
        t.log.Contains(LogLevel::Error,
                       "Update on IntroRig (CameraIntroAnimationController) failed: index -1 "
                       "out of range"));
    ExpectNear(t.world.Find("IntroRig")->transform.Position(), vec3(9));
}

TEST(Intro, TheIntroAnimationsEventEndsTheMoveAndRaisesItsSignal) {
    Intro t({A, B, C});
    t.LoadAssets(json::parse(R"({"assets": [
      {"type": "AnimationClip", "name": "IntroClip", "fields": {"length": 0.5,
        "events": [{"time": 0.02, "handler": "EndIntroAnimation"}]}},
      {"type": "AnimatorController", "name": "IntroGraph", "fields": {"graph": {
        "layers": [{"name": "Base", "states": [{"name": "Intro", "clip": "IntroClip"}]}]}}}]})"));
    int over = 0;
    t.Asset<Signal>("introOver").AddListener([&] { ++over; });
    // Added to the rig itself, beside the mover whose EndIntroAnimation the clip's event names.
    t.world.Find("IntroRig")->AddComponent<Animator>().controller =
        &t.Asset<AnimatorController>("IntroGraph");
    t.Mover().StartIntroAnimation();
    // Four steps of 1/60 s make about 0.067 s: past the event at 0.02 s but far short of the
    // clip's 0.5 s, so the event comes up exactly once.
    t.Step(4);
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(t.Mover().canMove);
    // Stopped on its way: the intro ended by the event, not by the path.
    EXPECT_GT(t.Mover().CurrentPointIndex(), 0);
}
