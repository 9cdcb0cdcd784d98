/*
 * Plays a small picture book, the tutorial hint, step by step and checks which frame shows, for
 * how long and at what size. The fixture writes picture files holding just a header, loads a
 * three-frame hint and builds the hand and the text block that the manager switches on. Tests call
 * Show or Hide, step the world and read the hand's sprite as a string of letters, which is then
 * folded into runs and compared. The last test reads picture sizes straight from files.
 */
#include "game/ui_kit/tutorial_manager.h"

#include "engine/ui/rect_transform.h"
#include "game/ui_kit/sprite_pixel_size.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using nlohmann::json;

namespace {

// The first bytes of a PNG: enough to give its size.
std::string PngHeader(uint32_t width, uint32_t height) {
    // Splits a number into four bytes, highest first, as PNG stores them: 1920 becomes 00 00 07
    // 80.
    auto be = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff),
                           char(v & 0xff)};
    };
    // The lengths 8 and 5 are passed explicitly because the last piece contains zero bytes, at
    // which a plain C string would end. The 13 is the size of the IHDR data: 4 bytes of width, 4
    // of height and the 5 at the end.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) +
           std::string("\x08\x06\0\0\0", 5);
}

// A hint of three frames (0.5 s, 0.5 s, 1 s) whose pictures are 120x80, 90x90 and 200x100.
class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(sprites.Path() + "/sprites");
        const std::pair<const char*, std::pair<int, int>> pictures[] = {
            {"hand_a", {120, 80}}, {"hand_b", {90, 90}}, {"hand_c", {200, 100}}};
        for (const auto& [name, size] : pictures)
            testing_support::WriteFile(sprites.Path() + "/sprites/" + name + ".png",
                                       PngHeader(size.first, size.second));
        // Times are in thirtieths of a second: 15 is 0.5 s, or 30 steps at 60 frames a second, and
        // 30 is a full second.
        t.LoadAssets(
            {{"assets",
              {{{"type", "SharedFloat"}, {"name", "hintSpeed"}, {"fields", {{"value", 1}}}},
               {{"type", "SharedBool"}, {"name", "hintText"}, {"fields", {{"value", true}}}},
               {{"type", "TutorialType"},
                {"name", "dragHint"},
                {"fields",
                 {{"sprites", {"hand_a", "hand_b", "hand_c"}},
                  {"times", {15, 15, 30}},
                  {"text", "Drag to steer"}}}}}}});
        // The hand and the text block start inactive, so a test that finds them active knows that
        // Show did it.
        t.LoadScene({{"scene", "test"},
                     {"objects",
                      {{{"name", "Tutorial"},
                        {"components",
                         {{{"type", "TutorialManager"},
                           {"fields",
                            {{"tutorialColor", {1, 1, 1, 0.9}},
                             {"speedMultiplier", "hintSpeed"},
                             {"isToShowTutorialText", "hintText"},
                             {"tutorialType", "dragHint"},
                             {"image", "Tutorial/Hand"},
                             {"tutorialTextUI", "Tutorial/TextBlock/Label"}}}}}},
                        {"children",
                         {{{"name", "Hand"},
                           {"active", false},
                           {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
                          {{"name", "TextBlock"},
                           {"active", false},
                           {"children",
                            {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}}}}}}}});
        manager = t.world.Find("Tutorial")->GetComponent<game::TutorialManager>();
        hand = t.world.Find("Tutorial/Hand");
        block = t.world.Find("Tutorial/TextBlock");
    }

    std::string Frame() { return hand->GetComponent<Image>()->sprite; }
    // The frame shown after each of `frames` steps, one letter per step ("aab...").
    std::string Frames(int frames) {
        // The pictures are named so that their last character identifies them, "hand_b" giving
        // 'b'. Each step is taken before its frame is read, so the frame shown right after Show is
        // not part of the string.
        std::string out;
        for (int i = 0; i < frames; ++i) {
            t.Step();
            out += Frame().back();
        }
        return out;
    }

    // Must stay declared before t, whose initialiser reads the folder's path; members are built in
    // the order of declaration.
    testing_support::TempDir sprites;
    testing_support::TestWorld t{1, sprites.Path()};
    game::TutorialManager* manager = nullptr;
    Object* hand = nullptr;
    Object* block = nullptr;
};

std::string Repeat(char c, int n) {
    return std::string(size_t(n), c);
}

// The frames shown and for how many steps each, from a string of frames ("aabbb" -> a2 b3).
std::vector<std::pair<char, int>> Runs(const std::string& frames) {
    std::vector<std::pair<char, int>> runs;
    for (char c : frames)
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.push_back({c, 1});
    return runs;
}

// Frame lengths in steps, each allowed one step either way: sixtieths of a second do not add up
// to a second exactly in floats.
void ExpectRuns(const std::string& frames, const std::vector<std::pair<char, int>>& expected) {
    const auto runs = Runs(frames);
    ASSERT_EQ(runs.size(), expected.size()) << frames;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[i].first) << frames;
        // The last run is cut off by the end of the sampling, so its length says nothing and only
        // its letter is compared. That is why expected lists end in a count of 0.
        if (i + 1 < runs.size()) {
            EXPECT_NEAR(runs[i].second, expected[i].second, 1) << frames;
        }
    }
}

}  // namespace

