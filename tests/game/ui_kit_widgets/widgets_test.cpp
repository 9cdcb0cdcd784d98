/*
 * Exercises small UI components one at a time in worlds built by hand instead of from scene files:
 * a caption that moves with its button, a badge that follows a world object, a canvas tied to the
 * main camera, and two components that turn number changes into signals. Most tests set a
 * component's fields, call its handlers or step the world, and compare positions exactly or with a
 * small tolerance. The signal tests append one character per signal to a string, so order and
 * count are checked together.
 */
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_kit/button_pressed_displacement.h"
#include "game/ui_kit/canvas_render_mode.h"
#include "game/ui_kit/rung_change_signals.h"
#include "game/ui_kit/tutorial_level_signals.h"
#include "game/ui_kit/ui_screen_from_world_target.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ButtonPressedDisplacement, TheCaptionGoesInAndComesBackExactly) {
    testing_support::TestWorld t;
    Object& button = t.world.CreateObject("Button");
    auto& widget = button.AddComponent<Button>();
    auto& caption = t.world.CreateObject("Caption", &button).AddComponent<RectTransform>();
    caption.anchoredPosition = vec2(10.f, 20.f);
    auto& press = button.AddComponent<game::ButtonPressedDisplacement>();
    press.textRect = &caption;
    // The caption stands at (10, 20) when the first step runs, and that is the place every later
    // Up is expected to bring it back to.
    t.Step();

    press.Down();
    // With the default offsets the caption goes down by 4 and not sideways.
    EXPECT_EQ(caption.anchoredPosition, vec2(10.f, 16.f));
    press.Up();
    EXPECT_EQ(caption.anchoredPosition, vec2(10.f, 20.f));

    press.offsetX = 3;
    press.offsetY = -2;
    press.Down();
    // X is added and Y subtracted: 10 + 3 = 13 and 20 - (-2) = 22, so a negative offsetY lifts the
    // caption.
    EXPECT_EQ(caption.anchoredPosition, vec2(13.f, 22.f));
    // A button switched off mid-press keeps its caption where it is.
    widget.interactable = false;
    press.Up();
    EXPECT_EQ(caption.anchoredPosition, vec2(13.f, 22.f));
    widget.interactable = true;
    // A place that is neither the rest nor a pressed position, so any move by the ignored press
    // would show, and so would an Up that merely undid an offset.
    caption.anchoredPosition = vec2(-50.f, 0.f);
    // Nor does a switched-off button take a press.
    widget.interactable = false;
    press.Down();
    EXPECT_EQ(caption.anchoredPosition, vec2(-50.f, 0.f));
    widget.interactable = true;
    // A caption moved by other means goes back to its rest position.
    press.Up();
    EXPECT_EQ(caption.anchoredPosition, vec2(10.f, 20.f));
}

namespace {

// A camera at the origin looking down +z on a 1080x1920 screen, and a badge on a canvas.
class OverTheWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        t.services.screen.SetSize(vec2(1080.f, 1920.f));
        camera = &t.world.CreateObject("Camera").AddComponent<Camera>();
        Object& ui = t.world.CreateObject("UI");
        canvas = &ui.AddComponent<Canvas>();
        // With constant pixel size a canvas unit is one pixel until a test sets scaleFactor.
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        Object& badge = t.world.CreateObject("Badge", &ui);
        rect = &badge.AddComponent<RectTransform>();
        // An arbitrary place off the centre: a test that still finds (7, 7) knows the component
        // has not written a position.
        rect->anchoredPosition = vec2(7.f, 7.f);
        follow = &badge.AddComponent<game::UIScreenFromWorldTarget>();
        runner = &t.world.CreateObject("Runner");
    }

    testing_support::TestWorld t;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    game::UIScreenFromWorldTarget* follow = nullptr;
    Object* runner = nullptr;
};

}  // namespace

TEST_F(OverTheWorld, WithoutATargetTheElementStays) {
    t.Step(2);
    EXPECT_EQ(rect->anchoredPosition, vec2(7.f, 7.f));
}

TEST_F(OverTheWorld, APointStraightAheadIsTheCentreOfTheScreen) {
    runner->transform.SetPosition(vec3(0.f, 0.f, 10.f));
    follow->SetTargetObject(runner);
    t.Step();
    // Straight ahead is pixel (540, 960), the middle of the screen, and anchored positions here
    // count from the middle, so 0 is expected.
    EXPECT_NEAR(rect->anchoredPosition.x, 0.f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, 0.f, 1e-3f);
}

TEST_F(OverTheWorld, OffsetsAndTheCanvasScaleShapeThePlace) {
    runner->transform.SetPosition(vec3(0.f, -1.f, 10.f));
    // The runner's height of -1 plus the world offset of 1.5 gives the 0.5 projected here.
    const vec3 head = camera->WorldToScreenPoint(vec3(0.f, 0.5f, 10.f));
    follow->SetTargetTransform(&runner->transform);
    follow->worldOffset = vec3(0.f, 1.5f, 0.f);
    // Only x and y of the screen offset count; the 99 in z is there to show that it changes
    // nothing.
    follow->screenOffset = vec3(0.f, 40.f, 99.f);
    for (float scale : {1.f, 2.f}) {
        canvas->scaleFactor = scale;
        t.Step();
        EXPECT_NEAR(rect->anchoredPosition.x, 0.f, 1e-3f) << scale;
        // The distance from the centre is divided by the canvas scale, but the 40 is added
        // afterwards and is not. Were head.y 1060, the badge would stand at 140 for scale 1 and at
        // 90 for scale 2.
        EXPECT_NEAR(rect->anchoredPosition.y, (head.y - 960.f) / scale + 40.f, 1e-2f) << scale;
    }
    // Makes sure the point really is above the centre, since a distance of 0 would hide a missing
    // division or a flipped sign.
    EXPECT_GT(head.y, 960.f);
}

