// The preview arc's range and apex, the fading dot row, the launch velocity, and what hiding the
// line does to the dots.

#include "game/utility/trajectory.h"

#include "engine/backend/game_systems.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// Loads the shared values and the dot template before the scene, because the Trajectory's fields
// refer to them by name. The pointers belong to the world in t and are valid only as long as it
// is.
struct TrajectoryScene {
    testing_support::TestWorld t;
    game::Trajectory* trajectory = nullptr;
    engine::LineRenderer* line = nullptr;

    explicit TrajectoryScene(bool visible = true) {
        engine::AddGameSystems(t.world);
        t.LoadAssets(
            {{"assets",
              {{{"type", "SharedFloat"}, {"name", "delta"}, {"fields", {{"value", 0.1}}}},
               {{"type", "SharedFloat"}, {"name", "floor"}, {"fields", {{"value", 0.5}}}},
               {{"type", "SharedFloat"}, {"name", "radius"}, {"fields", {{"value", 0.2}}}}}}});
        t.AddTemplate({{"template", "Dot"},
                       {"root", {{"name", "Dot"}, {"components", {{{"type", "MeshRenderer"}}}}}}});
        auto roots = t.LoadScene({{"scene", "throw"},
                                  {"objects",
                                   {{{"name", "Thrower"},
                                     {"children",
                                      {{{"name", "Aim"},
                                        {"components",
                                         {{{"type", "LineRenderer"}},
                                          {{"type", "Trajectory"},
                                           {"fields",
                                            {{"isTrajectoryVisible", visible},
                                             {"deltaTransparencyTrajectory", "delta"},
                                             {"maxTransparencyTrajectory", "floor"},
                                             {"dotRadiusTrajectory", "radius"},
                                             {"dotTemplate", {{"template", "Dot"}}}}}}}}}}}}}}});
        engine::Object& aim = *roots[0]->Find("Aim");
        trajectory = aim.GetComponent<game::Trajectory>();
        line = aim.GetComponent<engine::LineRenderer>();
        // The tests read the line and the dots straight after construction, so one frame runs here
        // to fill them.
        t.Step();
    }

    // The alpha is the w of the material's colour. An index beyond the dots throws instead of
    // reading past the end.
    float DotAlpha(size_t k) {
        return trajectory->dotsGO.at(k)->GetComponent<engine::Renderer>()->material().color().w;
    }
};

}  // namespace

TEST(Trajectory, DefaultsGiveTheFlatGroundRangeAndApex) {
    TrajectoryScene s;
    ASSERT_EQ(s.line->positions.size(), 11u);
    // The flat-ground range is v² sin(2θ) / g. With a speed of 10 and an elevation of 30 degrees
    // this is 100 × 0.866 / 9.81, about 8.83.
    const float range = 100.f * std::sin(glm::radians(60.f)) / 9.81f;
    EXPECT_NEAR(s.line->positions[10].z, range, 1e-3f);
    EXPECT_NEAR(s.line->positions[10].y, 0.f, 1e-3f);
    // Point 5 is halfway through points 0 to 10, so it is the apex: (10 sin 30°)² / (2 × 9.81) =
    // 25 / 19.62, about 1.274.
    EXPECT_NEAR(s.line->positions[5].y, 1.274f, 1e-3f);
    EXPECT_EQ(s.line->positions[3].x, 0.f);
}

TEST(Trajectory, DotsFadeDownToTheFloorAndSitOnTheArc) {
    TrajectoryScene s;
    ASSERT_EQ(s.trajectory->dotsGO.size(), 11u);
    // Dot k has alpha 1 - 0.1k, but never less than 0.5. Dot 5 reaches the floor exactly, and dot
    // 6 would be 0.4 without it.
    const float expected[] = {1.f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f};
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_NEAR(s.DotAlpha(k), expected[k], 1e-5f) << k;
    engine::Object& dot = *s.trajectory->dotsGO[4];
    // The dots hang under Aim's parent, not under Aim itself, and their local positions are the
    // line's points taken over unchanged.
    EXPECT_EQ(dot.Parent()->name, "Thrower");
    EXPECT_EQ(dot.transform.LocalPosition(), s.line->positions[4]);
    EXPECT_EQ(dot.transform.LocalScale(), engine::vec3(0.2f));
    s.t.Step();
    EXPECT_EQ(s.trajectory->dotsGO.size(), 11u);  // pooled, not re-created
}

TEST(Trajectory, HidingTheLineHidesTheDotsOnlyWhileThePreviewIsWanted) {
    TrajectoryScene s;
    s.trajectory->HideTrajectory();
    s.t.Step();
    for (const auto& dot : s.trajectory->dotsGO) EXPECT_FALSE(dot->ActiveSelf());

    TrajectoryScene unwanted;
    // The flag is cleared before hiding, so the dots shown by the first frame stay active even
    // though the line was hidden.
    unwanted.trajectory->isTrajectoryVisible = false;
    unwanted.trajectory->HideTrajectory();
    unwanted.t.Step();
    for (const auto& dot : unwanted.trajectory->dotsGO) EXPECT_TRUE(dot->ActiveSelf());
}

TEST(Trajectory, LaunchVelocityPointsForwardAtTheElevation) {
    TrajectoryScene s;
    const engine::vec3 v = s.trajectory->GetLaunchVelocity();
    EXPECT_NEAR(v.x, 0.f, 1e-5f);
    // Speed 10 at 30 degrees splits into 10 sin 30° = 5 upwards and 10 cos 30° = 8.660 forwards
    // along z.
    EXPECT_NEAR(v.y, 5.f, 1e-4f);
    EXPECT_NEAR(v.z, 8.660f, 1e-3f);
}
