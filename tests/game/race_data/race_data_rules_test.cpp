/*
 * Feeds small incomplete templates to CheckAllData and searches the formatted diagnostics for the
 * expected text. Each case gets its own TestWorld and its own Diagnostics, so a problem left by
 * one case cannot satisfy another. The texts in the table begin with the template's file name and
 * a JSON pointer to the offending object, so a problem reported in the wrong place fails as well.
 */
#include "engine/data/scene_loader.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

struct Case {
    const char* name;
    const char* tmpl;
    const char* expected;
};

}  // namespace

TEST(RaceDataRules, CheckReportsWhatARaceCannotDoWithout) {
    const Case cases[] = {
        {"pickup without manager",
         R"({"template": "BadPickup", "root": {"children": [{"name": "H", "tag": "Health",
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}]}})",
         "test-template-BadPickup.json#/root/children/0: a \"Health\" pickup needs an "
         "ObstacleManager"},
        {"runner without follower",
         R"({"template": "BadRunner", "root": {"components": [{"type": "EnemyMovement"}]}})",
         "test-template-BadRunner.json#/root: EnemyMovement needs a TrackFollow on the same "
         "object"},
        {"ladder without rungs",
         R"({"template": "BadLadder", "root": {"components": [{"type": "PlayerManager"}]}})",
         "test-template-BadLadder.json#/root: PlayerManager needs at least one rung in "
         "playerLevels"},
        {"level without finish centre",
         R"({"template": "BadLevel", "root": {"children": [
             {"name": "Track", "tag": "Track", "components": [{"type": "TrackInfo"}]},
             {"name": "EndTrack", "tag": "EndTrack"}]}})",
         "test-template-BadLevel.json#/root: a level needs exactly one object tagged "
         "\"EndTrackCenter\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        t.AddTemplate(json::parse(c.tmpl));
        // Only the last case defines BadLevel, yet the level set lists it every time. Other
        // problems in the report do no harm, because the comparison below looks for a substring.
        t.LoadAssets(json::parse(R"({"assets": [{"type": "ObjectList", "name": "levelSet",
                                                "fields": {"items": [{"template": "BadLevel"}]}}]})"),
                     true);
        engine::Diagnostics diag;
        engine::CheckAllData(t.assets, diag);
        EXPECT_NE(diag.Format().find(c.expected), std::string::npos) << diag.Format();
    }
}

TEST(RaceDataRules, TemplatesOutsideTheLevelSetNeedNoFinish) {
    testing_support::TestWorld t;
    t.AddTemplate(json::parse(R"({"template": "Decor", "root": {"name": "Decor"}})"));
    engine::Diagnostics diag;
    engine::CheckAllData(t.assets, diag);
    EXPECT_FALSE(diag.HasErrors()) << diag.Format();
}

TEST(RaceDataRules, BeforeARunTheyWarnSoThatTheGameGoesOn) {
    testing_support::TestWorld t;
    // The field is present but empty here, so the problem points at playerLevels itself; in the
    // table above the field is absent and the problem is reported on the root.
    t.AddTemplate(json::parse(R"({"template": "BadLadder", "root": {"components": [
        {"type": "PlayerManager", "fields": {"playerLevels": []}}]}})"));
    engine::Diagnostics diag;
    // Has to be set before the check runs: the empty ladder then still appears in the text, but
    // HasErrors stays false.
    diag.SetSemanticSeverity(engine::Problem::Severity::Warning);
    engine::CheckAllData(t.assets, diag);
    EXPECT_FALSE(diag.HasErrors()) << diag.Format();
    EXPECT_NE(
        diag.Format().find(
            "#/root/components/0/fields/playerLevels: warning: a ladder needs at least one rung"),
        std::string::npos)
        << diag.Format();
}
