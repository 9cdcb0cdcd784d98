// Rivals step aside from runners level with them on the track, never moving the player's runner,
// at their own sideways speed and within their mover's bounds.

#include "game/race/sideways_keep_out.h"
#include "game/race/horizontal_movment.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::vec3;
using nlohmann::json;

// The limits handed to every rival's keep-out: clearance is measured sideways, reach along the
// track. The expected offsets below are worked out from these constants.
constexpr float kClearance = 1.f;
constexpr float kReach = 2.f;
constexpr float kYieldSpeed = 3.f;  // per second: 0.05 a frame

// The player flag sets the tag and also decides whether the body gets a keep-out at all.
struct Runner {
    std::string name;
    bool player = false;
    float along = 0.f;   // where the root stands on a track along +z
    float offset = 0.f;  // the body's start offset
    bool keepsLane = false;
};

// Runners facing +z, their right along +x; nothing steers them but the keep-out.
struct Field {
    // The mover reads the shared value "still", which no test changes from its initial value, so
    // any change of offset comes from a keep-out or from Move.
    explicit Field(const std::vector<Runner>& runners) {
        t.LoadAssets(json::parse(R"({"assets": [{"type": "SharedFloat", "name": "still"},
            {"type": "Signal", "name": "onLevelLoaded"}]})"));
        json objects = json::array();
        for (const Runner& r : runners) {
            json body = {{"name", "Body"},
                         {"components",
                          {{{"type", "HorizontalMovment"},
                            {"fields", {{"horizontal", "still"}, {"startOffset", r.offset}}}}}}};
            // The player's body has a mover but no keep-out, so it never yields by itself.
            if (!r.player)
                body["components"].push_back({{"type", "SidewaysKeepOut"},
                                              {"fields",
                                               {{"clearance", kClearance},
                                                {"reach", kReach},
                                                {"yieldSpeed", kYieldSpeed},
                                                {"keepsLane", r.keepsLane}}}});
            objects.push_back({{"name", r.name},
                               {"tag", r.player ? "Player" : "Enemy"},
                               {"position", {0, 0, r.along}},
                               {"children", {body}}});
        }
        // Bodies are gathered in the order of the loaded roots, so index i in a test is the i-th
        // runner it listed.
        for (engine::Object* root : t.LoadScene({{"scene", "field"}, {"objects", objects}}))
            bodies.push_back(root->Find("Body"));
        // The level load places each body at its start offset and holds it there, and the game
        // start releases it; without that second call the mover would ignore every nudge. The
        // keep-out hears of the level only after its body stands in its lane.
        for (engine::Object* body : bodies) {
            body->GetComponent<game::HorizontalMovment>()->OnLevelLoaded();
            body->GetComponent<game::HorizontalMovment>()->OnGameStarted();
            if (auto* keepOut = body->GetComponent<game::SidewaysKeepOut>())
                keepOut->OnLevelLoaded();
        }
    }
    float Offset(size_t i) const { return bodies[i]->transform.LocalPosition().x; }
    // Goes through the mover's own Nudge with the difference to the wanted offset, so the mover's
    // bounds apply here as well.
    void Move(size_t i, float offset) {
        auto* mover = bodies[i]->GetComponent<game::HorizontalMovment>();
        mover->Nudge(offset - mover->Offset());
    }

    testing_support::TestWorld t;
    std::vector<engine::Object*> bodies;
};

// The first frame takes the rival from 0.3 to 0.35. The remaining 0.65 needs 13 more frames, so 60
// leave ample time to show that it stops at 1 and does not drift on.
TEST(SidewaysKeepOut, ARivalMakesRoomForThePlayerAtItsOwnSpeed) {
    Field f({{"Player", true, 0.f, 0.f}, {"Rival", false, 0.5f, 0.3f}});
    f.t.Step();
    EXPECT_NEAR(f.Offset(1), 0.3f + kYieldSpeed / 60.f, 1e-4f) << "one frame's step";
    f.t.Step(60);
    EXPECT_NEAR(f.Offset(1), kClearance, 1e-4f) << "away from the player, until clear";
    EXPECT_EQ(f.Offset(0), 0.f) << "the player's runner is never moved";
}

