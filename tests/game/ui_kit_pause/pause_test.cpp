/*
 * Tests the pause menu together with the stored audio and vibration switches, in a scene wired by
 * signals as data. A click signal reaches the pause manager, which flips isOpen, swaps the
 * button's picture and raises the open or close signal; these in turn stop or restart game time
 * and show or hide the panel. Settings are read from the preferences while the scene loads and
 * written on closing the panel or clicking the vibration switch. A test must therefore prepare
 * preferences and assets between constructing PauseScene and calling Load.
 */
#include "game/ui_kit/pause_manger_behaviour.h"
#include "game/ui_kit/toggle_button_behaviour.h"

#include "engine/backend/game_systems.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/prefs/file_prefs.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;
using nlohmann::json;

namespace {

// Both switches start on, so an off value seen after a load can only have come from the store or
// from the test itself.
json Assets() {
    return {{"assets",
             {{{"type", "Signal"}, {"name", "onOpenPanel"}},
              {{"type", "Signal"}, {"name", "onClosePanel"}},
              {{"type", "Signal"}, {"name", "pauseClicked"}},
              {{"type", "Signal"}, {"name", "vibrationClicked"}},
              {{"type", "SharedBool"}, {"name", "isOpen"}},
              {{"type", "SharedBool"}, {"name", "audioON"}, {"fields", {{"value", true}}}},
              {{"type", "SharedBool"}, {"name", "vibrationON"}, {"fields", {{"value", true}}}},
              {{"type", "ConstBool"}, {"name", "hidePause"}, {"fields", {{"value", true}}}}}}};
}

// The pause button, a panel with the vibration switch, and the pause, wired as in the game.
json Scene() {
    // Builds a 200 by 200 rectangle at the given position. The two buttons sit 300 units apart, so
    // they do not overlap.
    auto rect = [](json at) {
        return json{{"type", "RectTransform"},
                    {"fields", {{"anchoredPosition", at}, {"sizeDelta", {200, 200}}}}};
    };
    // The bindings carry the whole flow: pauseClicked goes to the manager, and its open and close
    // signals go on to the time control and the panel. vibrationClicked has two handlers, and the
    // order of 10 puts Save after Toggle, so the new value is stored and not the old one. The
    // panel starts inactive, as it does before the first pause.
    return {{"scene", "test"},
            {"objects",
             {{{"name", "Pause"},
               {"components",
                {{{"type", "PauseMangerBehaviour"},
                  {"fields",
                   {{"onOpenPanel", "onOpenPanel"},
                    {"onClosePanel", "onClosePanel"},
                    {"isOpen", "isOpen"},
                    {"AudioStatus", "audioON"},
                    {"VibrationStatus", "vibrationON"},
                    {"isToHideOnEndScreen", "hidePause"},
                    {"spritePauseUp", "button_pause"},
                    {"spritePauseDown", "button_play"},
                    {"imageButtonPause", "UI/PauseButton:Image"}}}},
                 {{"type", "PauseBehaviour"}},
                 {{"type", "ToggleHideUI"}, {"fields", {{"images", {"UI/Panel"}}}}}}}},
              {{"name", "UI"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "PauseButton"},
                  {"components",
                   {rect({0, 300}),
                    {{"type", "Image"}, {"fields", {{"sprite", "button_pause"}}}},
                    {{"type", "Button"}, {"fields", {{"onClick", "pauseClicked"}}}},
                    {{"type", "BackButtonBehaviour"}}}}},
                 {{"name", "Panel"},
                  {"active", false},
                  {"children",
                   {{{"name", "Vibration"},
                     {"components",
                      {rect({0, 0}),
                       {{"type", "Image"}},
                       {{"type", "Button"}, {"fields", {{"onClick", "vibrationClicked"}}}},
                       {{"type", "ToggleButtonBehaviour"},
                        {"fields",
                         {{"onSprite", "toggle_on"},
                          {"offSprite", "toggle_off"},
                          {"pressedSprite", "toggle_pressed"},
                          {"toggleVariable", "vibrationON"}}}}}}}}}}}}}}},
            {"bindings",
             {{{"signal", "pauseClicked"},
               {"target", "Pause:PauseMangerBehaviour"},
               {"handler", "ClickedPauseButton"}},
              {{"signal", "onOpenPanel"},
               {"target", "Pause:PauseBehaviour"},
               {"handler", "SetPauseState"},
               {"arg", true}},
              {{"signal", "onClosePanel"},
               {"target", "Pause:PauseBehaviour"},
               {"handler", "SetPauseState"},
               {"arg", false}},
              {{"signal", "onClosePanel"},
               {"target", "Pause:PauseMangerBehaviour"},
               {"handler", "Save"}},
              {{"signal", "onOpenPanel"},
               {"target", "Pause:ToggleHideUI"},
               {"handler", "SetState"},
               {"arg", true}},
              {{"signal", "onClosePanel"},
               {"target", "Pause:ToggleHideUI"},
               {"handler", "SetState"},
               {"arg", false}},
              {{"signal", "vibrationClicked"},
               {"target", "UI/Panel/Vibration:ToggleButtonBehaviour"},
               {"handler", "Toggle"}},
              {{"signal", "vibrationClicked"},
               {"target", "Pause:PauseMangerBehaviour"},
               {"handler", "Save"},
               {"order", 10}}}}};
}

