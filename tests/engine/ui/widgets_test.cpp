/*
 * Drives the widgets directly from code, with no scene data and no pointer events. State set
 * through fields and methods is checked on the widget itself and on what it passes on: signals
 * raised by buttons, and the shared float written by a slider. Out-of-range input is treated in
 * two ways: fill amounts and slider values are brought into range, while sizes and scales throw.
 */
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the raises of named signals in order.
struct Raises {
    std::vector<std::string> seen;
    // The listener keeps the name pointer and this object's address, so the name must outlive the
    // signal, as a string literal does, and the recorder must not be moved or copied once a signal
    // is made.
    Signal& Make(const char* name) {
        auto& s = signals.emplace_back(std::make_unique<Signal>());
        s->name = name;
        s->AddListener([this, name] { seen.push_back(name); });
        return *s;
    }
    // Held through pointers so that a signal keeps its address when the vector grows; widgets
    // store that address.
    std::vector<std::unique_ptr<Signal>> signals;
};

}  // namespace

TEST(Image, FillAmountStaysWithinZeroToOne) {
    testing_support::TestWorld t;
    Image& image = t.world.CreateObject("Bar").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount, 1.f);
    const float cases[][2] = {{0.25f, 0.25f}, {-1.f, 0.f}, {1.5f, 1.f}, {0.f, 0.f}};
    for (auto [in, out] : cases) {
        image.fillAmount = in;
        EXPECT_EQ(image.fillAmount, out) << in;
    }
}

TEST(Image, FillAmountAnimatesThroughAFloatTween) {
    testing_support::TestWorld t;
    t.world.AddSystem<TweenSystem>();
    Image& image = t.world.CreateObject("Bar").AddComponent<Image>();
    image.fillAmount = 0.f;
    // This form reads its start value through the getter instead of being given one, so it begins
    // at the 0 set above.
    Tweens::Float(
        image, [&] { return float(image.fillAmount); }, [&](float v) { image.fillAmount = v; },
        0.5f, 0.3f);
    // 0.3 seconds is 18 frames: after 17 the bar is still short of 0.5, and the last one lands on
    // it exactly.
    t.Step(17);
    EXPECT_LT(image.fillAmount, 0.5f);
    t.Step();
    EXPECT_EQ(image.fillAmount, 0.5f);
}

TEST(UiLimits, SizesAndScalesSetFromCodeMustBePositive) {
    testing_support::TestWorld t;
    Object& o = t.world.CreateObject("Canvas");
    Canvas& canvas = o.AddComponent<Canvas>();
    Text& text = o.AddComponent<Text>();
    // The assignment itself throws, and the old value has to survive it, as the check of the
    // default 1 below shows.
    EXPECT_THROW(canvas.scaleFactor = 0.f, std::out_of_range);
    EXPECT_THROW(canvas.referenceResolution = vec2(1080.f, -1.f), std::out_of_range);
    EXPECT_THROW(text.fontSize = 0, std::out_of_range);
    EXPECT_EQ(canvas.scaleFactor, 1.f);
    text.fontSize = 48;
    EXPECT_EQ(text.fontSize, 48);
}

TEST(Button, ClicksOnlyWhileInteractableEnabledAndActive) {
    testing_support::TestWorld t;
    Raises r;
    Button& b = t.world.CreateObject("Play").AddComponent<Button>();
    b.Click();  // no signal wired: nothing to raise
    b.onClick = &r.Make("clicked");
    struct Case {
        bool interactable, enabled, active, clicks;
    };
    // Each row after the first switches off one condition, so every condition is shown to block
    // the click by itself.
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false}};
    for (const Case& c : cases) {
        // Cleared for each row, so that the size below counts this row's click only.
        r.seen.clear();
        b.interactable = c.interactable;
        b.SetEnabled(c.enabled);
        b.object().SetActive(c.active);
        b.Click();
        EXPECT_EQ(r.seen.size(), c.clicks ? 1u : 0u);
    }
}

TEST(Selectable, PressesStartOnlyWhenInteractableAndAlwaysEnd) {
    testing_support::TestWorld t;
    Raises r;
    Object& o = t.world.CreateObject("Pause");
    Image& image = o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    EXPECT_EQ(b.targetGraphic.Get(), &image);  // found on the same object
    b.onPointerDown = &r.Make("down");
    b.onPointerUp = &r.Make("up");

    b.PointerDown();
    b.PointerDown();  // already pressed
    EXPECT_TRUE(b.IsPressed());
    b.interactable = false;  // a press in progress still ends
    b.PointerUp();
    b.PointerUp();
    b.PointerDown();  // refused
    EXPECT_FALSE(b.IsPressed());
    // Five calls leave just two raises: the repeated press, the repeated release and the press
    // refused while not interactable are silent.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down", "up"}));

    b.interactable = true;
    b.PointerDown();
    // Disabling the button in the middle of a press ends it, with no PointerUp needed.
    b.SetEnabled(false);
    EXPECT_FALSE(b.IsPressed());
}

TEST(Slider, ValueStaysInRangeAndChangesReachTheSharedFloat) {
    testing_support::TestWorld t;
    Slider& s = t.world.CreateObject("Speed").AddComponent<Slider>();
    SharedFloat shared;
    int changes = 0;
    shared.AddChangeListener([&](float) { ++changes; });
    s.minValue = 2.f;
    s.maxValue = 10.f;
    s.onValueChanged = &shared;
    struct Case {
        float in;
        bool whole;
        float out;
    };
    // Values are clamped to 2 to 10 and, with whole set, rounded: 4.4 gives 4 and 9.6 gives 10.
    // Each result differs from the one before, so the five rows make exactly five changes.
    const Case cases[] = {{4.5f, false, 4.5f},
                          {20.f, false, 10.f},
                          {-3.f, false, 2.f},
                          {4.4f, true, 4.f},
                          {9.6f, true, 10.f}};
    for (const Case& c : cases) {
        s.wholeNumbers = c.whole;
        s.SetValue(c.in);
        EXPECT_EQ(s.Value(), c.out) << c.in;
        EXPECT_EQ(shared.Value(), c.out);
    }
    EXPECT_EQ(changes, 5);
    s.SetValue(10.f);  // no change, nothing written
    s.SetValueWithoutNotify(6.f);
    EXPECT_EQ(changes, 5);
    // The silent setter moved the slider to 6 but left the shared float at 10, so the two may
    // differ until the next ordinary change.
    EXPECT_EQ(shared.Value(), 10.f);
    // (6 - 2) / (10 - 2) = 0.5; the other way round, 0.25 gives 2 + 0.25 * 8 = 4.
    EXPECT_EQ(s.NormalizedValue(), 0.5f);
    s.SetNormalizedValue(0.25f);
    EXPECT_EQ(s.Value(), 4.f);
    EXPECT_EQ(shared.Value(), 4.f);

    // An empty range has no width to divide by, so the normalized value is defined as 0 there.
    s.maxValue = s.minValue;
    EXPECT_EQ(s.NormalizedValue(), 0.f);
}