TEST_F(OverTheWorld, ATargetBehindTheCameraIsPlacedWhereTheProjectionPutsIt) {
    runner->transform.SetPosition(vec3(2.f, 0.f, -10.f));
    follow->target = runner;
    t.Step();
    const vec3 projected = camera->WorldToScreenPoint(runner->transform.Position());
    // Negative depth confirms that the runner is behind the camera; the badge is still moved and
    // stays active.
    EXPECT_LT(projected.z, 0.f);
    EXPECT_NEAR(rect->anchoredPosition.x, projected.x - 540.f, 1e-2f);
    EXPECT_TRUE(rect->object().ActiveSelf());
}

TEST_F(OverTheWorld, ACameraThatComesLaterIsFoundAndADestroyedTargetIsLetGo) {
    t.world.Destroy(camera->object());
    runner->transform.SetPosition(vec3(0.f, 0.f, 10.f));
    follow->target = runner;
    t.Step();
    // No camera is left to project with, so the badge keeps its place although it has a target.
    EXPECT_EQ(rect->anchoredPosition, vec2(7.f, 7.f));
    Object& late = t.world.CreateObject("LateCamera");
    late.AddComponent<Camera>();
    late.transform.SetPosition(vec3(1.f, 0.f, 0.f));
    t.Step();
    // The new camera stands one unit to the right of the runner, so the runner appears left of the
    // centre.
    EXPECT_LT(rect->anchoredPosition.x, -1.f);
    const vec2 before = rect->anchoredPosition;
    // The follower still has its target set when the runner goes; it must let go of it and leave
    // the badge where it last was.
    t.world.Destroy(*runner);
    t.Step(2);
    EXPECT_EQ(rect->anchoredPosition, before);
}

TEST(CanvasRenderMode, TheCanvasMovesInFrontOfTheMainCamera) {
    testing_support::TestWorld t;
    Object& back = t.world.CreateObject("Back");
    // The lower depth keeps this camera from being the main one even though it was created first.
    back.AddComponent<Camera>().depth = -1.f;
    Object& front = t.world.CreateObject("Front");
    auto& main = front.AddComponent<Camera>();
    Object& ui = t.world.CreateObject("UI");
    auto& canvas = ui.AddComponent<Canvas>();
    ui.AddComponent<game::CanvasRenderMode>();
    // No step is taken: adding the component is enough to switch the canvas.
    EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.worldCamera.Get(), &main);
}

TEST(RungChangeSignals, OnlyStepsDuringARaceAreAnnounced) {
    testing_support::TestWorld t;
    t.LoadAssets({{"assets",
                   {{{"type", "SharedInt"}, {"name", "rung"}},
                    {{"type", "Signal"}, {"name", "up"}},
                    {{"type", "Signal"}, {"name", "down"}}}}});
    std::string heard;
    t.Asset<Signal>("up").AddListener([&] { heard += "+"; });
    t.Asset<Signal>("down").AddListener([&] { heard += "-"; });
    game::RungChangeSignals* built;
    {
        // The fields are filled inside the build scope and Activate comes after it, so the
        // component wakes with its rung and both signals already set.
        World::BuildScope building(t.world);
        built = &t.world.CreateObject("Feedback").AddComponent<game::RungChangeSignals>();
        built->rung = &t.Asset<SharedInt>("rung");
        built->onUpgrade = &t.Asset<Signal>("up");
        built->onDowngrade = &t.Asset<Signal>("down");
    }
    game::RungChangeSignals& steps = *built;
    t.world.Activate(steps.object());
    SharedInt& rung = t.Asset<SharedInt>("rung");

    // Expected trace: 1 is silent, 2 and 3 give "++", back to 2 gives "-", the reset to 0 after
    // OnLevelLoaded is silent, and 1 in the next race gives "+".
    rung.SetValue(1);  // before any race
    steps.OnGameplayStart();
    rung.SetValue(2);
    rung.SetValue(3);
    rung.SetValue(2);
    steps.OnLevelLoaded();
    rung.SetValue(0);  // the level load's reset
    steps.OnGameplayStart();
    rung.SetValue(1);
    EXPECT_EQ(heard, "++-+");
}

TEST(TutorialLevelSignals, TheTutorialListDecides) {
    testing_support::TestWorld t;
    t.LoadAssets(
        {{"assets",
          {{{"type", "SharedInt"}, {"name", "currentLevel"}},
           {{"type", "IntList"}, {"name", "tutorials"}, {"fields", {{"items", {0, 1, 2}}}}},
           {{"type", "Signal"}, {"name", "tutorial"}},
           {{"type", "Signal"}, {"name", "other"}}}}});
    std::string heard;
    t.Asset<Signal>("tutorial").AddListener([&] { heard += "T"; });
    t.Asset<Signal>("other").AddListener([&] { heard += "o"; });
    auto& gate = t.world.CreateObject("Gate").AddComponent<game::TutorialLevelSignals>();
    gate.currentLevel = &t.Asset<SharedInt>("currentLevel");
    gate.tutorialLevels = &t.Asset<IntList>("tutorials");
    gate.onTutorialLevel = &t.Asset<Signal>("tutorial");
    gate.onOtherLevel = &t.Asset<Signal>("other");
    // 0 and 2 are in the list, 3 and 9 are not, and 1 is again. Ending on a listed level shows
    // that each load is decided afresh and that other levels in between do not switch the tutorial
    // off for good.
    for (int level : {0, 2, 3, 9, 1}) {
        t.Asset<SharedInt>("currentLevel").SetValue(level);
        gate.OnLevelLoaded();
    }
    EXPECT_EQ(heard,
              "TToo"
              "T");
}
