// immune-spritegen as the art pipeline and the UI rely on it: the committed sprites are what the
// tool draws, every sprite the scene names exists, and the README tells their true sizes.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs the immune-spritegen binary as a child process and ties together three things that can
// drift apart: the PNG files in kSprites, the table in their README and the sprite names used in
// the asset JSON. PngSize reads true sizes straight from the file header, so no image decoder is
// needed. SpriteNames and FlipBooks pull the names out of the data. Tests that write use their own
// TempDir and leave the committed sprites alone.
const fs::path kSprites = fs::path(IMMUNE_SOURCE_DIR) / "assets" / "sprites";

ProcessResult Spritegen(const std::vector<std::string>& args) {
    return RunProcess(BinaryPath("immune-spritegen"), args);
}

std::set<std::string> PngNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    return names;
}

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Width and height from a PNG's header chunk; zero when the file is no PNG.
Size PngSize(const std::string& bytes) {
    // The 8-byte signature is followed by a chunk length at 8, the type at 12, the width at 16 and
    // the height at 20, so 24 bytes are enough and fewer cannot be read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto be32 = [&](std::size_t at) {
        // PNG stores integers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080.
        // Without the uint8_t cast, a byte of 0x80 or more would turn negative where char is
        // signed and spoil the higher bits.
        return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 |
               int(uint8_t(bytes[at + 2])) << 8 | int(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Sprite names the data refers to: any field whose name holds "sprite" ("sprite", "onSprite",
// "spritePauseDown", a flip-book's "sprites"), as a name or a list of names.
void SpriteNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            std::string lower = key;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (lower.find("sprite") != std::string::npos) {
                // An empty name counts as no sprite here, whereas an empty string inside a list is
                // collected and later fails the lookup.
                if (value.is_string() && !value.get<std::string>().empty()) names.insert(value);
                if (value.is_array())
                    for (const auto& item : value)
                        if (item.is_string()) names.insert(item.get<std::string>());
            }
            // The descent goes on below sprite fields too, since they may hold objects with names
            // of their own. Strings and numbers match neither branch and end it.
            SpriteNames(value, names);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) SpriteNames(item, names);
    }
}

// The frames of every tutorial flip-book in an asset file, by asset name.
std::map<std::string, std::vector<std::string>> FlipBooks(const nlohmann::json& file) {
    std::map<std::string, std::vector<std::string>> books;
    // `file` is const, so operator[] cannot add a missing key: "assets" has to exist, and so does
    // "type" in each asset.
    for (const auto& asset : file["assets"])
        if (asset["type"] == "TutorialType")
            books[asset["name"]] = asset["fields"]["sprites"].get<std::vector<std::string>>();
    return books;
}

}  // namespace

