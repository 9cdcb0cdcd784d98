// The touch-position controls: the screen-to-track mapping, the body held under the finger within
// the track, the runner types' answer to a lifted finger, the one-shot turn area, swipes, and the
// tuning panel.

#include "game/race/player_inputs.h"
#include "game/race/player_movement.h"
#include "game/race/turn_area.h"

#include "engine/backend/game_systems.h"
#include "engine/core/transform.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using engine::vec2;
using engine::vec3;
using nlohmann::json;

namespace {

// With a track six units wide, one pixel is 0.006 units.
constexpr float kScreenWidth = 1000.f;

// A scene with touch input, a camera and a runner whose body is a child object, so that forward
// travel of the runner and sideways movement of the body can be checked apart. Finished swipes are
// collected as text in events.
struct TouchScene {
    testing_support::TestWorld t;
    engine::Object* runner = nullptr;
    engine::Object* body = nullptr;
    engine::Object* camera = nullptr;
    std::vector<std::string> events;

    // The runner type is passed on as the field text of PlayerMovement, so a test picks the
    // behaviour by name.
    explicit TouchScene(const std::string& runnerType = "HoldToMove") {
        t.services.screen.SetSize({kScreenWidth, 2000.f});
        engine::AddGameSystems(t.world);
        // A track width of 6 puts the edges at -3 and 3, and a sensitivity of 1 leaves the pointer
        // unscaled. The expected values in the tests below follow from these two numbers.
        t.LoadAssets(
            {{"assets",
              {{{"type", "Signal"}, {"name", "touchStarted"}},
               {{"type", "Signal"}, {"name", "touchFinished"}},
               {{"type", "Vec2Signal"}, {"name", "swiped"}},
               {{"type", "ConstFloat"}, {"name", "sensitivity"}, {"fields", {{"value", 1}}}},
               {{"type", "ConstFloat"}, {"name", "trackWidth"}, {"fields", {{"value", 6}}}},
               {{"type", "ConstFloat"}, {"name", "camRotationSpeed"}, {"fields", {{"value", 5}}}},
               {{"type", "SharedVec2"}, {"name", "touchPosUI"}},
               {{"type", "SharedVec2"}, {"name", "touchPosWorld"}}}}});
        // PlayerInputs and PlayerMovement meet only through assets: touchPosWorld carries the
        // position, and the two bindings turn the start and end of a touch into StartMovement and
        // StopMovement.
        auto roots =
            t.LoadScene({{"scene", "touch"},
                         {"objects",
                          {{{"name", "Input"},
                            {"components",
                             {{{"type", "PlayerInputs"},
                               {"fields",
                                {{"touchStarted", "touchStarted"},
                                 {"touchFinished", "touchFinished"},
                                 {"sensitivity", "sensitivity"},
                                 {"trackWidth", "trackWidth"},
                                 {"touchPosUI", "touchPosUI"},
                                 {"touchPosWorld", "touchPosWorld"}}}},
                              {{"type", "SwipeDetector"}, {"fields", {{"onSwipe", "swiped"}}}}}}},
                           {{"name", "Camera"}},
                           {{"name", "Player"},
                            {"components",
                             {{{"type", "PlayerMovement"},
                               {"fields",
                                {{"touchPosWorld", "touchPosWorld"},
                                 {"runnerType", runnerType},
                                 {"trackWidth", "trackWidth"},
                                 {"camRotationSpeed", "camRotationSpeed"},
                                 {"player", "Player/Body"},
                                 {"camRef", "Camera"}}}}}},
                            {"children", {{{"name", "Body"}}}}}}},
                         {"bindings",
                          {{{"signal", "touchStarted"},
                            {"target", "Player:PlayerMovement"},
                            {"handler", "StartMovement"}},
                           {{"signal", "touchFinished"},
                            {"target", "Player:PlayerMovement"},
                            {"handler", "StopMovement"}}}}});
        // The roots come in the order of the objects in the scene: Input, Camera, Player. Adding
        // an object before them shifts these indices.
        camera = roots[1];
        runner = roots[2];
        body = t.world.Find("Player/Body");
        // The direction is cut to whole numbers, so a swipe to the right reads "swipe 1,0". The
        // listener keeps a pointer to this scene, which must therefore not be moved.
        t.Asset<engine::Vec2Signal>("swiped").AddListener([this](vec2 d) {
            events.push_back("swipe " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
        });
        // One frame runs before any pointer event, so the tests start from a scene that has
        // already been updated once.
        t.Step();
    }

    // The event is stamped for the coming frame and that frame is run at once, so its effects can
    // be checked right after the call. Tests that care only about x leave the row at 300.
    void Pointer(engine::PointerEvent::Kind kind, float x, float y = 300.f) {
        t.services.input.Push({t.world.time.frameCount + 1, kind, {x, y}});
        t.Step();
    }
    // The x is a place across the track, while the y is still the row in screen pixels.
    vec2 World() { return t.Asset<engine::SharedVec2>("touchPosWorld").Value(); }
    bool CanMove() { return runner->GetComponent<game::PlayerMovement>()->CanMove(); }
};

}  // namespace

// The mapping is x / 1000 * 6 - 3: pixel 0 gives -3, 500 gives 0 and 1000 gives 3. The row is not
// scaled, and touchPosUI keeps the raw pixels.
TEST(PlayerInputs, ScreenEdgesMapToTheTrackEdgesAndTheRowPassesThrough) {
    TouchScene s;
    s.Pointer(engine::PointerEvent::Press, 0.f, 321.f);
    EXPECT_EQ(s.World(), vec2(-3.f, 321.f));
    s.Pointer(engine::PointerEvent::Move, kScreenWidth, 400.f);
    EXPECT_EQ(s.World(), vec2(3.f, 400.f));
    EXPECT_EQ(s.t.Asset<engine::SharedVec2>("touchPosUI").Value(), vec2(kScreenWidth, 400.f));
    s.Pointer(engine::PointerEvent::Move, 500.f, 400.f);
    EXPECT_EQ(s.World(), vec2(0.f, 400.f));
}

// The same scene is used for both sizes, so a width remembered from the first would show in the
// second. At 720 wide the middle is pixel 360, at 2000 wide it is 1000, and both must map to 0.
TEST(PlayerInputs, TheMappingFollowsAResizeOrARotation) {
    TouchScene s;
    for (vec2 screen : {vec2(720, 1280), vec2(2000, 1000)}) {
        s.t.services.screen.SetSize(screen);
        s.Pointer(engine::PointerEvent::Press, screen.x / 2.f);
        EXPECT_EQ(s.World().x, 0.f) << screen.x;
        s.Pointer(engine::PointerEvent::Move, screen.x);
        EXPECT_EQ(s.World().x, 3.f) << screen.x;
        // The touch is ended so that the next size begins with a press of its own.
        s.Pointer(engine::PointerEvent::Release, screen.x);
    }
}

TEST(PlayerMovement, DragMovesTheBodyWithinTheTrackAndPinsItAtTheEdge) {
    TouchScene s;
    // The body starts off centre, so the test can tell a drag relative to the press from a jump to
    // the finger.
    s.body->transform.SetLocalPosition({1.f, 0.f, 2.f});
    s.Pointer(engine::PointerEvent::Press, 500.f);
    s.Pointer(engine::PointerEvent::Move, 600.f);  // 0.6 world units to the right
    EXPECT_NEAR(s.body->transform.LocalPosition().x, 1.6f, 1e-5f);
    // The height was set to 0 above: the movement puts the body at its own height of 0.5 and
    // leaves z alone.
    EXPECT_EQ(s.body->transform.LocalPosition().y, 0.5f);
    EXPECT_EQ(s.body->transform.LocalPosition().z, 2.f);
    s.Pointer(engine::PointerEvent::Move, 1000.f);  // 4 to the right of the start: past the edge
    // The drag is 3 units from the press and the body began at 1, which makes 4; the track edge
    // holds it at 3.
    EXPECT_EQ(s.body->transform.LocalPosition().x, 3.f);
    s.Pointer(engine::PointerEvent::Move, 0.f);
    // The offset is still measured from the press: 1 - 3 gives -2. Measured from the pinned
    // position, a finger move of 6 units would have ended at the other edge, -3.
    EXPECT_EQ(s.body->transform.LocalPosition().x, -2.f);
}

TEST(PlayerMovement, LiftedFingerStopsHoldTypesOnlyAndTheCameraFollowsWhileSteering) {
    struct Case {
        std::string type;
        bool movesAfterLift;
        bool steersSideways;
    };
    for (const Case& c : {Case{"HoldToMove", false, true}, Case{"HoldToMoveForward", false, false},
                          Case{"TapToMoveForward", true, false}, Case{"TapAndHold", true, true}}) {
        TouchScene s(c.type);
        s.Pointer(engine::PointerEvent::Press, 500.f);
        s.Pointer(engine::PointerEvent::Move, 700.f);
        EXPECT_NEAR(s.body->transform.LocalPosition().x, c.steersSideways ? 1.2f : 0.f, 1e-5f)
            << c.type;
        s.Pointer(engine::PointerEvent::Release, 700.f);
        EXPECT_EQ(s.CanMove(), c.movesAfterLift) << c.type;
        // Moving the runner by hand after the lift shows whether the camera still follows. Both
        // began at the origin, so a following camera ends exactly on the runner. What decides is
        // CanMove, not sideways steering: TapToMoveForward does not steer, yet its camera follows.
        s.runner->transform.SetPosition({0.f, 0.f, 5.f});
        s.t.Step();
        EXPECT_EQ(s.camera->transform.Position(), c.movesAfterLift ? vec3(0, 0, 5) : vec3(0.f))
            << c.type;
    }
}

// The first move is 15 pixels and reports nothing. The second is 30 to the right and 10 up from
// the press, so x is the longer axis and the swipe is 1,0. Its end becomes the new start, from
// which 50 pixels down give 0,-1. The release at the same point adds nothing.
TEST(SwipeDetector, ReportsTheLongerAxisPastTheThreshold) {
    TouchScene s;
    s.Pointer(engine::PointerEvent::Press, 500.f, 300.f);
    s.Pointer(engine::PointerEvent::Move, 515.f, 305.f);  // under 20 pixels: nothing
    EXPECT_TRUE(s.events.empty());
    s.Pointer(engine::PointerEvent::Move, 530.f, 310.f);
    s.Pointer(engine::PointerEvent::Move, 530.f, 260.f);  // from the new start: down
    s.Pointer(engine::PointerEvent::Release, 530.f, 260.f);
    EXPECT_EQ(s.events, (std::vector<std::string>{"swipe 1,0", "swipe 0,-1"}));
}

// The area is centred at (4, 0, 10) with a size of 6 by 2 by 6, so it covers x from 1 to 7 and z
// from 7 to 13. First starts inside it and Second far outside.
TEST(TurnArea, SnapsOnlyTheFirstColliderKeepingItsHeight) {
    testing_support::TestWorld t;
    engine::AddGameSystems(t.world);
    t.LoadAssets({{"assets",
                   {{{"type", "Signal"}, {"name", "onCurve"}},
                    {{"type", "SharedFloat"}, {"name", "rotation"}}}}});
    int curves = 0;
    t.Asset<engine::Signal>("onCurve").AddListener([&] { ++curves; });
    auto roots = t.LoadScene(
        {{"scene", "turn"},
         {"objects",
          {{{"name", "Turn"},
            {"position", {4, 0, 10}},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {6, 2, 6}}}}},
              {{"type", "TurnArea"},
               {"fields",
                {{"curveRotation", 90},
                 {"playerRotationAmount", "rotation"},
                 {"onCurve", "onCurve"}}}}}}},
           {{"name", "First"},
            {"position", {3, 1, 9}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
              {{"type", "Rigidbody"},
               {"fields", {{"useGravity", false}, {"isKinematic", true}}}}}}},
           {{"name", "Second"},
            {"position", {20, 1, 9}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
              {{"type", "Rigidbody"},
               {"fields", {{"useGravity", false}, {"isKinematic", true}}}}}}}}}});
    // Several frames are run because contacts are found in a physics step, and not by the act of
    // placing an object.
    t.Step(3);
    // x and z jump to the centre of the area, while the height stays at 1.
    EXPECT_EQ(roots[1]->transform.Position(), vec3(4, 1, 10));
    EXPECT_EQ(t.Asset<engine::SharedFloat>("rotation").Value(), 90.f);
    // This spot is inside the area but off its centre, so a second snap would be visible. The
    // position stays and the signal count remains 1: the area has been used up.
    roots[2]->transform.SetPosition({5, 1, 11});
    t.Step(3);
    EXPECT_EQ(roots[2]->transform.Position(), vec3(5, 1, 11));
    EXPECT_EQ(curves, 1);
}

