// Values a runner's ladder starts from must lie inside their range; the check names the component,
// the value and, for a shared rung index, the asset every copy starts from.

#include "engine/data/scene_loader.h"
#include "tests/support/test_world.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

// One row: the values written into the Rival template and the text the check must give. The text
// is matched as a substring right after the path, so a row may hold just the start of a message,
// as RungJustPastTheTop does.
struct Range {
    const char* name;
    int rung;  // the value of the shared rung index
    int health;
    int virus;
    const char* expected;  // "" for no problem
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the bytes of the struct.
void PrintTo(const Range& r, std::ostream* os) {
    *os << r.name;
}

class RunnerRange : public testing::TestWithParam<Range> {};

}  // namespace

TEST_P(RunnerRange, IsCheckedBeforeAnythingRuns) {
    const Range& r = GetParam();
    testing_support::TestWorld t;
    // The rung comes from a shared asset while the counts are fields of the component, so only the
    // rung messages name an asset.
    t.LoadAssets({{"assets",
                   {{{"type", "SharedInt"}, {"name", "rivalRung"}, {"fields", {{"value", r.rung}}}},
                    {{"type", "SharedFloat"}, {"name", "speed"}}}}});
    // Doubled braces are literal braces to fmt; the two single pairs take health, then virus. The
    // ladder has two entries, so rungs 0 and 1 are inside.
    t.AddTemplate(json::parse(fmt::format(R"({{"template": "Rival", "root": {{"components": [
        {{"type": "EnemyManager", "fields": {{"currentLevel": "rivalRung",
          "collectedHealthCount": {}, "collectedVirusCount": {},
          "playerLevels": [{{"speedMultiplier": "speed"}}, {{"speedMultiplier": "speed"}}]}}}}]}}}})",
                                          r.health, r.virus)));
    engine::Diagnostics diag;
    engine::CheckAllData(t.assets, diag);
    if (*r.expected)
        EXPECT_NE(diag.Format().find(std::string("test-template-Rival.json#/root: ") + r.expected),
                  std::string::npos)
            << diag.Format();
    else
        EXPECT_FALSE(diag.HasErrors()) << diag.Format();
}

// The failing rows sit at the edges: rung 2 is the first past a ladder of 2, health 5 the first
// past 4. The extremes of int catch a comparison that wraps, since 2147483647 + 1 does not fit.
INSTANTIATE_TEST_SUITE_P(
    Values, RunnerRange,
    testing::Values(
        Range{"AllInside", 1, 4, 2, ""},
        Range{"RungAtTheTopOfInt", 2147483647, 0, 0,
              "EnemyManager starts on rung 2147483647 (from 'rivalRung'), outside its ladder of 2 "
              "rungs (0 to 1)"},
        Range{"RungBelowZero", -1, 0, 0,
              "EnemyManager starts on rung -1 (from 'rivalRung'), outside its ladder of 2 rungs"},
        Range{"RungJustPastTheTop", 2, 0, 0, "EnemyManager starts on rung 2"},
        Range{"HealthCountAtAStep", 0, 5, 0,
              "EnemyManager.collectedHealthCount is 5; it counts pickups from 0 to 4"},
        Range{"VirusCountBelowZero", 0, 0, -2147483648,
              "EnemyManager.collectedVirusCount is -2147483648; it counts pickups from 0 to 2"}),
    [](const auto& info) { return std::string(info.param.name); });