TEST(Spritegen, RegeneratingGivesTheCommittedFilesByteForByte) {
    TempDir dir;
    auto r = Spritegen({dir.Path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(PngNames(dir.Path()), PngNames(kSprites))
        << "the sprite set changed: regenerate assets/sprites";
    for (const std::string& name : PngNames(kSprites)) {
        std::string file = name + ".png";
        EXPECT_TRUE(ReadFile((fs::path(dir.Path()) / file).string()) ==
                    ReadFile((kSprites / file).string()))
            << file << " differs from a fresh drawing: run immune-spritegen assets/sprites";
    }
}

// The README table is the hub. It is first proved equal to the files in names and sizes, so
// looking up a used name in `listed` afterwards also shows that its PNG exists.
TEST(Spritegen, TheReadmeListsEverySpriteWithItsTrueSizeAndTheSceneFindsItsSprites) {
    std::map<std::string, Size> listed;
    // Captures name, width and height from the start of a table row. Lines of another form, such
    // as the heading row, are skipped, so a misspelt row shows up as a missing name in the set
    // comparison.
    std::regex row(R"(^\| `([a-z0-9_]+)` \| (\d+)×(\d+) \|)");
    std::string readme = ReadFile((kSprites / "README.md").string());
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) listed[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
    }
    std::set<std::string> listedNames;
    for (const auto& [name, size] : listed) listedNames.insert(name);
    EXPECT_EQ(listedNames, PngNames(kSprites));
    for (const auto& [name, size] : listed)
        EXPECT_EQ(PngSize(ReadFile((kSprites / (name + ".png")).string())), size) << name;

    std::set<std::string> used;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(IMMUNE_SOURCE_DIR) / "assets"))
        if (entry.path().extension() == ".json")
            SpriteNames(nlohmann::json::parse(ReadFile(entry.path().string())), used);
    // Without this, a scan that found no names would let the loop below pass without checking
    // anything.
    EXPECT_FALSE(used.empty());
    for (const std::string& name : used)
        EXPECT_TRUE(listed.count(name))
            << "the data names a sprite '" << name << "' that is not drawn";

    // Buttons stay big enough for a thumb at the reference size.
    for (const char* button : {"button_continue", "button_retry", "button_wide",
                               "button_wide_slate", "button_pause", "button_play"})
        EXPECT_GE(listed[button].height, 140) << button;
    // A flip-book's frames share one size, or the hint would jump as it plays.
    const auto books = FlipBooks(nlohmann::json::parse(
        ReadFile((fs::path(IMMUNE_SOURCE_DIR) / "assets/data/ui_kit.json").string())));
    EXPECT_FALSE(books.empty());
    // front() is reached only from inside the loop over the frames, so a book without frames does
    // no harm.
    for (const auto& [book, frames] : books)
        for (const std::string& frame : frames)
            EXPECT_EQ(listed[frame], listed[frames.front()]) << book << ": " << frame;
}

TEST(Spritegen, BadArgumentsAndMissingFontsAreNamedAndNothingIsWritten) {
    TempDir dir;
    fs::path plainFile = fs::path(dir.Path()) / "plain";
    WriteFile(plainFile.string(), "keep me");
    fs::path out = fs::path(dir.Path()) / "out";
    fs::path noFonts = fs::path(dir.Path()) / "nofonts";
    fs::create_directories(noFonts);
    fs::path badFonts = fs::path(dir.Path()) / "badfonts";
    fs::create_directories(badFonts);
    // Both fonts are broken, yet the table expects the bold one to be named, which also fixes
    // which of them is reported.
    WriteFile((badFonts / "Comfortaa-Bold.ttf").string(), "not a font at all");
    WriteFile((badFonts / "Comfortaa-Regular.ttf").string(), "not a font at all");

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "name either the folder"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"a", "b"}, "one output folder only"},
        {{out.string(), "--sheet", "x.png"}, "name either the folder"},
        {{out.string(), "--fonts"}, "--fonts needs a value"},
        {{out.string(), "--fonts", noFonts.string()},
         (noFonts / "Comfortaa-Bold.ttf").string() + ": cannot read the font"},
        {{out.string(), "--fonts", badFonts.string()},
         (badFonts / "Comfortaa-Bold.ttf").string() + ": not a TrueType font"},
        {{plainFile.string()}, plainFile.string() + ": exists and is not a folder"},
    };
    for (const Case& c : cases) {
        auto r = Spritegen(c.args);
        // The last argument is the label because several cases begin with the same output folder.
        std::string shown = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_NE(r.err.find("immune-spritegen: " + c.message), std::string::npos) << shown << "\n"
                                                                                   << r.err;
    }
    // The test never creates this folder, so finding it would mean that a refused run had written
    // something.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(ReadFile(plainFile.string()), "keep me");
}

TEST(Spritegen, SheetShowsEverySprite) {
    TempDir dir;
    std::string sheet = (fs::path(dir.Path()) / "sheet.png").string();
    auto r = Spritegen({"--sheet", sheet});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // PngSize gives 0 by 0 for anything that is no PNG, so the minimum sizes below also prove the
    // file type.
    Size size = PngSize(ReadFile(sheet));
    EXPECT_GE(size.width, 900);
    EXPECT_GE(size.height, 1200) << "the end cards are on it";
}
