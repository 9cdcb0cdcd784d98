// The UI kit as the committed game scene wires it: pause and switches, the tutorial hint, the
// cover between levels, and the sounds and haptics of a race.

#include "engine/audio/memory_audio_device.h"
#include "engine/backend/game_systems.h"
#include "engine/data/scene_composition.h"
#include "engine/display/screen.h"
#include "engine/haptics/log_haptics.h"
#include "engine/input/input.h"
#include "engine/prefs/file_prefs.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

using namespace engine;

namespace {

using Kind = LogHaptics::Request::Kind;

class GameScene {
  public:
    // Settings in memory, or in a save folder that outlives the scene (a restart).
    explicit GameScene(const std::string& saveDir = {},
                       const std::string& scene = "scenes/game.json") {
        // The stores and devices go in first, then the systems, then the assets and the scene. A
        // save folder is therefore in place before any shared value is loaded.
        if (!saveDir.empty()) t.Use(std::make_unique<FilePrefs>(saveDir));
        audio = &t.Use(std::make_unique<MemoryAudioDevice>());
        haptics = &t.Use(std::make_unique<LogHaptics>());
        AddGameSystems(t.world);
        t.assets.LoadAll(t.diag);
        std::ifstream file(std::string(IMMUNE_SOURCE_DIR) + "/assets/" + scene);
        auto composed = ComposeScene(t.assets, nlohmann::json::parse(file), scene, t.diag);
        t.LoadScene(composed.value());
        // Each listener appends its signal's name, so heard keeps the order in which they were
        // raised. Listening starts before the first step, so the first level's announcement is
        // recorded too; tests that count or index clear heard beforehand.
        for (const char* s : {"OnHideEndGamePanel", "onLevelLoaded", "continueClicked"})
            t.Asset<Signal>(s).AddListener([this, s] { heard.push_back(s); });
        t.Step(2);  // start-up and the first level's announcement
    }
    void Raise(const char* signal) { t.Asset<Signal>(signal).Raise(); }
    bool Value(const char* name) { return t.Asset<SharedBool>(name).Value(); }
    int Level() { return t.Asset<SharedInt>("currentLevel").Value(); }
    bool Active(const char* path) { return t.world.Find(path)->ActiveInHierarchy(); }
    float Cover() { return t.Asset<Material>("coverMaterial").GetFloat("_Progress"); }
    Object& Player() { return *t.world.FindWithTag("Player"); }
    // Wins the level and closes its end screen as a player would; returns once the next level
    // is announced.
    void WinAndContinue() {
        // Clearing heard after the end screen has had its 90 frames leaves only what the click
        // sets off, so the wait below cannot be satisfied by an earlier announcement.
        Raise("ReachedEndTrack");
        t.Step(90);
        heard.clear();
        Raise("continueClicked");
        // The wait is capped at 120 frames. Running out of them reports nothing here; callers
        // notice through the level number they check next.
        for (int i = 0; i < 120 && std::count(heard.begin(), heard.end(), "onLevelLoaded") == 0;
             ++i)
            t.Step();
    }
    // Presses and releases the middle of a button, a frame apart, and steps until the release.
    void Tap(const char* path) {
        // CanvasRect is in canvas units while pointer events are in screen pixels, hence the
        // scale. A rect from (100, 200) of size (80, 40) under a scale of 2 is pressed at (280,
        // 440).
        const auto& rect = *t.world.Find(path)->GetComponent<RectTransform>();
        const vec2 at = (rect.CanvasRect().min + rect.CanvasRect().size * 0.5f) *
                        rect.RootCanvas()->ScaleFactor();
        // Events are stamped with the frame they belong to. At frame 40 the press is for 41 and
        // the release for 42, and the two steps below run exactly those frames.
        const int frame = t.world.time.frameCount + 1;
        t.services.input.Push({frame, PointerEvent::Press, at});
        t.services.input.Push({frame + 1, PointerEvent::Release, at});
        t.Step(2);
    }
    // How many clips of a set ("pickup_", "upgrade_") were played.
    int Played(const std::string& prefix) const {
        // rfind from position 0 can only match at the start, so this is a prefix test, and a full
        // clip name such as "win" works as well.
        return int(std::count_if(audio->History().begin(), audio->History().end(),
                                 [&](const auto& p) { return p.clip.rfind(prefix, 0) == 0; }));
    }
    int Vibrated(HapticPattern pattern) const {
        const auto& r = haptics->Requests();
        return int(
            std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.pattern == pattern; }));
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const auto& p : audio->History()) out.push_back(p.clip);
        return out;
    }

    testing_support::TestWorld t;
    MemoryAudioDevice* audio = nullptr;
    LogHaptics* haptics = nullptr;
    std::vector<std::string> heard;
};