// The test world keeps its settings in memory unless told otherwise before Load.
class PauseScene {
  public:
    // Leaves the scene unloaded so that a test can first fill the preferences, replace their
    // backend or change an asset. The listeners capture this, so a PauseScene must stay where it
    // was built.
    PauseScene() {
        AddGameSystems(t.world);
        t.LoadAssets(Assets());
        for (const char* s : {"onOpenPanel", "onClosePanel"})
            t.Asset<Signal>(s).AddListener([this, s] { raised.push_back(s); });
    }

    // Must run before manager, pauseButton or vibration is used; they are null until then. The
    // vibration button is found even though its panel is inactive.
    void Load() {
        t.LoadScene(Scene());
        manager = t.world.Find("Pause")->GetComponent<game::PauseMangerBehaviour>();
        pauseButton = t.world.Find("UI/PauseButton")->GetComponent<Image>();
        vibration = t.world.Find("UI/Panel/Vibration")->GetComponent<Button>();
    }
    bool Switch(const char* name) { return t.Asset<SharedBool>(name).Value(); }
    // Raises the signal that a button would raise, without going through pointer input. The
    // handlers run before this returns, so a test can check the results without stepping a frame.
    void Click(const char* signal) { t.Asset<Signal>(signal).Raise(); }

    testing_support::TestWorld t;
    // Names of the open and close signals in the order they were raised.
    std::vector<std::string> raised;
    game::PauseMangerBehaviour* manager = nullptr;
    Image* pauseButton = nullptr;
    Button* vibration = nullptr;
};

}  // namespace

TEST(PauseSwitches, StoredValuesReadAsOnOnlyWhenOne) {
    // Only a stored 1 reads as on, and a missing value counts as on too. Other numbers, such as 2
    // or -1, read as off.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        PauseScene s;
        // With no stored value the keys are left unset, which is a different case from storing 0.
        if (stored) {
            s.t.world.prefs().SetInt("audioON", *stored);
            s.t.world.prefs().SetInt("vibrationON", *stored);
        }
        // The opposite start value shows that the store decides.
        s.t.Asset<SharedBool>("audioON").SetValue(!on);
        // Loading alone applies the stored values; no frame is needed.
        s.Load();
        // In a failure message 99 marks the case with nothing stored.
        EXPECT_EQ(s.Switch("audioON"), on) << stored.value_or(99);
        EXPECT_EQ(s.Switch("vibrationON"), on) << stored.value_or(99);
    }
}

TEST(PauseSwitches, ASwitchTurnedOffIsOffAfterARestart) {
    // Declared outside the inner block so that the folder outlives both runs.
    testing_support::TempDir saves;
    {
        // The block ends the first run completely before the second opens the same folder, so the
        // value can pass between them only through the saved files.
        PauseScene s;
        // The file store must be in place before Load, which reads the switches from it.
        s.t.Use(std::make_unique<FilePrefs>(saves.Path()));
        s.Load();
        s.t.Step();
        s.Click("pauseClicked");
        s.t.Step();  // the panel's switches draw themselves when first shown
        EXPECT_EQ(s.vibration->object().GetComponent<Image>()->sprite, "toggle_on");
        s.Click("vibrationClicked");
        EXPECT_FALSE(s.Switch("vibrationON"));
        // The picture follows the value, not the click.
        EXPECT_EQ(s.vibration->object().GetComponent<Image>()->sprite, "toggle_off");
        // Saved at the switch's click, before the panel closes.
        EXPECT_EQ(s.t.world.prefs().GetInt("vibrationON", -1), 0);
        // Save writes both switches, including the untouched one; the fallback of -1 would show if
        // the key were missing.
        EXPECT_EQ(s.t.world.prefs().GetInt("audioON", -1), 1);
    }
    PauseScene again;
    again.t.Use(std::make_unique<FilePrefs>(saves.Path()));
    again.Load();
    again.t.Step();
    // The asset starts as true, so false proves that the file was read.
    EXPECT_FALSE(again.Switch("vibrationON"));
    EXPECT_TRUE(again.Switch("audioON"));
    again.Click("pauseClicked");
    again.t.Step();
    EXPECT_EQ(again.vibration->object().GetComponent<Image>()->sprite, "toggle_off");
}

