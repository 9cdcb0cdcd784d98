// A scene written as changes to another: replaced and removed objects, their bindings dropped,
// the variant's own bindings added, and bases that cannot be read or that loop refused.

#include "engine/data/scene_composition.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/canvas.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using nlohmann::json;

namespace {

// A throwaway assets folder on disk with a database opened on it. Members are built in declaration
// order, so dir must stay above db, whose constructor takes its path.
struct SceneFolder {
    testing_support::TempDir dir;
    engine::AssetDatabase db{dir.Path()};
    engine::Diagnostics diag;

    SceneFolder() { std::filesystem::create_directories(dir.Path() + "/scenes"); }
    void Write(const std::string& relative, const json& doc) {
        testing_support::WriteFile(dir.Path() + "/" + relative, doc.dump());
    }
    // Object names in scene order; an object without a name is listed by its instance, or as an
    // empty string if it has neither.
    std::vector<std::string> Names(const json& scene) {
        std::vector<std::string> names;
        for (const json& o : scene["objects"])
            names.push_back(o.value("name", o.value("instance", "")));
        return names;
    }
};

// One binding for each fate tested below: Flow is left alone, Input is replaced and Extra is
// removed. The last target reaches into a child of Extra, so dropping it takes more than comparing
// the text before the colon with the removed name.
const json kBase = {{"scene", "game"},
                    {"objects",
                     {{{"name", "Flow"}},
                      {{"name", "Input"}, {"tag", "Drag"}},
                      {{"name", "UI"}},
                      {{"name", "Extra"}}}},
                    {"bindings",
                     {{{"signal", "a"}, {"target", "Flow:X"}, {"handler", "H"}},
                      {{"signal", "b"}, {"target", "Input:Drag"}, {"handler", "H"}},
                      {{"signal", "c"}, {"target", "Extra/Child:Y"}, {"handler", "H"}}}}};

}  // namespace

TEST(SceneComposition, ReplacesInPlaceRemovesAndCarriesTheRightBindings) {
    SceneFolder f;
    f.Write("scenes/game.json", kBase);
    const json variant = {
        {"scene", "touch"},
        {"base", "scenes/game.json"},
        {"remove", {"Extra"}},
        {"objects", {{{"name", "Overlay"}}, {{"name", "Input"}, {"tag", "Touch"}}}},
        {"bindings", {{{"signal", "d"}, {"target", "Input:Touch"}, {"handler", "H"}}}}};
    auto composed = engine::ComposeScene(f.db, variant, "scenes/touch.json", f.diag);
    ASSERT_TRUE(composed) << f.diag.Format();
    // Input keeps slot 1, where the base had it, although the variant lists it after Overlay.
    // Overlay matches no base object, so it goes to the end.
    EXPECT_EQ(f.Names(*composed), (std::vector<std::string>{"Flow", "Input", "UI", "Overlay"}));
    EXPECT_EQ((*composed)["objects"][1]["tag"], "Touch");
    std::vector<std::string> signals;
    for (const json& b : (*composed)["bindings"]) signals.push_back(b["signal"]);
    // Only a survives from the base, since b pointed at the replaced Input and c into the removed
    // Extra. The variant's d is kept although it targets Input too, because it is meant for the
    // new one.
    EXPECT_EQ(signals, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ((*composed)["scene"], "touch");
    EXPECT_FALSE(composed->contains("base"));
}

TEST(SceneComposition, BrokenBasesAreReportedWithTheFile) {
    struct Case {
        json base;
        std::string expected;
    };
    for (const Case& c : {Case{"scenes/missing.json", "missing.json"},
                          Case{"../outside.json", "inside the assets folder"},
                          Case{"scenes/loop.json", "deep"}, Case{3, "expected the path"}}) {
        // Fresh diagnostics for each case, so a message left by an earlier one cannot satisfy the
        // search below.
        SceneFolder f;
        // This scene names itself as its base, so following the bases would never end without a
        // limit.
        f.Write("scenes/loop.json", {{"scene", "loop"}, {"base", "scenes/loop.json"}});
        const json variant = {{"scene", "v"}, {"base", c.base}};
        EXPECT_FALSE(engine::ComposeScene(f.db, variant, "scenes/v.json", f.diag)) << c.expected;
        EXPECT_NE(f.diag.Format().find(c.expected), std::string::npos) << f.diag.Format();
    }
}

TEST(SceneComposition, OverridesCanSwitchAComponentOffInAnInstance) {
    testing_support::TestWorld t;
    t.AddTemplate({{"template", "Runner"},
                   {"root",
                    {{"name", "Runner"},
                     {"children", {{{"name", "Body"}, {"components", {{{"type", "Canvas"}}}}}}}}}});
    auto roots =
        t.LoadScene({{"scene", "s"},
                     {"objects",
                      {{{"instance", "Runner"},
                        {"name", "Player"},
                        {"overrides", {{{"target", "Body:Canvas"}, {"enabled", false}}}}}}}});
    // Switching off must leave the component in place, so a Canvas that was dropped instead fails
    // the check for null.
    auto* canvas = roots[0]->Find("Body")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->enabled());
}