// Pixel 250 counts as 500, the middle, and pixel 500 as 1000, the right edge. The value is changed
// after the scene has run a frame, so it also has to be read afresh and not kept from the start.
TEST(PlayerInputs, TheSensitivityScalesThePointerBeforeTheMapping) {
    TouchScene s;
    s.t.Asset<engine::ConstFloat>("sensitivity").value = 2.f;
    s.Pointer(engine::PointerEvent::Press, 250.f);
    EXPECT_EQ(s.World().x, 0.f);
    s.Pointer(engine::PointerEvent::Move, 500.f);
    EXPECT_EQ(s.World().x, 3.f);
}

// The listener reads the shared position while the signal is being raised. If the signal came
// first it would see the value from before the press, and a handler such as StartMovement could
// not rely on the position. Comparing the whole list also proves that one press raises the signal
// once.
TEST(PlayerInputs, TheTouchStartIsRaisedOnceThePressPositionIsPublished) {
    TouchScene s;
    std::vector<vec2> seen;
    s.t.Asset<engine::Signal>("touchStarted").AddListener([&] { seen.push_back(s.World()); });
    s.Pointer(engine::PointerEvent::Press, 0.f, 321.f);
    EXPECT_EQ(seen, std::vector<vec2>{vec2(-3.f, 321.f)});
}

