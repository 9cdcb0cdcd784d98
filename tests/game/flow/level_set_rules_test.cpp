// The rules --check holds the level set to: each level a race of its own, longer than the one
// before, the tutorial levels first.

#include "engine/data/scene_loader.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The defaults make a level that passes by itself, with the fewest rivals and pickups allowed: 3
// rivals and 30 + 10 = 40 pickups. A case only has to spell out the fields up to the one it
// breaks. Levels after the first still need a greater length.
struct LevelShape {
    float length = 100.f;
    int rivals = 3;
    int health = 30;
    int virus = 10;
};

json Tagged(const std::string& name, const std::string& tag) {
    return {{"name", name}, {"tag", tag}};
}

// Builds a level template with a straight track along z, its four points evenly spaced from 0 to
// the given length. The length the check measures is a little below that, 118.1 for 120, so
// expected messages must quote the measured number.
json Level(const std::string& name, const LevelShape& shape) {
    const float l = shape.length;
    json track = {{"_points", {{0, 0, 0}, {0, 0, l / 3}, {0, 0, 2 * l / 3}, {0, 0, l}}},
                  {"_segmentStatus", {true}}};
    json children =
        json::array({{{"name", "Track"},
                      {"tag", "Track"},
                      {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", track}}}}}}},
                     {{"name", "EndTrack"},
                      {"tag", "EndTrack"},
                      {"children", {Tagged("C", "EndTrackCenter")}}}});
    for (int i = 0; i < shape.rivals; ++i) children.push_back(Tagged("R", "Enemy"));
    // Tags alone: the pickups' own rules are not what is checked here.
    for (int i = 0; i < shape.health; ++i) children.push_back(Tagged("H", "Health"));
    for (int i = 0; i < shape.virus; ++i) children.push_back(Tagged("V", "Virus"));
    return {{"template", name}, {"root", {{"name", name}, {"children", children}}}};
}

// Problems --check reports for a level set of these levels, tutorial list and all.
std::string Check(const std::vector<LevelShape>& shapes, const std::vector<int>& tutorial) {
    // Each call gets a world of its own, so no templates or assets of one case reach the next.
    testing_support::TestWorld t;
    json items = json::array();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Levels are named L1, L2 and so on by position, and the set's items refer to them by that
        // name. Messages that mention a neighbouring level use it too.
        std::string name = "L" + std::to_string(i + 1);
        t.AddTemplate(Level(name, shapes[i]));
        items.push_back({{"template", name}});
    }
    // The front's template ties the level set to its tutorial list by asset name. The rules that
    // compare the two, such as the tutorial coming first, need this link.
    t.AddTemplate(
        {{"template", "Front"},
         {"root",
          {{"name", "Front"},
           {"components",
            {{{"type", "LevelManagerDebugger"},
              {"fields", {{"levelSet", "levelSet"}, {"skippableLevelsIndex", "tutorial"}}}}}}}}});
    t.LoadAssets(
        {{"assets",
          {{{"type", "ObjectList"}, {"name", "levelSet"}, {"fields", {{"items", items}}}},
           {{"type", "IntList"}, {"name", "tutorial"}, {"fields", {{"items", tutorial}}}}}}});
    engine::Diagnostics diag;
    engine::CheckAllData(t.assets, diag);
    std::string report;
    // The pickups here are bare tagged objects, so complaints about what a pickup needs are
    // expected and dropped. An empty report means that no other problem was found.
    for (const auto& line : diag.Problems())
        if (line.message.find("pickup needs") == std::string::npos) report += line.message + "\n";
    return report;
}

TEST(LevelSetRules, ASetOfGrowingRacesWithTheTutorialFirstPasses) {
    // Any number of levels: the set is data.
    std::vector<LevelShape> levels;
    // Lengths run from 100 to 200 in steps of 10 and rivals go 3, 4, 5 in turn, so the whole
    // allowed range of rivals is covered. Each level has 40 pickups, the lower limit.
    for (int i = 0; i < 11; ++i) levels.push_back({100.f + 10.f * float(i), 3 + i % 3, 30, 10});
    EXPECT_EQ(Check(levels, {0, 1, 2}), "");
}

TEST(LevelSetRules, EachProblemIsNamed) {
    // The expected text is only part of the report, so a case may cause further problems without
    // failing.
    struct Case {
        const char* name;
        std::vector<LevelShape> levels;
        std::vector<int> tutorial;
        const char* expected;
    };
    const LevelShape ok;
    // The counts sit just outside the limits: 2 and 6 rivals, 20 + 19 = 39 and 100 + 51 = 151
    // pickups. The case without virus has 40 health, so its total is allowed and only the missing
    // virus is wrong. Two tracks of equal length fail too, because each must be strictly longer
    // than the last.
    const Case cases[] = {
        {"two rivals",
         {{100.f, 2, 30, 10}, {110.f}},
         {0},
         "a level of the level set races 3 to 5 rivals (tagged \"Enemy\"), this one 2"},
        {"six rivals",
         {{100.f}, {110.f, 6, 30, 10}},
         {0},
         "a level of the level set races 3 to 5 rivals (tagged \"Enemy\"), this one 6"},
        {"too few pickups",
         {{100.f, 3, 20, 19}, {110.f}},
         {0},
         "holds 40 to 150 pickups, this one 39 (20 \"Health\", 19 \"Virus\")"},
        {"too many pickups",
         {{100.f}, {110.f, 3, 100, 51}},
         {0},
         "holds 40 to 150 pickups, this one 151 (100 \"Health\", 51 \"Virus\")"},
        {"no virus",
         {{100.f, 3, 40, 0}, {110.f}},
         {0},
         "a level of the level set holds at least one \"Virus\" pickup"},
        {"shorter than the one before",
         {{100.f}, {120.f}, {110.f}},
         {0},
         "level 3 of the level set must be longer than the one before it: its track is 108.3 "
         "units, L2's 118.1"},
        {"as long as the one before",
         {{100.f}, {100.f}},
         {0},
         "level 2 of the level set must be longer"},
        {"tutorial not first",
         {ok, {110.f}, {120.f}},
         {1, 2},
         "the tutorial levels 'tutorial' must be the first levels of the set in order (0, 1, "
         "...): item 0 is 1"},
        {"tutorial out of order", {ok, {110.f}, {120.f}}, {1, 0}, "item 0 is 1"},
        {"only tutorial",
         {ok, {110.f}},
         {0, 1},
         "the tutorial levels 'tutorial' (2) must leave levels of 'levelSet' (2) to play once "
         "the tutorial is over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string report = Check(c.levels, c.tutorial);
        // On a mismatch the whole report is printed, which shows what the check said instead.
        EXPECT_NE(report.find(c.expected), std::string::npos) << report;
    }
}

}  // namespace