// No frame is stepped here: flag, picture and signals all change within the click. The picture
// shows what the next click will do, play while paused and pause while running.
TEST(PauseMenu, ThePauseButtonOpensThenClosesAndSwapsItsPicture) {
    PauseScene s;
    s.Load();
    s.Click("pauseClicked");
    EXPECT_TRUE(s.Switch("isOpen"));
    EXPECT_EQ(s.pauseButton->sprite, "button_play");
    EXPECT_EQ(s.manager->GetPauseButtonSprite(), "button_play");
    s.Click("pauseClicked");
    EXPECT_FALSE(s.Switch("isOpen"));
    EXPECT_EQ(s.pauseButton->sprite, "button_pause");
    EXPECT_EQ(s.raised, (std::vector<std::string>{"onOpenPanel", "onClosePanel"}));
}

TEST(PauseMenu, ThePauseStopsGameTimeButNotRealTime) {
    PauseScene s;
    s.Load();
    s.t.Step();
    s.Click("pauseClicked");
    // Taken after the click, so the 60 frames that follow are all paused ones.
    const double game = s.t.world.time.time, real = s.t.world.time.unscaledTime;
    // Sixty frames are one second of real time. Game time gains exactly zero in each, so it can be
    // compared without a tolerance.
    s.t.Step(60);
    EXPECT_EQ(s.t.world.time.time, game);
    EXPECT_NEAR(s.t.world.time.unscaledTime - real, 1.0, 1e-6);
    EXPECT_EQ(s.t.world.time.deltaTime, 0.f);
    s.Click("pauseClicked");
    s.t.Step(60);
    EXPECT_NEAR(s.t.world.time.time - game, 1.0, 1e-6);

    // Unpausing sets exactly 1, whatever the scale was before.
    s.t.world.time.timeScale = 0.5f;
    // The first click pauses from a scale of 0.5, the second resumes; a pause that restored the
    // earlier scale would give 0.5 here.
    s.Click("pauseClicked");
    s.Click("pauseClicked");
    EXPECT_EQ(s.t.world.time.timeScale, 1.f);
}

TEST(PauseMenu, TheBackActionClicksThePauseButtonUnlessItIsHidden) {
    PauseScene s;
    s.Load();
    s.t.Step();
    s.t.services.input.PushBack();
    s.t.Step();
    // The back press arrives through the input service and takes effect in the next frame, unlike
    // Click, which acts at once.
    EXPECT_TRUE(s.Switch("isOpen"));
    s.t.services.input.PushBack();
    s.t.services.input.PushBack();  // two presses before one frame count once
    s.t.Step();
    EXPECT_FALSE(s.Switch("isOpen"));
    // Another frame without input shows that the second press was dropped and not kept for later,
    // which would have opened the panel again.
    s.t.Step();
    EXPECT_FALSE(s.Switch("isOpen"));

    // The back handler sits on the pause button's own object, so hiding that object also stops the
    // back action and isOpen stays false.
    s.manager->HideOnEndScreen();
    EXPECT_FALSE(s.pauseButton->object().ActiveSelf());
    s.t.services.input.PushBack();
    s.t.Step();
    EXPECT_FALSE(s.Switch("isOpen"));
}

// With the setting off, HideOnEndScreen leaves the button active. The test above covers the
// setting on, which is the value in Assets.
TEST(PauseMenu, HidingAtTheEndFollowsItsSetting) {
    PauseScene s;
    s.t.Asset<ConstBool>("hidePause").value = false;
    s.Load();
    s.manager->HideOnEndScreen();
    EXPECT_TRUE(s.pauseButton->object().ActiveSelf());
}

TEST(ToggleButton, ThePressedPictureIsSetUpOnlyWhenGiven) {
    PauseScene s;
    s.Load();
    s.Click("pauseClicked");
    // The toggle sets its button up in the first frame after the panel is shown, so the click
    // alone is not enough.
    s.t.Step();
    EXPECT_EQ(s.vibration->transition, Transition::SpriteSwap);
    EXPECT_EQ(s.vibration->spriteState.pressedSprite, "toggle_pressed");

    // A toggle with no pressed picture and no variable: the button must keep its colour tint and
    // the sprite state it already had.
    Object& plain = s.t.world.CreateObject("Plain");
    auto& image = plain.AddComponent<Image>();
    auto& button = plain.AddComponent<Button>();
    button.spriteState.highlightedSprite = "kept";
    auto& toggle = plain.AddComponent<game::ToggleButtonBehaviour>();
    toggle.onSprite = "on";
    s.t.Step();
    EXPECT_EQ(button.transition, Transition::ColorTint);
    EXPECT_EQ(button.spriteState.highlightedSprite, "kept");
    // Without a variable the picture and the toggle leave everything as it is.
    EXPECT_EQ(image.sprite, "");
    // Both calls must also be harmless without a variable, even though an on picture is set.
    toggle.Toggle();
    toggle.UpdateSprite();
    EXPECT_EQ(image.sprite, "");
}