// The tuning panel: the forward slider drives the player's and the rivals' speed, the sideways
// one the steering speed, each shown as text.
TEST(SliderSpeed, EachSliderDrivesItsValuesAndItsLabel) {
    // The shared floats are created without values, so the numbers checked at the end have to come
    // from the sliders.
    testing_support::TestWorld t;
    json assets = json::array();
    for (const char* name : {"speed", "enemy", "sideways"})
        assets.push_back({{"type", "SharedFloat"}, {"name", name}});
    t.LoadAssets({{"assets", assets}});
    // Builds a slider object with a range of 0 to 20; both values used below lie within it.
    auto slider = [](const char* name, float value) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "Slider"},
                       {"fields", {{"minValue", 0}, {"maxValue", 20}, {"value", value}}}}}}};
    };
    auto text = [](const char* name) {
        return json{{"name", name}, {"components", {{{"type", "Text"}}}}};
    };
    // The panel's fields name its children by path and component type, so the names given to the
    // slider and text helpers must match these paths.
    t.LoadScene({{"scene", "tuning"},
                 {"objects",
                  {{{"name", "Panel"},
                    {"components",
                     {{{"type", "sliderSpeed"},
                       {"fields",
                        {{"forwardSpeedText", "Panel/ForwardText:Text"},
                         {"horizontalSpeedText", "Panel/SidewaysText:Text"},
                         {"forwardSpeedSlider", "Panel/Forward:Slider"},
                         {"horizontalSpeedSlider", "Panel/Sideways:Slider"},
                         {"speed", "speed"},
                         {"enemy", "enemy"},
                         {"horizontalSpeed", "sideways"}}}}}},
                    {"children",
                     {slider("Forward", 9.5f), slider("Sideways", 4.f), text("ForwardText"),
                      text("SidewaysText")}}}}}});
    // No slider is moved: their starting values alone must reach the shared values and the labels
    // by the end of this frame.
    t.Step();
    EXPECT_EQ(t.Asset<engine::SharedFloat>("speed").Value(), 9.5f);
    // The forward slider feeds two shared values, so player and rivals get the same speed.
    EXPECT_EQ(t.Asset<engine::SharedFloat>("enemy").Value(), 9.5f);
    EXPECT_EQ(t.Asset<engine::SharedFloat>("sideways").Value(), 4.f);
    // Labels carry no padding zeros: 9.5 is shown as "9.5" and 4 as "4".
    EXPECT_EQ(t.world.Find("Panel/ForwardText")->GetComponent<engine::Text>()->text, "9.5");
    EXPECT_EQ(t.world.Find("Panel/SidewaysText")->GetComponent<engine::Text>()->text, "4");
}