TEST_F(TutorialTest, ShowPlaysTheBookFromItsFirstFrameAndLoops) {
    manager->Show();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_TRUE(block->ActiveSelf());
    EXPECT_EQ(Frame(), "hand_a");
    EXPECT_EQ(t.world.Find("Tutorial/TextBlock/Label")->GetComponent<Text>()->text,
              "Drag to steer");
    EXPECT_EQ(hand->GetComponent<Image>()->color, vec4(1, 1, 1, 0.9f));
    // 0.5 s, 0.5 s and 1 s at 60 frames a second, then the first frame again.
    ExpectRuns(Frames(125), {{'a', 30}, {'b', 30}, {'c', 60}, {'a', 0}});
}

TEST_F(TutorialTest, EachFrameTakesItsPicturesSize) {
    manager->Show();
    auto* rect = hand->GetComponent<RectTransform>();
    EXPECT_EQ(rect->sizeDelta, vec2(120.f, 80.f));
    // 30 steps use up the first frame's 0.5 s, so the second picture and its size are in place.
    Frames(30);
    EXPECT_EQ(rect->sizeDelta, vec2(90.f, 90.f));
    // A frame whose picture cannot be read keeps the size it had.
    t.Asset<game::TutorialType>("dragHint").sprites[2] = "missing";
    Frames(30);
    // The sprite name does change to the unreadable one; only the size is left alone.
    EXPECT_EQ(Frame(), "missing");
    EXPECT_EQ(rect->sizeDelta, vec2(90.f, 90.f));
}

TEST_F(TutorialTest, TheSpeedMultiplierAndThePauseDriveTheClock) {
    t.Asset<SharedFloat>("hintSpeed").SetValue(2.f);
    manager->Show();
    // At double speed 0.5 s passes in 15 steps, so two frames take 30 and the last two steps
    // already show the third.
    ExpectRuns(Frames(32), {{'a', 15}, {'b', 15}, {'c', 0}});
    t.Asset<SharedFloat>("hintSpeed").SetValue(0.f);
    // A multiplier of 0 stops the book on the frame it has reached, without hiding it or starting
    // over.
    EXPECT_EQ(Frames(100), Repeat('c', 100));
    t.Asset<SharedFloat>("hintSpeed").SetValue(1.f);
    // The multiplier is back at 1, so it is now the world's time scale alone that holds the frame.
    t.world.time.timeScale = 0.f;
    EXPECT_EQ(Frames(100), Repeat('c', 100));
}

TEST_F(TutorialTest, AFrameOfNoTimeShowsForOneRenderedFrame) {
    t.Asset<game::TutorialType>("dragHint").times = {15, 0, 30};
    manager->Show();
    // 30 steps of the first frame, one of the second and one of the third. A time of 0 neither
    // skips its frame nor runs through the rest of the book in one step.
    const auto runs = Runs(Frames(32));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1], std::make_pair('b', 1));
}

TEST_F(TutorialTest, ShowRestartsAndHideStops) {
    manager->Show();
    // 10 steps into the second frame, so the restart below is seen to go back to the first.
    Frames(40);
    EXPECT_EQ(Frame(), "hand_b");
    manager->Show();
    EXPECT_EQ(Frame(), "hand_a");
    manager->Hide();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(block->ActiveSelf());
    // Still running, the book would have turned to the second frame after 30 steps; 100 without a
    // change show that the clock has stopped.
    EXPECT_EQ(Frames(100), Repeat('a', 100));
}

TEST_F(TutorialTest, TheTextBlockFollowsItsSwitchAtEachFrame) {
    t.Asset<SharedBool>("hintText").SetValue(false);
    manager->Show();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(block->ActiveSelf());
    t.Asset<SharedBool>("hintText").SetValue(true);
    // 10 steps are still within the first frame, so the switch has not been looked at again. The
    // next 20 reach the second frame, where it is.
    Frames(10);
    EXPECT_FALSE(block->ActiveSelf());
    Frames(20);
    EXPECT_TRUE(block->ActiveSelf());
}

TEST_F(TutorialTest, BooksWithoutFramesOrTimesFailTheirCall) {
    auto& book = t.Asset<game::TutorialType>("dragHint");
    // Frames 0 and 1 have their times, so Show succeeds and the book fails only on reaching frame
    // 2, after 60 steps. That happens inside a step and is logged, whereas the empty book below
    // throws straight out of Show.
    book.times = {15, 15};
    manager->Show();
    Frames(60);
    EXPECT_TRUE(
        t.log.Contains("tutorial 'dragHint' has no time for frame 2 (2 times for 3 frames)"));
    book.sprites.clear();
    EXPECT_THROW(manager->Show(), std::out_of_range);
}

TEST(PngPixelSize, OnlyAPngHeaderGivesASize) {
    testing_support::TempDir dir;
    const std::string png = dir.Path() + "/a.png", text = dir.Path() + "/b.png";
    testing_support::WriteFile(png, PngHeader(1080, 1920));
    // At 32 characters this is longer than the 29 bytes PngHeader writes, so it has to be refused
    // for its content and not for being short.
    testing_support::WriteFile(text, "not a picture at all, not at all");
    EXPECT_EQ(game::PngPixelSize(png), vec2(1080.f, 1920.f));
    EXPECT_FALSE(game::PngPixelSize(text));
    EXPECT_FALSE(game::PngPixelSize(dir.Path() + "/none.png"));
}
