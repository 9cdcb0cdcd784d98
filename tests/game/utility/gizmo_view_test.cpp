// The gizmo view outlines every guide as lines while it is on, and nothing while it is off.

#include "game/utility/gizmo_view.h"

#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <set>

// Treats the outline as one continuous line of points and gathers its segments as unordered pairs
// of corners. Every corner of a box joins three edges, so a single line has to retrace some of
// them; the set counts a retraced edge once.
TEST(GizmoView, BoxOutlineWalksEveryEdgeOfTheBox) {
    game::GizmoShape box;
    box.localToWorld = glm::translate(engine::mat4(1.f), engine::vec3(10.f, 0.f, 0.f));
    box.size = {2.f, 4.f, 6.f};
    const auto points = game::GizmoView::Outline(box);
    std::set<std::pair<int, int>> edges;
    // Packs a corner into one int in tenths of a unit, so that corners can be compared and
    // ordered. The corner (11, 2, 3) becomes 110 * 10000 + 20 * 100 + 30 = 1102030, and the eight
    // corners of this box all get different keys.
    auto key = [](engine::vec3 p) {
        return int(p.x * 10) * 10000 + int(p.y * 10) * 100 + int(p.z * 10);
    };
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_NEAR(std::abs(points[i].x - 10.f), 1.f, 1e-5f);
        EXPECT_NEAR(std::abs(points[i].y), 2.f, 1e-5f);
        EXPECT_NEAR(std::abs(points[i].z), 3.f, 1e-5f);
        const int a = key(points[i - 1]), b = key(points[i]);
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(edges.size(), 12u);
}

TEST(GizmoView, DrawsGuidesOnlyWhileTheViewIsOn) {
    for (bool on : {false, true}) {
        testing_support::TestWorld t;
        t.services.runMode.authoringView = on;
        t.LoadScene(
            {{"scene", "gizmos"},
             {"objects",
              {{{"name", "View"}, {"components", {{{"type", "GizmoView"}}}}},
               {{"name", "Marker"},
                {"components", {{{"type", "SimpleGizmo"}, {"fields", {{"color", {1, 0, 0, 1}}}}}}}},
               {{"name", "Range"},
                {"components", {{{"type", "RangeGizmo"}, {"fields", {{"range", 2}}}}}}}}}});
        t.Step();
        int drawn = 0;
        // The lines are looked for under the view's object, not on the guides. One that is
        // disabled or has no points doesn't count as drawn.
        for (auto* line : t.world.Find("View")->GetComponentsInChildren<engine::LineRenderer>())
            drawn += line->enabled() && !line->positions.empty();
        // One line for each of the two guides, Marker and Range.
        EXPECT_EQ(drawn, on ? 2 : 0) << "view on " << on;
    }
}

// What --gizmos shows of the shipped data: the pickups' trigger boxes, in their own colours.
TEST(GizmoView, TheShippedPickupsShowTheirTriggerBoxes) {
    testing_support::TestWorld t;
    t.services.runMode.authoringView = true;
    t.assets.LoadAll(t.diag);
    t.world.CreateObject("View").AddComponent<game::GizmoView>();
    for (const char* name : {"HealthPickup", "VirusPickup"})
        t.world.Instantiate(t.assets.FindTemplate(name)->Prototype());
    t.Step();
    std::set<float> reds;  // one red channel per colour
    for (auto* line : t.world.Find("View")->GetComponentsInChildren<engine::LineRenderer>()) {
        // Sixteen points make fifteen segments: the twelve edges of a box and three retraced.
        ASSERT_EQ(line->positions.size(), 16u);
        reds.insert(line->color.x);
    }
    // Two different reds show that the pickups differ in colour. It also fails when no line exists
    // at all, which the loop alone would let through.
    EXPECT_EQ(reds.size(), 2u);
}
