// The UI font as the game reads it: the baked atlas and its metrics, checked line by line, and a
// game that shows no text but runs when either is damaged.

#include "engine/render/gl/font_atlas.h"

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/render/gl/image_file.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const fs::path kFonts = fs::path(IMMUNE_SOURCE_DIR) / "assets" / "fonts";

// Gives each test its own copy of the atlas picture and the committed metrics as text. The metrics
// file beside the picture does not exist until Refusal writes it. The path members are built from
// dir, so dir must stay declared before them.
class Font : public ::testing::Test {
  protected:
    Font() {
        fs::copy_file(kFonts / "Comfortaa-Bold.png", dir.Path() + "/Font.png");
        committed = ReadFile((kFonts / "Comfortaa-Bold.glyphs").string());
    }
    // The reason the font is refused with these metrics; empty when it loads.
    std::string Refusal(const std::string& glyphs) {
        // The whole file is rewritten on each call, so one damaged case does not leak into the
        // next. Only std::runtime_error counts as a refusal; another exception type fails the
        // test.
        WriteFile(glyphsFile, glyphs);
        FontAtlas atlas;
        try {
            atlas.Load(glyphsFile);
            return {};
        } catch (const std::runtime_error& e) {
            // A failed load must not leave the atlas claiming to be usable.
            EXPECT_FALSE(atlas.Loaded());
            return e.what();
        }
    }
    // Returns the committed metrics with the first occurrence of one text replaced, leaving
    // committed itself unchanged. The expectation catches a case whose text is no longer in the
    // metrics and so would damage nothing.
    std::string With(const std::string& from, const std::string& to) const {
        std::string text = committed;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    }
    TempDir dir;
    std::string glyphsFile = dir.Path() + "/Font.glyphs";
    std::string committed;
};

TEST_F(Font, TheCommittedAtlasHoldsEveryGlyphInsideIt) {
    FontAtlas atlas;
    atlas.Load(kFonts / "Comfortaa-Bold.glyphs");
    ASSERT_TRUE(atlas.Loaded());
    EXPECT_EQ(atlas.Width(), 1024);
    EXPECT_GT(atlas.LineHeight(), 60.f);
    EXPECT_GT(atlas.Measure("Level 12"), atlas.Measure("Level 1"));
    const FontAtlas::Glyph& a = atlas.Find('A');
    EXPECT_GT(a.x1, a.x0);
    EXPECT_LT(a.u0, a.u1);
    EXPECT_LE(a.u1, 1.f);
    // Characters the atlas lacks draw as '?'.
    EXPECT_EQ(atlas.Find(0x4E2D).advance, atlas.Find('?').advance);
    // A tab is code 9, below the 32 to 255 range that glyph records may use, just as 0x4E2D lies
    // above it.
    EXPECT_EQ(atlas.Find('\t').advance, atlas.Find('?').advance);
}

TEST_F(Font, DamagedMetricsAreRefusedNamingTheFileAndLine) {
    // Each case makes one change to metrics that are otherwise valid, so the reason can be tied to
    // it. Renaming record 65 to 66 collides with the existing 66; adding a number after "glyph 65"
    // or "lines" shifts the later fields by one. 1e39 is well formed but exceeds the largest
    // float, about 3.4e38, so it must be refused like nan.
    const struct {
        std::string glyphs;
        std::string reason;
    } cases[] = {
        {"hello", "Font.glyphs line 1: 'hello' is not a record of a glyph file"},
        {"", "Font.glyphs: the atlas, size or lines record is missing"},
        {With("glyph 65 ", "glyph 66 "), "code point 66 comes twice"},
        {With("glyph 63 ", "glyph 300 "),
         "the code point '300' is not a whole number from 32 to 255"},
        {With("glyph 65 ", "glyph 65 1020 "),
         "is not a whole number from 0 to"},  // a rectangle leaving the atlas
        {With("atlas 1024 1024", "atlas 1024 99999"),
         "the height '99999' is not a whole number from 1 to 4096"},
        {With("atlas 1024 1024", "atlas 2048 2048"), "Font.png: 1024x1024 pixels, but"},
        {With("size 72", "size 36"), "the atlas must be baked at 72 px"},
        {With("lines ", "lines nan "), "the ascent 'nan' is not a number"},
        {With("lines ", "lines 1e39 "), "the ascent '1e39' is not a number"},
        {With("glyph 63 ", "# no question mark "), "there is no '?' to stand in"},
        {With("size 72", "size 72 72"), "'72' after the end of the record"},
    };
    for (const auto& c : cases) {
        const std::string why = Refusal(c.glyphs);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.reason << "\n got: " << why;
        // The message must also carry the full path, so that a player's log tells which copy of
        // the file is damaged.
        EXPECT_NE(why.find(dir.Path()), std::string::npos) << why;
    }
}

