// The game's own scene drawn offscreen: the HUD where its layout puts it, the win panel after a
// win. Sprites may or may not exist yet, so each check compares the picture with and without
// the element instead of expecting a colour.

#include "engine/backend/game_systems.h"
#include "engine/backend/gl/egl_offscreen.h"
#include "engine/camera_rig/camera_noise.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/model.h"
#include "engine/render/render_system.h"
#include "engine/services/service_set.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vars/signal.h"
#include "game/race/horizontal_movment.h"

#include "tests/support/needs.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr int kW = 270, kH = 480;

class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        surface = EglOffscreen::Open(w, h, &why);
        if (!surface) IMMUNE_SKIP_UNLESS_CI("offscreen rendering is not available here: " << why);
        log = std::make_unique<LogCapture>();
        services.screen.SetSize(surface->Size());
        db = std::make_unique<AssetDatabase>(services.assetRoot.Path());
        Diagnostics diag;
        diag.SetSemanticSeverity(Problem::Severity::Warning);
        db->LoadAll(diag);
        ASSERT_FALSE(diag.HasErrors()) << diag.Format();
        world = std::make_unique<World>(services.View());
        AddGameSystems(*world);
        world->AddSystem<RenderSystem>(std::make_unique<GlDevice>(*surface, world->assetRoot()));
        LoadScene(*world, *db, "scenes/game.json", diag);
        ASSERT_FALSE(diag.HasErrors()) << diag.Format();
        for (int i = 0; i < 30; ++i) world->Step();
    }
    void TearDown() override {
        world.reset();
        db.reset();
    }
    std::vector<uint8_t> Frame() {
        world->Step();
        return surface->ReadPixels();
    }
    // Screen pixels of a point of a UI element's rectangle (fractions of its size).
    vec2 At(const char* path, vec2 fraction) {
        Object* o = world->Find(path);
        const Rect r = o->GetComponent<RectTransform>()->CanvasRect();
        return (r.min + r.size * fraction) *
               o->GetComponent<RectTransform>()->RootCanvas()->ScaleFactor();
    }
    vec3 Rgb(const std::vector<uint8_t>& px, vec2 p) const {
        const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(h - 1 - int(p.y), 0, h - 1);
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return vec3(px[i], px[i + 1], px[i + 2]) / 255.f;
    }
    static bool Differ(vec3 a, vec3 b) { return glm::length(a - b) > 0.05f; }

    ServiceSet services{1, std::filesystem::path(IMMUNE_SOURCE_DIR) / "assets"};
    int w = kW, h = kH;
    std::unique_ptr<EglOffscreen> surface;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<World> world;
};

TEST_F(GameScene, BadgeLabelAndHealthBarDrawInTheirPlaces) {
    struct Case {
        const char* path;
        std::function<void(bool)> show;
    };
    auto* bar = world->Find("UI/HealthBar")->GetComponent<Image>();
    auto* label = world->Find("UI/LevelLabel")->GetComponent<Text>();
    ASSERT_NE(label->text.find("1"), std::string::npos)
        << "the level loaded and the label shows it";
    // The race holds still, so that only the element changes the picture (the badge sits over
    // the player's runner).
    world->time.timeScale = 0.f;
    const std::string levelText = label->text;
    const std::vector<Case> cases = {
        {"UI/PlaceBadge", [&](bool on) { world->Find("UI/PlaceBadge")->SetActive(on); }},
        {"UI/HealthBar", [&](bool on) { bar->fillAmount = on ? 1.f : 0.f; }},
        {"UI/LevelLabel", [&](bool on) { label->text = on ? levelText : ""; }},
    };
    for (const Case& c : cases) {
        c.show(false);
        const auto without = Frame();
        c.show(true);
        const auto with = Frame();
        int changedInside = 0, changedOutside = 0;
        for (float fy = 0.05f; fy < 1.f; fy += 0.05f)
            for (float fx = 0.02f; fx < 1.f; fx += 0.02f) {
                changedInside +=
                    Differ(Rgb(with, At(c.path, {fx, fy})), Rgb(without, At(c.path, {fx, fy})));
                // Just outside the element, left and right of it.
                for (float out : {-0.3f, 1.3f})
                    changedOutside += Differ(Rgb(with, At(c.path, {out, fy})),
                                             Rgb(without, At(c.path, {out, fy})));
            }
        EXPECT_GT(changedInside, 4) << c.path << " shows inside its rectangle";
        EXPECT_EQ(changedOutside, 0) << c.path << " stays inside it";
    }
}