const char* kHand = "TutorialCanvas/Tutorial/Hand";

}  // namespace

TEST(GameSceneHint, TheDragHandShowsOnTutorialLevelsOnly) {
    GameScene game;
    ASSERT_EQ(game.Level(), 0);
    EXPECT_TRUE(game.Active(kHand));
    EXPECT_EQ(game.t.world.Find(kHand)->GetComponent<Image>()->sprite, "hand_hint");
    // The first touch puts it away.
    game.Raise("mouseDown");
    EXPECT_FALSE(game.Active(kHand));

    // Level 0 was checked above, so the four wins cover levels 1 to 4. Gathering the pairs first
    // makes a failure print the whole sequence.
    std::vector<std::pair<int, bool>> shown;
    for (int i = 0; i < 4; ++i) {
        game.WinAndContinue();
        shown.push_back({game.Level(), game.Active(kHand)});
    }
    EXPECT_EQ(shown,
              (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}, {4, false}}));
}

TEST(GameSceneHint, InTheTouchSceneTheFirstPressPutsTheDragHandAway) {
    GameScene game({}, "scenes/touch.json");
    ASSERT_TRUE(game.Active(kHand));
    const int frame = game.t.world.time.frameCount + 1;
    // The press and the move go through the input service and no mouseDown is raised by hand, so
    // this also covers the way from touch to signal.
    game.t.services.input.Push({frame, PointerEvent::Press, {540.f, 600.f}});
    game.t.services.input.Push({frame + 1, PointerEvent::Move, {700.f, 600.f}});
    game.t.Step(2);
    EXPECT_FALSE(game.Active(kHand));
}

TEST(GameSceneCover, TheCoverIsUpWhileTheLevelChangesAndGoesAfter) {
    GameScene game;
    EXPECT_FALSE(game.Active("CoverCanvas/Cover/Image"));
    game.Raise("ReachedEndTrack");
    game.t.Step(90);
    game.heard.clear();
    game.Raise("continueClicked");
    // Taken after the click but before any step, so this is still the level that was won.
    Object* before = game.t.Asset<SharedObject>("currentLevelObject").Value().Get();
    int frames = 0;
    // The raise above already put continueClicked in heard[0], so the loop ends with the next
    // signal heard. The cap keeps a cover that never finishes from hanging the test.
    while (game.heard.size() < 2 && frames < 120) {
        game.t.Step();
        ++frames;
        // The level stays until the cover is fully up.
        if (game.Cover() < 1.f) {
            EXPECT_EQ(game.t.Asset<SharedObject>("currentLevelObject").Value().Get(), before);
        }
    }
    ASSERT_EQ(game.heard[1], "OnHideEndGamePanel");
    EXPECT_EQ(game.Cover(), 1.f);
    // At 60 frames a second 0.4 s is 24 frames; one either way is allowed for rounding.
    EXPECT_NEAR(frames, 24, 1);  // the authored curve lasts 0.4 s
    game.t.Step(3);
    EXPECT_EQ(game.Level(), 1);
    EXPECT_LT(game.Cover(), 1.f);  // on its way out once the level is in
    game.t.Step(30);
    EXPECT_EQ(game.Cover(), 0.f);
    EXPECT_FALSE(game.Active("CoverCanvas/Cover/Image"));
}