TEST_F(Font, TheAtlasIsReadOnlyAsABoundedPng) {
    // The metrics stay intact throughout this test, so each refusal can only come from the
    // picture.
    WriteFile(dir.Path() + "/Font.png", "hello");
    EXPECT_NE(Refusal(committed).find("Font.png: not a PNG file"), std::string::npos);
    fs::remove(dir.Path() + "/Font.png");
    // Reading /dev/zero to its end would never finish, so the file type has to be checked before
    // the contents are read.
    fs::create_symlink("/dev/zero", dir.Path() + "/Font.png");
    EXPECT_NE(Refusal(committed).find("Font.png: not a regular file"), std::string::npos);
    fs::remove(dir.Path() + "/Font.png");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here; a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo((dir.Path() + "/Font.png").c_str(), 0600), 0);
    EXPECT_NE(Refusal(committed).find("Font.png: not a regular file"), std::string::npos);
    // A PNG header claiming a picture of 100000 pixels each way is refused before decoding.
    std::string huge = ReadFile((kFonts / "Comfortaa-Bold.png").string());
    // A PNG stores its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first. The bytes 00 01 86 A0 make 0x186A0, which is 100000.
    huge[16] = huge[20] = 0;
    huge[17] = huge[21] = 1;
    huge[18] = huge[22] = char(0x86);
    huge[19] = huge[23] = char(0xA0);
    EXPECT_THROW(DecodePng(huge, "huge.png"), std::runtime_error);
}

// The faults a damaged font once caused, in the game: one line naming the file, no text, a
// finished run.
TEST(FontInTheGame, ADamagedFontOrAtlasIsOneLineAndTheGameRuns) {
    std::string why;
    if (!EglOffscreen::Open(64, 64, &why)) {
        // On CI a missing offscreen surface is a failure, so this test cannot silently drop out
        // there.
        if (std::getenv("CI")) FAIL() << "offscreen rendering is needed here: " << why;
        GTEST_SKIP() << "offscreen rendering is not available here: " << why;
    }
    for (const char* damaged :
         {"Comfortaa-Bold.ttf", "Comfortaa-Bold.glyphs", "Comfortaa-Bold.png"}) {
        TempDir dir;
        const std::string assets = dir.Path() + "/assets";
        // Each round starts from a complete fresh copy, so exactly one font file is damaged at a
        // time.
        fs::copy(fs::path(IMMUNE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        WriteFile(assets + "/fonts/" + damaged, "hello");
        const auto run = RunProcess(BinaryPath("immune-run"),
                                    {"--data", assets, "--screenshot", dir.Path() + "/shot.png",
                                     "--width", "90", "--height", "160", "--frames", "20"});
        EXPECT_EQ(run.exitCode, 0) << damaged << ": " << run.err;
        const std::string output = run.out + run.err;
        const bool fontRead = std::string(damaged) != "Comfortaa-Bold.ttf";
        // Comparing the search result with fontRead checks both directions: the line must appear
        // for the glyphs and the picture, and must be absent for the ttf.
        EXPECT_EQ(output.find("no text can be shown: " + assets + "/fonts/" + damaged) !=
                      std::string::npos,
                  fontRead)
            << damaged << ": " << output;
        if (!fontRead) {
            EXPECT_EQ(output.find("[warning]"), std::string::npos)
                << "the game never reads the font itself: " << output;
        }
        EXPECT_TRUE(fs::exists(dir.Path() + "/shot.png")) << damaged;
    }
}

}  // namespace
