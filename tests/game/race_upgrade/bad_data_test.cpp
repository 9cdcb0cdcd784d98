// Broken ladders and wiring: reported at load with file and pointer where the data shows it,
// otherwise the failing handler names the object and the component and the game goes on.

#include "tests/game/race_upgrade/ladder_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using ladder_test::LadderScene;
using nlohmann::json;

namespace {

// Object 0 is the player in the ladder scene. The reference points into the given JSON, so what a
// patch writes through it changes the scene that gets loaded.
json& PlayerComponents(json& scene) {
    return scene["objects"][0]["components"];
}
// Component 2 is the PlayerManager, so this depends on the component order in the ladder scene.
// The non-const [] of the JSON library adds a missing key instead of failing.
json& PlayerLadder(json& scene) {
    return PlayerComponents(scene)[2]["fields"]["playerLevels"];
}

struct LoadProblem {
    const char* name;
    std::function<void(json&)> patch;
    const char* report;
};

// GoogleTest finds this through the argument's namespace and prints the case name for a parameter
// instead of its raw bytes.
void PrintTo(const LoadProblem& p, std::ostream* os) {
    *os << p.name;
}

class LadderAtLoad : public testing::TestWithParam<LoadProblem> {};

}  // namespace

// The patched scene is loaded with problems expected, and no level load follows: the report has to
// come from the loading of the data alone. The text is searched as a part, so other diagnostics
// may stand beside it.
TEST_P(LadderAtLoad, IsReportedWithFileAndPointer) {
    const LoadProblem& p = GetParam();
    LadderScene scene(p.patch, true);
    EXPECT_NE(scene.t.diag.Format().find(p.report), std::string::npos) << scene.t.diag.Format();
}

INSTANTIATE_TEST_SUITE_P(
    Data, LadderAtLoad,
    testing::Values(
        LoadProblem{"PlayerWithoutRungs", [](json& s) { PlayerLadder(s) = json::array(); },
                    "test-scene.json#/objects/0/components/2/fields/playerLevels: a ladder needs "
                    "at least one rung"},
        LoadProblem{"RivalWithoutRungs",
                    [](json& s) {
                        // The rivals' ladder lives in their template, so it is emptied through an
                        // override on one instance. The expected pointer therefore names the
                        // override and not the template.
                        s["objects"][1]["overrides"] = json::parse(
                            R"([{"target": ":EnemyManager", "fields": {"playerLevels": []}}])");
                    },
                    "test-scene.json#/objects/1/overrides/0/fields/playerLevels: a ladder needs "
                    "at least one rung"},
        LoadProblem{"EmptyProp", [](json& s) { PlayerLadder(s)[1]["playerHang"][0] = nullptr; },
                    "test-scene.json#/objects/0/components/2/fields/playerLevels/1/playerHang/0: "
                    "a prop must name an object"}));

namespace {

// Unlike a load problem, this patch leaves a scene that loads without diagnostics; `error` is part
// of the text logged once the level starts.
struct RunProblem {
    const char* name;
    std::function<void(json&)> patch;
    const char* error;
};

void PrintTo(const RunProblem& p, std::ostream* os) {
    *os << p.name;
}

class WiringAtLevelLoad : public testing::TestWithParam<RunProblem> {};

// Erasing moves the later components down by one. With AnimationManager gone, PlayerManager sits
// at index 1, so the helpers that count on index 2 must be used before this one.
void EraseComponent(json& scene, const std::string& type) {
    auto& components = PlayerComponents(scene);
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]["type"] == type) components.erase(i);
}

}  // namespace

// The same level-load signal reaches the player and the rivals. The player's handler fails before
// a current rung is set, and it logs exactly one error, while the first rival still announces its
// level once.
TEST_P(WiringAtLevelLoad, FailsThePlayersLoadAndLeavesTheRestRunning) {
    const RunProblem& p = GetParam();
    LadderScene scene(p.patch);
    int rivalAnnouncements = 0;
    scene.LevelChanged("Rival1").AddListener([&] { ++rivalAnnouncements; });
    scene.LoadLevel();
    EXPECT_TRUE(
        scene.t.log.Contains(engine::LogLevel::Error, "PlayerManager.OnLevelLoaded on Player"))
        << scene.t.log.Lines().front().text;
    EXPECT_TRUE(scene.t.log.Contains(p.error)) << scene.t.log.Lines().back().text;
    EXPECT_EQ(scene.t.log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(scene.CurrentRung("Player"), nullptr);
    EXPECT_EQ(rivalAnnouncements, 1);
}

// NoLadder removes the field altogether, which passes the load, whereas an empty array is already
// reported there.
INSTANTIATE_TEST_SUITE_P(
    Wiring, WiringAtLevelLoad,
    testing::Values(
        RunProblem{"NoLadder",
                   [](json& s) { PlayerComponents(s)[2]["fields"].erase("playerLevels"); },
                   "rung 0 is outside the ladder of 0 rungs"},
        RunProblem{"NoUpgradeManager",
                   [](json& s) {
                       // Binding 2 targets the erased component. It goes too, or the scene would
                       // hold a binding to something absent and fail at load instead of at run
                       // time.
                       EraseComponent(s, "PlayerUpgradeManager");
                       s["bindings"].erase(2);
                   },
                   "'Player' has no PlayerUpgradeManager"},
        RunProblem{"NoAnimationManager",
                   [](json& s) {
                       // Binding 3 is the one to the AnimationManager, removed for the same
                       // reason.
                       EraseComponent(s, "AnimationManager");
                       s["bindings"].erase(3);
                   },
                   "'Player' has no AnimationManager"},
        RunProblem{"NoLevelData",
                   [](json& s) { PlayerComponents(s)[2]["fields"].erase("currentLevelData"); },
                   "missing reference to LevelData"}));

// The fifth pickup is due to raise the rung, but there is no signal to announce it with. The rung
// stays 0 and no prop shows, so a failed step leaves nothing half done. Clearing the log first
// keeps errors of the level load out of the count.
TEST(BadData, AStepWithoutItsAnnouncementChangesNothing) {
    LadderScene scene([](json& s) { PlayerComponents(s)[2]["fields"].erase("onLevelChanged"); });
    scene.LoadLevel();
    scene.t.log.Clear();
    scene.Collect("Player", "HHHHH");
    EXPECT_TRUE(
        scene.t.log.Contains(engine::LogLevel::Error, "PlayerManager.CollectedHealth on Player"));
    EXPECT_EQ(scene.Rung("Player"), 0);
    EXPECT_EQ(scene.Props("Player"), std::vector<std::string>{});
    // The count goes on: the next five try again.
    scene.Collect("Player", "HHHHH");
    // Ten pickups give two errors, one for each five; the pickups in between log nothing.
    EXPECT_EQ(scene.t.log.Count(engine::LogLevel::Error), 2);
}