TEST(GameScenePause, ThePauseHoldsTheRaceAndTheSwitchSurvivesARestart) {
    testing_support::TempDir saves;
    {
        // The inner block destroys the first scene before the second opens the same folder, which
        // is what makes it a restart. The folder itself is declared outside and outlives both.
        GameScene game(saves.Path());
        game.t.Step(60);
        const vec3 running = game.Player().transform.Position();
        game.Raise("pauseClicked");
        EXPECT_TRUE(game.Value("isPauseOpen"));
        EXPECT_TRUE(game.Active("PauseCanvas/PausePanel"));
        game.t.Step(60);
        // Exact equality is meant: a held race must not creep at all in 60 frames.
        EXPECT_EQ(game.Player().transform.Position(), running);

        game.Raise("vibrationClicked");
        EXPECT_FALSE(game.Value("vibrationStatus"));
        // The value flips within the raise, but the pictures are looked at after a step. That step
        // is still a paused one, so the panel has to refresh while the race is held.
        game.t.Step();
        EXPECT_EQ(game.t.world.Find("PauseCanvas/PausePanel/Card/Vibration")
                      ->GetComponent<Image>()
                      ->sprite,
                  "toggle_off");
        EXPECT_EQ(game.t.world.Find("PauseCanvas/PausePanel/Card/Vibration/Icon")
                      ->GetComponent<Image>()
                      ->sprite,
                  "icon_vibration_off");
        game.Raise("resumeClicked");
        EXPECT_FALSE(game.Active("PauseCanvas/PausePanel"));
        game.t.Step(10);
        EXPECT_NE(game.Player().transform.Position(), running);
    }
    GameScene again(saves.Path());
    EXPECT_FALSE(again.Value("vibrationStatus"));
    // The audio switch was not touched, so it must come back on; only the changed one differs.
    EXPECT_TRUE(again.Value("audioStatus"));
}

TEST(GameScenePause, RestartingFromThePanelUnpausesAndReloadsUnderTheCover) {
    GameScene game;
    game.t.Step(30);
    game.Raise("pauseClicked");
    game.t.Step(10);
    game.heard.clear();
    auto& published = game.t.Asset<SharedObject>("currentLevelObject");
    const Ref<Object> level = published.Value();
    ASSERT_TRUE(level);
    // True while the old level object is alive and still the published one. Either its destruction
    // or the publishing of another ends it.
    auto levelStands = [&] { return level.Get() && published.Value() == level; };
    // Tapped as a player does, so the click lands in a paused frame, whose frame time is 0.
    game.Tap("PauseCanvas/PausePanel/Card/Restart");
    EXPECT_FALSE(game.Value("isPauseOpen"));
    EXPECT_EQ(game.t.world.time.timeScale, 1.f);

    // The cover rises over several frames, and the old level goes only once it is whole.
    int rising = 0;
    // Each round checks the cover right after the step. In the frame the old level goes the cover
    // must be at 1; frames before it with the cover partly up are counted, and at least 10 of them
    // prove that it rose gradually instead of jumping.
    for (int i = 0; i < 60 && levelStands(); ++i) {
        game.t.Step();
        if (!levelStands())
            EXPECT_EQ(game.Cover(), 1.f);
        else if (game.Cover() > 0.f && game.Cover() < 1.f)
            ++rising;
    }
    EXPECT_FALSE(levelStands());
    EXPECT_GE(rising, 10);
    for (int i = 0; i < 10 && game.heard.empty(); ++i) game.t.Step();
    // heard was cleared before the tap, so exactly one announcement means the level was reloaded
    // once, and the level number stays 0.
    EXPECT_EQ(std::count(game.heard.begin(), game.heard.end(), "onLevelLoaded"), 1);
    EXPECT_EQ(game.Level(), 0);
    EXPECT_EQ(game.Cover(), 1.f);  // and it clears from here, as after a level change
}

