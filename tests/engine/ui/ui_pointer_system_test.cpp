/*
 * Drives buttons and a slider with scripted pointer events and checks the clicks and values that
 * come out. Events are queued with the frame they belong to and take effect when the world is
 * stepped to that frame, so each test pushes first and steps afterwards. The screen is 1080 x 1920
 * and the elements sit in its centre, which is why most taps aim at (540, 960).
 */
#include "engine/ui/ui_pointer_system.h"

#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct UiFixture : ::testing::Test {
    void SetUp() override {
        t.services.screen.SetSize({1080, 1920});
        t.world.AddSystem<InputSystem>();
        t.world.AddSystem<UiPointerSystem>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
    }

    // The button is handed the signal's address, so the signal must stay alive for as long as taps
    // are stepped.
    Button& MakeButton(const char* name, Signal& clicked) {
        Object& o = t.world.CreateObject(name, &canvas);
        auto& rect = o.AddComponent<RectTransform>();
        rect.sizeDelta = vec2(400.f, 200.f);
        auto& b = o.AddComponent<Button>();
        b.onClick = &clicked;
        return b;
    }
    // Press and release fall on the next two frames, and the two steps play both, so the result
    // can be checked as soon as this returns.
    void Tap(vec2 down, vec2 up) {
        int f = t.world.time.frameCount + 1;
        t.services.input.Push({f, PointerEvent::Press, down});
        t.services.input.Push({f + 1, PointerEvent::Release, up});
        t.Step(2);
    }

    testing_support::TestWorld t;
    Object& canvas = t.world.CreateObject("Canvas");
};

}  // namespace

// Both buttons cover the same area; the one created later lies on top and takes the tap.
TEST_F(UiFixture, TapOnAButtonClicksTheTopmostOnly) {
    Signal under, over;
    int underClicks = 0, overClicks = 0;
    under.AddListener([&] { ++underClicks; });
    over.AddListener([&] { ++overClicks; });
    MakeButton("Under", under);
    MakeButton("Over", over);
    Tap({540, 960}, {545, 962});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(UiFixture, ReleaseOutsideOrOnAHiddenButtonDoesNotClick) {
    Signal clicked;
    int clicks = 0;
    clicked.AddListener([&] { ++clicks; });
    Button& button = MakeButton("Close", clicked);
    Tap({540, 960}, {10, 10});
    EXPECT_EQ(clicks, 0);
    button.object().SetActive(false);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 0);
    button.object().SetActive(true);
    // The same tap clicks once the button is active again, so the silence before came from hiding
    // it.
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DraggingASliderSetsItsValueFromTheFingerAndFillsItsBar) {
    Object& o = t.world.CreateObject("Speed", &canvas);
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = vec2(800.f, 100.f);  // centred: x from 140 to 940
    auto& fill = t.world.CreateObject("Fill", &o).AddComponent<Image>();
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = 2.f;
    slider.maxValue = 10.f;
    slider.fillImage = &fill;
    const int f = t.world.time.frameCount + 1;
    t.services.input.Push({f, PointerEvent::Press, {340.f, 960.f}});
    t.services.input.Push({f + 1, PointerEvent::Move, {740.f, 960.f}});
    t.Step();
    // Only the press has been played, although the move is already queued: (340 - 140) / 800 =
    // 0.25, and 2 + 0.25 * 8 = 4.
    EXPECT_FLOAT_EQ(slider.Value(), 4.f);
    t.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 8.f);
    // The fill is the fraction of the range, (8 - 2) / 8, not the value itself.
    EXPECT_FLOAT_EQ(float(fill.fillAmount), 0.75f);
    t.services.input.Push({f + 2, PointerEvent::Move, {2000.f, 960.f}});  // past the end: clamped
    t.Step();
    EXPECT_FLOAT_EQ(slider.Value(), 10.f);
}