TEST_F(GameScene, AWinShowsTheWinPanel) {
    // The player crosses the finish with no rival ahead: a win, and after its delay the panel.
    db->Find<Signal>("ReachedEndTrack")->Raise();
    Object* panel = world->Find("UI/WinScreen");
    for (int i = 0; i < 600 && !panel->ActiveSelf(); ++i) world->Step();
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(world->Find("UI/LoseScreen")->ActiveSelf());
    for (int i = 0; i < 30; ++i) world->Step();  // the card has eased in
    const auto won = Frame();
    // The same view without the panel: what the camera shows is not this test's business.
    panel->SetActive(false);
    const auto racing = Frame();
    panel->SetActive(true);
    for (int i = 0; i < 30; ++i) world->Step();  // eased in again
    EXPECT_TRUE(Differ(Rgb(won, At("UI/WinScreen/Button", {0.5f, 0.5f})),
                       Rgb(racing, At("UI/WinScreen/Button", {0.5f, 0.5f}))))
        << "the continue button covers the race";
    EXPECT_TRUE(Differ(Rgb(won, At("UI/WinScreen", {0.5f, 0.7f})),
                       Rgb(racing, At("UI/WinScreen", {0.5f, 0.7f}))));
    EXPECT_EQ(world->Find("UI/WinScreen/Title")->GetComponent<Text>()->text, "You win!");
    const std::string place = world->Find("UI/WinScreen/Place")->GetComponent<Text>()->text;
    EXPECT_TRUE(place.ends_with(" place") && place.size() > 6) << place;
    world->Find("UI/WinScreen/Place")->GetComponent<Text>()->text.clear();
    const auto blank = Frame();
    int written = 0;
    for (float fy = 0.05f; fy < 1.f; fy += 0.05f)
        for (float fx = 0.02f; fx < 1.f; fx += 0.02f)
            written += Differ(Rgb(won, At("UI/WinScreen/Place", {fx, fy})),
                              Rgb(blank, At("UI/WinScreen/Place", {fx, fy})));
    EXPECT_GT(written, 4) << "the place is written on the card";
}

// The place badge over the player's runner wherever steering takes it: centred on the runner
// as drawn in the same frame, just above its head.
TEST_F(GameScene, TheBadgeSitsOnThePlayersRunnerAtEverySteeringOffset) {
    Object* body = world->Find("Player/Body");
    // Steering is held still so that only the offset under test moves the runner sideways.
    body->GetComponent<game::HorizontalMovment>()->SetEnabled(false);
    // A virus in the runner's lane shakes the camera, which the badge follows a frame late.
    world->Find("CameraDirector/RaceShots/Track")->GetComponent<CameraNoise>()->SetEnabled(false);
    for (int i = 0; i < 60; ++i) world->Step();
    for (float offset : {-2.5f, -1.2f, 0.f, 1.2f, 2.5f}) {
        SCOPED_TRACE(offset);
        body->transform.SetLocalPosition({offset, 0.f, 0.f});
        for (int i = 0; i < 20; ++i) world->Step();  // the camera settles on the new line
        for (int frame = 0; frame < 3; ++frame) {
            world->Step();
            const Camera& camera = *Camera::Main(*world);
            const vec3 head =
                camera.WorldToScreenPoint(body->transform.Position() + vec3(0.f, 2.1f, 0.f));
            const vec3 feet = camera.WorldToScreenPoint(body->transform.Position());
            const vec2 badge = At("UI/PlaceBadge", {0.5f, 0.5f});
            const vec2 badgeBottom = At("UI/PlaceBadge", {0.5f, 0.f});
            EXPECT_NEAR(badge.x, head.x, 3.f) << "over the runner, not the track's centre line";
            EXPECT_GT(badgeBottom.y, head.y - 4.f) << "clear of the face";
            EXPECT_LT(badgeBottom.y - head.y, 0.25f * (head.y - feet.y))
                << "low enough to belong to it";
        }
    }
}