// The two are 1 apart along the track, within reach, and 0.4 apart sideways, so 0.6 is missing.
// Shared evenly that is 0.3 each, which would leave them near -0.4 and 0.6.
TEST(SidewaysKeepOut, TwoRivalsEachTakeHalfTheWay) {
    Field f({{"Left", false, 0.f, -0.1f}, {"Right", false, 1.f, 0.3f}});
    f.t.Step(60);
    EXPECT_NEAR(f.Offset(1) - f.Offset(0), kClearance, 1e-3f);
    EXPECT_LT(f.Offset(0), -0.1f) << "both make room";
    EXPECT_GT(f.Offset(1), 0.3f);
}

struct Apart {
    const char* what;
    float along;   // of the second runner, the first at 0
    float offset;  // of the second runner, the first at 0
};

// Here the rival is the first runner and the player the second, so the offset checked is that of
// the one able to yield.
class LeftAlone : public testing::TestWithParam<Apart> {};

TEST_P(LeftAlone, ARunnerOutOfTheWayMovesNobody) {
    const Apart& c = GetParam();
    Field f({{"Rival", false, 0.f, 0.f}, {"Player", true, c.along, c.offset}});
    f.t.Step(30);
    EXPECT_EQ(f.Offset(0), 0.f);
}

// Each case passes just one limit and leaves the other distance at 0: 2.1 ahead, 2.1 behind, or
// 1.01 to the side. One limit alone must be enough to keep the rival still.
INSTANTIATE_TEST_SUITE_P(Cases, LeftAlone,
                         testing::Values(Apart{"far ahead", kReach + 0.1f, 0.f},
                                         Apart{"far behind", -kReach - 0.1f, 0.f},
                                         Apart{"in the next lane", 0.f, kClearance + 0.01f}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "far ahead" becomes "far_ahead".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// With equal offsets there is no side to move away to. At 2.2 the bound of 2.6 leaves 0.4 on the
// right and 4.8 on the left, so the rival goes left and ends at 1.2.
TEST(SidewaysKeepOut, InLineItStepsTowardTheWiderSide) {
    Field f({{"Player", true, 0.f, 2.2f}, {"Rival", false, 0.f, 2.2f}});
    f.t.Step(60);
    EXPECT_NEAR(f.Offset(1), 2.2f - kClearance, 1e-4f) << "toward the centre line";
}

// The rival is already left of the player and would need -2.8 to be clear, but the bound stops it
// at -2.6. It stays there, 0.8 away, rather than crossing to the other side.
TEST(SidewaysKeepOut, PressedAgainstTheBoundItStaysInside) {
    Field f({{"Player", true, 0.f, -1.8f}, {"Rival", false, 0.f, -2.4f}});
    f.t.Step(60);
    EXPECT_FLOAT_EQ(f.Offset(1), -2.6f);
}

// The lane is 1.1, clear of a player at 0. Moving the player to 0.6 pushes the rival to 1.6;
// moving the player to -1 leaves the lane 2.1 away and free again.
TEST(SidewaysKeepOut, ARivalThatKeepsItsLaneGoesBackOnceClear) {
    Field f({{"Player", true, 0.f, 0.f}, {"Rival", false, 0.f, 1.1f, true}});
    f.Move(0, 0.6f);
    f.t.Step(60);
    EXPECT_NEAR(f.Offset(1), 1.6f, 1e-4f);
    // One more frame catches a rival that swings between returning to its lane and yielding again.
    f.t.Step();
    EXPECT_NEAR(f.Offset(1), 1.6f, 1e-4f) << "it waits beside the player, still";
    f.Move(0, -1.f);
    f.t.Step(60);
    EXPECT_NEAR(f.Offset(1), 1.1f, 1e-4f) << "back in its lane";
}

// Built without Field, which gives every body a mover. The error is expected from loading alone,
// before any step.
TEST(SidewaysKeepOut, WithoutASidewaysMoverItSaysWhatIsMissing) {
    testing_support::TestWorld t;
    t.LoadScene(json::parse(R"({"scene": "bare", "objects": [
        {"name": "Rival", "components": [{"type": "SidewaysKeepOut"}]}]})"));
    EXPECT_TRUE(t.log.Contains(engine::LogLevel::Error, "no HorizontalMovment on 'Rival'"));
}

}  // namespace
