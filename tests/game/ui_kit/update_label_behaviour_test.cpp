// The level label: prefix, one space and the number of the level being played.

#include "game/ui_kit/update_label_behaviour.h"

#include "engine/ui/text.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Builds a world in which two signals drive the label's handlers through scene bindings, so a test
// covers the wiring as well as the text. The label's text starts as "-", which lets a test tell a
// label that was never written from one that was cleared to an empty string.
struct LabelScene {
    // unwired: fields left out of the scene data.
    explicit LabelScene(json fields, bool hideAtLevelEnd = true,
                        const std::vector<std::string>& unwired = {}) {
        // The assets are loaded first because the scene's fields and bindings refer to them by
        // name.
        t.LoadAssets({{"assets",
                       {{{"type", "SharedInt"}, {"name", "levelsPlayed"}},
                        {{"type", "ConstBool"},
                         {"name", "hideAtLevelEnd"},
                         {"fields", {{"value", hideAtLevelEnd}}}},
                        {{"type", "Signal"}, {"name", "OnGameplayStart"}},
                        {{"type", "Signal"}, {"name", "OnLevelWin"}}}}});
        // The merge overwrites equal keys, so a caller can add fields such as prependLabel but
        // cannot replace these three wires.
        fields.update({{"label", "LevelLabel/Text:Text"},
                       {"isToHideAtLevelEnd", "hideAtLevelEnd"},
                       {"levelPlaying", "levelsPlayed"}});
        // Erasing has to follow the merge, which would otherwise put the field back. A name that
        // is not present is ignored.
        for (const std::string& field : unwired) fields.erase(field);
        t.LoadScene({{"scene", "ui"},
                     {"objects",
                      {{{"name", "LevelLabel"},
                        {"components", {{{"type", "UpdateLabelBehaviour"}, {"fields", fields}}}},
                        {"children",
                         {{{"name", "Text"},
                           {"components", {{{"type", "Text"}, {"fields", {{"text", "-"}}}}}}}}}}}},
                     {"bindings",
                      {{{"signal", "OnGameplayStart"},
                        {"target", "LevelLabel:UpdateLabelBehaviour"},
                        {"handler", "ShowLabel"}},
                       {{"signal", "OnLevelWin"},
                        {"target", "LevelLabel:UpdateLabelBehaviour"},
                        {"handler", "HideLabel"}}}}});
    }

    // The number is stored before the signal goes out, because the handler reads it while the
    // signal is raised. In the other order the label would show the previous number.
    void StartLevel(int number) {
        t.Asset<engine::SharedInt>("levelsPlayed").SetValue(number);
        t.Asset<engine::Signal>("OnGameplayStart").Raise();
    }
    void EndLevel() { t.Asset<engine::Signal>("OnLevelWin").Raise(); }
    const std::string& Shown() {
        return t.world.Find("LevelLabel/Text")->GetComponent<engine::Text>()->text;
    }

    testing_support::TestWorld t;
};

// One case: the extra scene fields, the level number and the exact text expected for them.
struct Label {
    json fields;
    int number;
    const char* shown;
};

class LabelText : public testing::TestWithParam<Label> {};

}  // namespace

TEST_P(LabelText, PrefixSpaceAndNumber) {
    const Label l = GetParam();
    LabelScene s(l.fields);
    s.StartLevel(l.number);
    EXPECT_EQ(s.Shown(), l.shown);
}

// Without prependLabel the prefix is "level". An empty prefix still gets its space, so 12 becomes
// " 12", and zero and negative numbers are written as they are.
INSTANTIATE_TEST_SUITE_P(Numbers, LabelText,
                         testing::Values(Label{json::object(), 7, "level 7"},
                                         Label{json::object(), 12, "level 12"},
                                         Label{{{"prependLabel", ""}}, 12, " 12"},
                                         Label{{{"prependLabel", "LEVEL"}}, 0, "LEVEL 0"},
                                         Label{{{"prependLabel", "Level"}}, -3, "Level -3"}));

// The label does not follow the shared number. Setting it to 5 leaves "level 4" in place until the
// start signal runs the handler again.
TEST(UpdateLabelBehaviour, KeepsTheNumberItWroteUntilShownAgain) {
    LabelScene s(json::object());
    s.StartLevel(4);
    s.t.Asset<engine::SharedInt>("levelsPlayed").SetValue(5);
    EXPECT_EQ(s.Shown(), "level 4");
    s.t.Asset<engine::Signal>("OnGameplayStart").Raise();
    EXPECT_EQ(s.Shown(), "level 5");
}

// Hiding means emptying the string, not switching the object off: the Text object stays active
// with either setting.
TEST(UpdateLabelBehaviour, HidingClearsTheTextOnlyWhenAskedTo) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        LabelScene s(json::object(), hide);
        s.StartLevel(3);
        s.EndLevel();
        EXPECT_EQ(s.Shown(), hide ? "" : "level 3");
        EXPECT_TRUE(s.t.world.Find("LevelLabel/Text")->ActiveSelf());
    }
}

// A missing number does not stop the handler: it writes an error text in place of the level. The
// single log entry must name both the field and the object, so that the bad wire can be found in
// the scene.
TEST(UpdateLabelBehaviour, UnwiredLevelNumberIsLoggedAndShownAsAnError) {
    LabelScene s(json::object(), true, {"levelPlaying"});
    s.StartLevel(3);
    EXPECT_EQ(s.Shown(), "Error:nullRef");
    EXPECT_EQ(s.t.log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error, "levelPlaying"));
    EXPECT_TRUE(s.t.log.Contains(engine::LogLevel::Error, "LevelLabel"));
}

// Here the handler itself fails, and the log names the handler and its object. The text keeps
// whatever it held before the call.
TEST(UpdateLabelBehaviour, UnwiredLabelOrHideSwitchFailsTheHandlerAndWritesNothing) {
    LabelScene noLabel(json::object(), true, {"label"});
    noLabel.StartLevel(3);
    EXPECT_EQ(noLabel.Shown(), "-");
    EXPECT_TRUE(noLabel.t.log.Contains(engine::LogLevel::Error, "ShowLabel on LevelLabel"));

    // ShowLabel does not need the hide switch, so the level text appears as usual. The missing
    // wire shows up at the end of the level, when HideLabel runs and leaves "level 3" standing.
    LabelScene noSwitch(json::object(), true, {"isToHideAtLevelEnd"});
    noSwitch.StartLevel(3);
    noSwitch.EndLevel();
    EXPECT_EQ(noSwitch.Shown(), "level 3");
    EXPECT_TRUE(noSwitch.t.log.Contains(engine::LogLevel::Error, "HideLabel on LevelLabel"));
}