TEST(GameSceneFeedback, PickupsRungsAndOutcomesSoundAndVibrateAsTheSwitchesSay) {
    GameScene game;
    game.t.Step(30);
    // Five pickups are enough for one rung: five pickup sounds with five light impacts, plus a
    // single upgrade sound with its success pattern. Signals act within the raise, so no step is
    // needed before counting.
    for (int i = 0; i < 5; ++i) game.Raise("CollectedHealth");
    EXPECT_EQ(game.Played("pickup_"), 5);
    EXPECT_EQ(game.Played("upgrade_"), 1);
    EXPECT_EQ(game.Vibrated(HapticPattern::LightImpact), 5);
    EXPECT_EQ(game.Vibrated(HapticPattern::Success), 1);

    // Three viruses take that rung away again, giving three sounds and one downgrade.
    for (int i = 0; i < 3; ++i) game.Raise("CollectedVirus");
    EXPECT_EQ(game.Played("virus_"), 3);
    EXPECT_EQ(game.Played("downgrade_"), 1);
    EXPECT_EQ(game.Vibrated(HapticPattern::MediumImpact), 3);
    EXPECT_EQ(game.Vibrated(HapticPattern::Warning), 1);

    game.Raise("ReachedEndTrack");
    EXPECT_EQ(game.Played("win"), 1);
    game.t.Step(90);
    game.Raise("continueClicked");
    EXPECT_EQ(game.Played("click_"), 1);

    // Switched off in the panel, both fall silent.
    game.t.Step(60);
    game.Raise("pauseClicked");
    game.Raise("audioClicked");
    game.Raise("vibrationClicked");
    game.Raise("resumeClicked");
    // Counted after the panel is closed, so whatever its own clicks played is already included and
    // only the three raises below could change the totals.
    const size_t clips = game.audio->History().size(), requests = game.haptics->Requests().size();
    game.Raise("CollectedHealth");
    game.Raise("CollectedVirus");
    game.Raise("ReachedEndTrack");
    EXPECT_EQ(game.audio->History().size(), clips);
    EXPECT_EQ(game.haptics->Requests().size(), requests);
}

TEST(GameSceneFeedback, ALevelLoadResetsTheRungWithoutADowngradeSound) {
    GameScene game;
    // Climbs a rung first; without it the reset on loading would have nothing to step down from
    // and the test would prove nothing.
    for (int i = 0; i < 5; ++i) game.Raise("CollectedHealth");
    ASSERT_EQ(game.Played("upgrade_"), 1);
    game.WinAndContinue();
    ASSERT_EQ(game.Level(), 1);
    EXPECT_EQ(game.t.Asset<SharedInt>("playerUpgradeLevel").Value(), 0);
    for (const std::string& clip : game.Clips())
        EXPECT_NE(clip.substr(0, 10), "downgrade_") << clip;
}

TEST(GameSceneBadge, ThePlaceBadgeStaysOverThePlayer) {
    GameScene game;
    game.t.Step(30);
    auto* badge = game.t.world.Find("UI/PlaceBadge")->GetComponent<RectTransform>();
    const vec2 first = badge->anchoredPosition;
    // Over the runner in the lower part of a portrait screen, horizontally near the middle.
    EXPECT_LT(std::abs(first.x), 300.f);
    EXPECT_GT(first.y, -960.f);
    EXPECT_LT(first.y, 400.f);
    // Steers to one side for 30 frames. first is a copy of the earlier position, so it does not
    // follow the badge and the two can be compared.
    game.t.Asset<SharedFloat>("horizontal").SetValue(1.f);
    game.t.Step(30);
    EXPECT_NE(badge->anchoredPosition, first);
}
