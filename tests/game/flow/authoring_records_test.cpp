// Level authoring records and upgrade rungs read from data, with clear messages when broken.

#include "engine/data/codec.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_data_builder.h"
#include "game/flow/player_level.h"
#include "tests/game/flow/flow_scene.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

// The templates named here are not made by the test. They resolve because the FlowScene
// constructor has already loaded the committed assets, so a renamed Level01, Level02 or Level04
// breaks this test too.
TEST(AuthoringRecords, LevelDataBuilderNamesTemplatesAndPlacements) {
    flow_test::FlowScene game;
    game.t.LoadAssets(
        json::parse(R"({"assets": [{"type": "LevelDataBuilder", "name": "builder", "fields": {
        "levelTrack": {"template": "Level04"},
        "enemiesData": [{"obstacle": {"template": "Level01"}, "EnemyName": "Rival1", "forwardPosition": 4.5}],
        "pickablesData": [{"obstacle": {"template": "Level02"}, "position": [1, 0, 12], "rotation": [0, 90, 0]}]}}]})"));
    const auto& builder = game.t.Asset<game::LevelDataBuilder>("builder");
    EXPECT_EQ(builder.levelTrack->Template()->TemplateName(), "Level04");
    // An assertion that stops the test, since the next lines index element 0 and an empty vector
    // would make that undefined. The pickables size is guarded the same way.
    ASSERT_EQ(builder.enemiesData.size(), 1u);
    EXPECT_EQ(builder.enemiesData[0].obstacle->Template()->TemplateName(), "Level01");
    EXPECT_EQ(builder.enemiesData[0].EnemyName, "Rival1");
    EXPECT_FLOAT_EQ(builder.enemiesData[0].forwardPosition, 4.5f);
    ASSERT_EQ(builder.pickablesData.size(), 1u);
    EXPECT_EQ(builder.pickablesData[0].position, engine::vec3(1, 0, 12));
    // The record gives rotation as Euler degrees, and the loaded value has to be converted back to
    // them. The trip through floating point is why y is compared with 90 to within 0.001 and not
    // exactly.
    EXPECT_NEAR(engine::ToEulerDegrees(builder.pickablesData[0].rotation).y, 90.f, 1e-3f);
}

// One load has to report four faults spread over two records. A bad obstacle must therefore not
// end the reading of its own record, where forwardPosition is also wrong, nor of the pickables
// that follow.
TEST(AuthoringRecords, BrokenRecordsAreReportedWithFileAndPlace) {
    flow_test::FlowScene game;
    game.t.LoadAssets(
        json::parse(R"({"assets": [{"type": "LevelDataBuilder", "name": "broken", "fields": {
        "enemiesData": [{"obstacle": "Rivals/Rival1", "forwardPosition": "far"}],
        "pickablesData": [{"obstacle": {"template": "NoSuchPickup"}, "position": [1, 0]}]}}]})"),
        true);
    const std::string report = game.t.diag.Format();
    // Each message is searched for on its own, so neither their order nor further problems matter.
    // The indices in a path count from zero: enemiesData/0 is the first rival.
    for (const char* expected : {
             "test-assets.json#/assets/0/fields/enemiesData/0/obstacle: object paths are not "
             "allowed here",
             "test-assets.json#/assets/0/fields/enemiesData/0/forwardPosition: expected a number",
             "test-assets.json#/assets/0/fields/pickablesData/0/obstacle/template: unknown "
             "template "
             "'NoSuchPickup'",
             "test-assets.json#/assets/0/fields/pickablesData/0/position: expected a list of 3 "
             "numbers",
         })
        EXPECT_NE(report.find(expected), std::string::npos) << "missing: " << expected << "\n"
                                                            << report;
}

TEST(AuthoringRecords, PlayerLevelReadsTriggersSpeedAndProps) {
    flow_test::FlowScene game;
    // The shared float must exist before the read, because the record refers to it by name.
    auto& speed = game.t.assets.Create<engine::SharedFloat>("speedRung1");
    engine::Object& runner = game.t.world.CreateObject("Runner");
    engine::Object& hat = game.t.world.CreateObject("Hat", &runner);
    // The scope is what lets the bare path "Hat" reach the object made with runner as its parent.
    // The asset records above have no such owner, and there an object path is an error.
    engine::ObjectScope scope{&runner, {}};
    engine::LoadContext ctx(game.t.assets, game.t.diag, "runner.json", &scope);

    game::PlayerLevel rung;
    engine::Codec<game::PlayerLevel>::Read(
        json::parse(R"({"levelName": "Healthy", "idleAnimation": "idle1",
        "walkAnimation": "walk1", "cheersAnimation": "cheer1", "loseAnimation": "lose1",
        "speedMultiplier": "speedRung1", "playerHang": ["Hat"]})"),
        rung, ctx);
    EXPECT_FALSE(game.t.diag.HasErrors()) << game.t.diag.Format();
    EXPECT_EQ(rung.levelName, "Healthy");
    EXPECT_EQ(rung.idleAnimation, "idle1");
    EXPECT_EQ(rung.walkAnimation, "walk1");
    EXPECT_EQ(rung.cheersAnimation, "cheer1");
    EXPECT_EQ(rung.loseAnimation, "lose1");
    // Addresses are compared, not values: the rung must point at the shared asset itself. The hat
    // is checked in the same way.
    EXPECT_EQ(rung.speedMultiplier.Get(), &speed);
    ASSERT_EQ(rung.playerHang.size(), 1u);
    EXPECT_EQ(rung.playerHang[0].Get(), &hat);
}