// From half a second after the start to the finish, the camera films the player's runner from
// behind with the runner in the lower half of the screen, and no rival hides it.
TEST_F(GameScene, ThePlayersRunnerStaysInSightFromBehindAllRace) {
    Object* player = world->Find("Player");
    Object* body = world->Find("Player/Body");
    // The drag hint is the UI's, over the thumb's third; put away as the first touch does.
    world->Find("TutorialCanvas")->SetActive(false);
    auto* won = db->Find<Signal>("ReachedEndTrack");
    bool finished = false;
    won->AddListener([&] { finished = true; }, "test", 0, nullptr);
    int sampled = 0;
    for (int frame = 0; frame < 3000 && !finished; ++frame) {
        const auto px = Frame();
        if (frame % 15 != 0) continue;
        SCOPED_TRACE(frame);
        const Camera& camera = *Camera::Main(*world);
        const vec3 toCamera = camera.transform().Position() - body->transform.Position();
        EXPECT_LT(glm::dot(toCamera, player->transform.Forward()), -3.f) << "filmed from behind";
        // Hips, belly and chest of the runner, drawn again without the rivals: whatever a rival
        // covers changes.
        std::vector<vec2> points;
        for (float y : {0.95f, 1.2f, 1.45f}) {
            const vec3 at =
                camera.WorldToScreenPoint(body->transform.Position() + vec3(0.f, y, 0.f));
            ASSERT_GT(at.z, 0.f);
            EXPECT_LT(at.y, kH * 0.5f) << "in the lower half of the screen";
            EXPECT_GT(at.x, 0.f);
            EXPECT_LT(at.x, float(kW));
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) points.push_back(vec2(at) + vec2(dx, dy));
        }
        world->time.timeScale = 0.f;
        const std::vector<Object*> rivals = world->FindAllWithTag("Enemy");
        for (Object* rival : rivals) rival->SetActive(false);
        const auto alone = Frame();
        for (Object* rival : rivals) rival->SetActive(true);
        world->time.timeScale = 1.f;
        int covered = 0;
        for (vec2 p : points) covered += Differ(Rgb(px, p), Rgb(alone, p));
        // A rival in the way thins to a quarter of its pixels; the gaps by the limbs show what
        // runs behind. A rival drawn whole over the runner changes them all.
        EXPECT_LT(covered, int(points.size()) * 6 / 10) << "no rival hides the runner";
        ++sampled;
    }
    EXPECT_TRUE(finished) << "the idle runner reaches the finish";
    EXPECT_GT(sampled, 20);
}

struct EndCase {
    int width, height;
    bool win;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.win ? " won" : " lost");
}

class GameSceneEnd : public GameScene, public ::testing::WithParamInterface<EndCase> {
  protected:
    GameSceneEnd() {
        w = GetParam().width;
        h = GetParam().height;
    }
};

// On landscape and near-square screens the end card stands at the right: the shot frames the
// runner beside it, and the card with its button stays on the screen whole.
TEST_P(GameSceneEnd, TheRunnerStaysInSightBesideTheCard) {
    const EndCase& c = GetParam();
    // Three rivals in first makes the player's finish a loss.
    if (!c.win)
        for (int i = 0; i < 3; ++i) db->Find<Signal>("enemyReachedEndTrack")->Raise();
    db->Find<Signal>("ReachedEndTrack")->Raise();
    const char* card = c.win ? "UI/WinScreen" : "UI/LoseScreen";
    Object* panel = world->Find(card);
    for (int i = 0; i < 600 && !panel->ActiveSelf(); ++i) world->Step();
    ASSERT_TRUE(panel->ActiveSelf());
    for (int i = 0; i < 60; ++i) world->Step();  // the card has eased in, the shot made room
    Frame();
    const vec2 cardMin = At(card, {0.f, 0.f}), cardMax = At(card, {1.f, 1.f});
    const std::string button = std::string(card) + "/Button";
    for (vec2 corner :
         {cardMin, cardMax, At(button.c_str(), {0.f, 0.f}), At(button.c_str(), {1.f, 1.f})}) {
        EXPECT_GE(corner.x, 0.f);
        EXPECT_GE(corner.y, 0.f);
        EXPECT_LE(corner.x, float(w));
        EXPECT_LE(corner.y, float(h));
    }
    const Camera& camera = *Camera::Main(*world);
    const vec3 feet = world->Find("Player/Body")->transform.Position();
    for (float y : {0.3f, 1.f, 1.7f}) {
        SCOPED_TRACE(y);
        const vec3 at = camera.WorldToScreenPoint(feet + vec3(0.f, y, 0.f));
        ASSERT_GT(at.z, 0.f) << "in front of the camera";
        EXPECT_TRUE(at.x > 0.f && at.x < float(w) && at.y > 0.f && at.y < float(h))
            << "on the screen at " << at.x << ", " << at.y;
        const bool underCard =
            at.x > cardMin.x && at.x < cardMax.x && at.y > cardMin.y && at.y < cardMax.y;
        EXPECT_FALSE(underCard) << "the card hides the runner at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneEnd,
                         ::testing::Values(EndCase{1024, 768, true}, EndCase{1024, 768, false},
                                           EndCase{800, 800, true}, EndCase{800, 800, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.win ? "Win" : "Loss");
                         });

}  // namespace
