/*
 * Hides and shows a list of objects through ToggleHideUI. The component's own object must stay
 * active to receive the next click, so it is made transparent, while other entries are switched
 * off with everything below them.
 */
#include "game/ui_kit/toggle_hide_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ToggleHideUI, HidingSwitchesPanelsOffAndLeavesTheToggleClickable) {
    testing_support::TestWorld t;
    Object& toggle = t.world.CreateObject("Toggle");
    auto& image = toggle.AddComponent<Image>();
    auto& label = t.world.CreateObject("Caption", &toggle).AddComponent<Text>();
    Object& panel = t.world.CreateObject("Panel");
    Object& inner = t.world.CreateObject("Inner", &panel);
    Object& switchedOff = t.world.CreateObject("Off", &inner);
    // Switched off beforehand to show that showing the panel does not bring back earlier states.
    switchedOff.SetActive(false);

    auto& hide = toggle.AddComponent<game::ToggleHideUI>();
    hide.images = {Ref<Object>(&toggle), Ref<Object>(&panel)};
    hide.SetState(false);
    EXPECT_TRUE(toggle.ActiveSelf());
    EXPECT_EQ(image.color, vec4(0.f));
    EXPECT_EQ(label.color, vec4(0.f));
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(inner.ActiveSelf());

    hide.Toggle();
    EXPECT_TRUE(hide.state);
    // Showing sets fixed colours, opaque white for the picture and opaque black for the caption.
    EXPECT_EQ(image.color, vec4(1.f));
    EXPECT_EQ(label.color, vec4(0, 0, 0, 1));
    // Every object below a shown entry is switched on, also one switched off by other means.
    EXPECT_TRUE(switchedOff.ActiveInHierarchy());
}

TEST(ToggleHideUI, OwnEntryWithoutAnImageFailsThatCallOnly) {
    testing_support::TestWorld t;
    Object& toggle = t.world.CreateObject("Toggle");
    auto& hide = toggle.AddComponent<game::ToggleHideUI>();
    // The toggle lists itself but has no Image to make transparent.
    hide.images = {Ref<Object>(&toggle)};
    EXPECT_THROW(hide.SetState(false), MissingReferenceError);
}
