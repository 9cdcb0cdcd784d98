// Decor lands beside the road, never on it, the same way every time a level is played, and
// without shifting the game's own random draws.

#include "game/presentation/decor_scatter.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/track/track_info.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// Owns one world with a single scatter component, and tracks the current level so that repeated
// loads replace it.
struct DecorScene {
    testing_support::TestWorld t;
    game::DecorScatter* scatter = nullptr;
    engine::Object* level = nullptr;

    DecorScene() {
        // The shared object and the rock template go in before the scene, whose scatter fields
        // refer to them by name.
        t.LoadAssets({{"assets", {{{"type", "SharedObject"}, {"name", "currentLevelObject"}}}}});
        t.AddTemplate({{"template", "Rock"}, {"root", {{"name", "Rock"}}}});
        auto roots = t.LoadScene({{"scene", "decor"},
                                  {"objects",
                                   {{{"name", "Decor"},
                                     {"components",
                                      {{{"type", "DecorScatter"},
                                        {"fields",
                                         {{"currentLevelObject", "currentLevelObject"},
                                          {"decor", json::array({{{"template", "Rock"}}})},
                                          {"spacing", 3},
                                          {"roadHalfWidth", 4},
                                          {"bandWidth", 8}}}}}}}}}});
        scatter = roots[0]->GetComponent<game::DecorScatter>();
    }

    // A straight track along +z, 60 long, in a level of that name.
    std::vector<engine::vec3> Load(const std::string& levelName) {
        // The former level is dropped and a step run before its successor is built, so that a
        // second load in the same scene starts afresh.
        if (level) t.world.Destroy(*level);
        t.Step();
        level = &t.world.CreateObject(levelName + "(Clone)");
        auto& info = t.world.CreateObject("Track", level).AddComponent<game::TrackInfo>();
        info.Track =
            game::Track({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}, {0, 0, 60}}, false, {}, 0.f, {true});
        // The scatter finds its level through this shared object, so the value and the track must
        // be in place before OnLevelLoaded.
        t.Asset<engine::SharedObject>("currentLevelObject").SetValue(level);
        scatter->OnLevelLoaded();
        std::vector<engine::vec3> spots;
        // No such child means nothing was scattered, and the loop then returns an empty list.
        const engine::Object* decor = level->Find("ScatteredDecor");
        for (int i = 0; decor && i < decor->ChildCount(); ++i)
            spots.push_back(decor->GetChild(i).transform.Position());
        return spots;
    }
};

}  // namespace

TEST(DecorScatter, PiecesStayInTheirBandsBesideTheRoad) {
    DecorScene s;
    const auto spots = s.Load("Level_01");
    ASSERT_GT(spots.size(), 10u);
    int left = 0;
    for (const engine::vec3& p : spots) {
        // The band starts at the road's half width, 4, and is 8 wide, so pieces lie between 4 and
        // 12 from the centre line on either side.
        EXPECT_GE(std::abs(p.x), 4.f - 1e-3f);
        EXPECT_LE(std::abs(p.x), 12.f + 1e-3f);
        EXPECT_GE(p.z, -1e-3f);
        EXPECT_LE(p.z, 60.f + 1e-3f);
        // The comparison adds 1 for a piece on the left. The strict bounds after the loop then
        // require pieces on both sides.
        left += p.x < 0.f;
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(left, int(spots.size()));
}

TEST(DecorScatter, SameLevelSameLookAndTheWorldsStreamUntouched) {
    DecorScene s;
    // What the world's generator would give first if nobody drew from it. A single draw by the
    // scatter would move the stream on and change the value.
    const float expectedNext = engine::Random(99).Value();
    s.t.services.random.Seed(99);
    const auto first = s.Load("Level_02");
    EXPECT_EQ(s.t.services.random.Value(), expectedNext);
    EXPECT_EQ(s.Load("Level_02"), first);
    // Both levels have the same track, so the difference in spots comes from the name alone.
    EXPECT_NE(s.Load("Level_03"), first);
}
