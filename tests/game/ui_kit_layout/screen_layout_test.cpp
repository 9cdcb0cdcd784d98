// The committed game scene's UI on portrait, landscape and near-square screens: the end cards
// and the pause panel stay whole on screen with their buttons, buttons are large enough to hit
// with room between them, and the heads-up display keeps off the road.

#include "engine/backend/game_systems.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A finger's worth, in reference pixels (canvas units).
constexpr float kMinButtonHeight = 140.f;
constexpr float kMinButtonGap = 20.f;

struct ScreenCase {
    float width, height;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& s) {
    return os << s.width << "x" << s.height;
}

const ScreenCase kScreens[] = {
    {1080, 1920},                // the reference
    {720, 1280},  {1170, 2532},  // portrait phones
    {1280, 720},  {2400, 1080},  // landscape
    {1024, 768},  {800, 800},    // near-square windows
};

class ScreenLayout : public testing::TestWithParam<ScreenCase> {
  protected:
    ScreenLayout() {
        t.services.screen.SetSize(vec2(GetParam().width, GetParam().height));
        AddGameSystems(t.world);
        t.assets.LoadAll(t.diag);
        std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/scenes/game.json");
        t.LoadScene(nlohmann::json::parse(file));
        t.Step(2);
    }

    // Seconds of frames: panels ease in over a third of a second.
    void Settle() { t.Step(40); }
    RectTransform& Element(const std::string& path) {
        Object* o = t.world.Find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o->GetComponent<RectTransform>();
    }
    // In screen pixels from the bottom left.
    Rect OnScreen(const std::string& path) {
        RectTransform& r = Element(path);
        const float scale = r.RootCanvas()->ScaleFactor();
        const Rect c = r.CanvasRect();
        return {c.min * scale, c.size * scale};
    }
    void ExpectOnScreen(const std::string& path) {
        const Rect r = OnScreen(path);
        const ScreenCase s = GetParam();
        EXPECT_GE(r.min.x, -0.5f) << path;
        EXPECT_GE(r.min.y, -0.5f) << path;
        EXPECT_LE(r.Max().x, s.width + 0.5f) << path;
        EXPECT_LE(r.Max().y, s.height + 0.5f) << path;
    }
    // Every button below `panel`: on screen, tall enough, apart from the others and inside
    // the panel with room to spare.
    void ExpectButtonsFit(const std::string& panel) {
        ExpectOnScreen(panel);
        const Rect card = Element(panel).CanvasRect();
        std::vector<std::pair<std::string, Rect>> buttons;
        for (Button* b : t.world.Find(panel)->GetComponentsInChildren<Button>())
            buttons.push_back(
                {b->object().Path(), b->object().GetComponent<RectTransform>()->CanvasRect()});
        ASSERT_FALSE(buttons.empty()) << panel;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [path, r] = buttons[i];
            ExpectOnScreen(path);
            EXPECT_GE(r.size.y, kMinButtonHeight) << path;
            EXPECT_GE(r.min.x - card.min.x, kMinButtonGap) << path;
            EXPECT_GE(card.Max().x - r.Max().x, kMinButtonGap) << path;
            EXPECT_GE(r.min.y - card.min.y, kMinButtonGap) << path;
            EXPECT_GE(card.Max().y - r.Max().y, kMinButtonGap) << path;
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect& o = buttons[j].second;
                const float gapX = std::max(o.min.x - r.Max().x, r.min.x - o.Max().x);
                const float gapY = std::max(o.min.y - r.Max().y, r.min.y - o.Max().y);
                EXPECT_GE(std::max(gapX, gapY), kMinButtonGap)
                    << path << " and " << buttons[j].first;
            }
        }
    }

    testing_support::TestWorld t;
};

const char* const kHud[] = {"UI/LevelLabel", "UI/HealthBarFrame", "UI/HealthBar",
                            "UI/HealthPips", "UI/NextProp",       "PauseCanvas/PauseButton"};

}  // namespace

TEST_P(ScreenLayout, TheEndCardsStayWholeOnScreenWithTheirButtons) {
    for (const char* screen : {"WinScreen", "LoseScreen"}) {
        t.Asset<Signal>(std::string("OnActivate") + screen).Raise();
        Settle();
        ASSERT_TRUE(t.world.Find(std::string("UI/") + screen)->ActiveInHierarchy()) << screen;
        ExpectButtonsFit(std::string("UI/") + screen);
        for (const char* part : {"Title", "Place", "Tip"})
            ExpectOnScreen(std::string("UI/") + screen + "/" + part);
        t.Asset<Signal>("OnHideEndGamePanel").Raise();
    }
}

TEST_P(ScreenLayout, ThePausePanelStaysWholeOnScreenWithItsButtons) {
    t.Asset<Signal>("pauseClicked").Raise();
    Settle();
    ASSERT_TRUE(t.world.Find("PauseCanvas/PausePanel")->ActiveInHierarchy());
    ExpectOnScreen("PauseCanvas/PausePanel");
    ExpectButtonsFit("PauseCanvas/PausePanel/Card");
}

TEST_P(ScreenLayout, TheHudStaysOnScreenAndOffTheRoad) {
    t.Step(120);  // the race shot, a couple of seconds in
    // Where the road runs on every screen: the middle of the width, from the bottom edge up
    // to the horizon a quarter of the height below the top.
    const ScreenCase s = GetParam();
    const Rect road{vec2(s.width * 0.3f, 0.f), vec2(s.width * 0.4f, s.height * 0.75f)};
    for (const char* path : kHud) {
        ExpectOnScreen(path);
        const Rect r = OnScreen(path);
        const bool apart = r.min.x >= road.Max().x || r.Max().x <= road.min.x ||
                           r.min.y >= road.Max().y || r.Max().y <= road.min.y;
        EXPECT_TRUE(apart) << path << " covers the road";
    }
    // Nor do its parts cover one another (the bar's frame lies under the bar by design).
    const char* const parts[] = {"UI/LevelLabel", "UI/HealthBar", "UI/HealthPips", "UI/NextProp",
                                 "PauseCanvas/PauseButton"};
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            const Rect a = OnScreen(parts[i]), b = OnScreen(parts[j]);
            const bool apart = a.min.x >= b.Max().x || a.Max().x <= b.min.x ||
                               a.min.y >= b.Max().y || a.Max().y <= b.min.y;
            EXPECT_TRUE(apart) << parts[i] << " and " << parts[j] << " overlap";
        }
}

TEST_P(ScreenLayout, TheHudHidesOnTheEndScreensAndComesBackWithTheNextLevel) {
    t.Asset<Signal>("OnLevelWin").Raise();
    for (const char* path : kHud) {
        if (std::string(path).rfind("UI/", 0) == 0) {
            EXPECT_FALSE(t.world.Find(path)->ActiveInHierarchy()) << path;
        }
    }
    t.Asset<Signal>("onLevelLoaded").Raise();
    for (const char* path : kHud) EXPECT_TRUE(t.world.Find(path)->ActiveInHierarchy()) << path;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, testing::ValuesIn(kScreens));
