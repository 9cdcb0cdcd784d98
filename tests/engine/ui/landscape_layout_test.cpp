// An element placed one way on portrait screens and another on landscape and square ones,
// following the screen as it is resized.

#include "engine/ui/landscape_layout.h"
#include "engine/display/screen.h"

#include "engine/display/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LandscapeLayoutTest : public ::testing::Test {
  protected:
    LandscapeLayoutTest() { SetScreen(vec2(1080.f, 1920.f)); }
    void SetScreen(vec2 size) { t.services.screen.SetSize(size); }

    // A 400 x 300 card on the bottom edge in portrait, at the right edge in landscape.
    void Build(bool active = true) {
        t.LoadScene(nlohmann::json::parse(R"({"scene": "layout", "objects": [
            {"name": "UI", "components": [{"type": "Canvas", "fields": {"scaleMode": "ScaleWithShorterSide"}}],
             "children": [{"name": "Card", "active": )" +
                                          std::string(active ? "true" : "false") +
                                          R"(, "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                "anchoredPosition": [0, 90], "sizeDelta": [400, 300]}},
               {"type": "LandscapeLayout", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                "anchoredPosition": [-60, 0]}}]}]}]})"));
    }
    Rect Card() { return t.world.Find("UI/Card")->GetComponent<RectTransform>()->CanvasRect(); }

    testing_support::TestWorld t;
};

void ExpectMin(const Rect& r, vec2 min) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, 400.f, 1e-3f);
    EXPECT_NEAR(r.size.y, 300.f, 1e-3f);
}

}  // namespace

TEST_F(LandscapeLayoutTest, FollowsTheScreenBetweenItsTwoPlacements) {
    Build();
    t.Step();
    ExpectMin(Card(), {340, 90});    // portrait: as authored
    SetScreen(vec2(1280.f, 720.f));  // a 1920 x 1080 canvas
    t.Step();
    ExpectMin(Card(), {1460, 390});
    SetScreen(vec2(800.f, 800.f));  // square counts as landscape: 1080 x 1080
    t.Step();
    ExpectMin(Card(), {620, 390});
    SetScreen(vec2(720.f, 1280.f));  // back to portrait: the authored placement again
    t.Step();
    ExpectMin(Card(), {340, 90});
}

TEST_F(LandscapeLayoutTest, AnElementSwitchedOnInLandscapeArrivesInPlace) {
    SetScreen(vec2(1280.f, 720.f));
    Build(false);
    t.Step();
    t.world.Find("UI/Card")->SetActive(true);
    ExpectMin(Card(), {1460, 390});
}

TEST_F(LandscapeLayoutTest, WithoutARectTransformItSaysWhatIsMissing) {
    t.LoadScene(nlohmann::json::parse(R"({"scene": "layout", "objects": [
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Bare", "components": [{"type": "LandscapeLayout"}]}]}]})"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no RectTransform on 'UI/Bare' to lay out"));
}
