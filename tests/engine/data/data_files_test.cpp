// Data files that cannot be read: each is refused with its file and place, and loading goes on
// with the others.

#include "engine/data/asset_database.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Nested(2) gives "[[]]": all the opening brackets come first, so the depth limit is crossed at a
// column that can be worked out.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// The head must be an object left open, because the list is appended as its member "a" and the
// closing brace is added here. Three items give "[0,0,0]"; the first zero is already in the text,
// so the loop starts at 1.
std::string LongList(size_t items, const std::string& head = "{\"assets\": []") {
    std::string text = head + ", \"a\": [0";
    for (size_t i = 1; i < items; ++i) text += ",0";
    return text + "]}";
}

}  // namespace

TEST(DataFiles, EveryUnreadableFileIsNamedWithItsPlaceAndTheOthersStillLoad) {
    struct Case {
        const char* name;
        std::string text;
        // Holds only the start of the message after the file name, so the parser's further wording
        // may vary.
        std::string expected;  // after "assets/<name>.json"
    };
    // Columns count from 1 and point at the character where reading stopped. In "deep", the text
    // before the brackets is 11 characters and the outer object is already level 1, so 63 brackets
    // fit and the 64th, at column 75, opens level 65. In "overflow", column 27 is the last digit
    // of 1e400. The long lists hold 100001 items, one over the limit, and are placed by a pointer
    // instead of a line and column.
    const Case cases[] = {
        {"overflow",
         "{\"assets\": [{\"type\": \"SharedFloat\", \"name\": \"big\",\n"
         "  \"fields\": {\"value\": 1e400}}]}",
         ": invalid JSON at line 2, column 27: number overflow parsing '1e400'"},
        // Template files are parsed when first built, but refused at load all the same.
        {"negative_overflow", "{\"template\": \"T\", \"root\": {\"position\": [0, -1e999, 0]}}",
         ": invalid JSON at line 1, column 49: number overflow parsing '-1e999'"},
        {"template_syntax", "{\"template\": \"T\",\n \"root\": {\"name\": }}",
         ": invalid JSON at line 2, column 19: syntax error while parsing value"},
        {"template_deep", "{\"template\": \"D\", \"root\": {}, \"x\": " + Nested(70) + "}",
         ": invalid JSON at line 1, column 99: nesting deeper than 64 levels"},
        {"template_long_list",
         LongList(JsonLimits{}.maxArrayItems + 1, "{\"template\": \"L\", \"root\": {}"),
         "#/a: array over the limit of 100000 items"},
        {"syntax", "{\"scene\": \"s\",\n \"objects\": [,]}",
         ": invalid JSON at line 2, column 14: syntax error while parsing value"},
        {"deep", "{\"assets\": " + Nested(70) + "}",
         ": invalid JSON at line 1, column 75: nesting deeper than 64 levels"},
        {"bad_utf8", "{\"assets\": [], \"x\": \"\xff\"}", ": invalid JSON at line 1, column 22"},
        {"empty", "", ": invalid JSON at line 1, column 1"},
        {"long_list", LongList(JsonLimits{}.maxArrayItems + 1),
         "#/a: array over the limit of 100000 items"},
    };
    testing_support::TempDir dir;
    fs::path root = fs::path(dir.Path()) / "assets";
    fs::create_directories(root);
    for (const Case& c : cases)
        testing_support::WriteFile((root / (std::string(c.name) + ".json")).string(), c.text);
    // The one readable file, loaded from the same folder as the broken ones, shows that a refusal
    // does not end the load.
    testing_support::WriteFile((root / "good.json").string(),
                               R"({"assets": [{"type": "SharedInt", "name": "fine"}]})");

    AssetDatabase db(root);
    Diagnostics diag;
    db.LoadAll(diag);
    for (const Case& c : cases) {
        // Messages name files from the assets folder onward, so the temporary folder's own path is
        // not part of the expected text.
        std::string line = "assets/" + std::string(c.name) + ".json" + c.expected;
        EXPECT_NE(diag.Format().find(line), std::string::npos) << "missing: " << line << "\n"
                                                               << diag.Format();
    }
    // One error for each broken file: a file that stops parsing must not add follow-up errors, and
    // good.json must add none.
    EXPECT_EQ(diag.ErrorCount(), int(std::size(cases))) << diag.Format();
    EXPECT_NE(db.Find("fine"), nullptr);
}

TEST(DataFiles, AFileThatGrowsPastTheLimitIsRefusedWithoutReadingItAll) {
    testing_support::TempDir dir;
    std::string path = dir.Path() + "/big.json";
    // The text is valid JSON of a little over 4096 bytes, so its size is the only reason to refuse
    // it.
    testing_support::WriteFile(path,
                               "{\"assets\": [], \"pad\": \"" + std::string(4096, 'x') + "\"}");
    Diagnostics diag;
    JsonLimits limits;
    limits.maxFileBytes = 1024;
    // The path opens the file, while the second argument is the name that appears in messages.
    EXPECT_FALSE(ReadJsonFile(path, "big.json", diag, limits));
    EXPECT_NE(diag.Format().find("big.json: file is over the limit of 1024 bytes"),
              std::string::npos)
        << diag.Format();
}

TEST(DataFiles, TheCheckNamesTheSceneTheGameStartsFromWhenItIsMissingOrNoScene) {
    struct Case {
        const char* name;
        const char* sceneText;  // null: no file
        std::string expected;
    };
    // An empty expected text marks the case that must pass. The second file is a proper assets
    // file, so loading it succeeds and the only error comes from the check of the starting scene.
    const Case cases[] = {
        {"no scene", nullptr,
         "assets/scenes/game.json: the game starts from this scene, but there is no such file"},
        {"not a scene", R"({"assets": []})",
         "assets/scenes/game.json: the game starts from this scene, but the file is not a scene"},
        {"a scene", R"({"scene": "game", "objects": []})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        fs::path root = fs::path(dir.Path()) / "assets";
        fs::create_directories(root / "scenes");
        testing_support::WriteFile((root / "vars.json").string(), R"({"assets": []})");
        // Without a text only the empty scenes folder exists, so it is the file that is missing
        // and not its folder.
        if (c.sceneText)
            testing_support::WriteFile((root / "scenes/game.json").string(), c.sceneText);
        AssetDatabase db(root);
        Diagnostics diag;
        db.LoadAll(diag);
        // The scene is named relative to the assets folder, and the message puts "assets/" in
        // front of it.
        CheckAllData(db, diag, "scenes/game.json");
        if (c.expected.empty()) {
            EXPECT_FALSE(diag.HasErrors()) << diag.Format();
        } else {
            EXPECT_EQ(diag.ErrorCount(), 1) << diag.Format();
            EXPECT_NE(diag.Format().find(c.expected), std::string::npos) << diag.Format();
        }
    }
}

TEST(DataFiles, LinksDoNotLeadOutOfTheAssetsFolder) {
    testing_support::TempDir dir;
    fs::path outside = fs::path(dir.Path()) / "outside";
    fs::path root = fs::path(dir.Path()) / "assets";
    fs::create_directories(outside);
    fs::create_directories(root);
    // The file is a valid asset file in a folder beside assets, so nothing but its place can keep
    // "far" from loading.
    testing_support::WriteFile((outside / "far.json").string(),
                               R"({"assets": [{"type": "SharedInt", "name": "far"}]})");
    fs::create_symlink(outside / "far.json", root / "linked.json");
    fs::create_directory_symlink(outside, root / "linked_folder");
    testing_support::WriteFile((root / "near.json").string(),
                               R"({"assets": [{"type": "SharedInt", "name": "near"}]})");

    AssetDatabase db(root);
    Diagnostics diag;
    db.LoadAll(diag);
    // The whole report is compared: the linked file gives one error, the linked folder is passed
    // over without a message, and near.json adds nothing.
    EXPECT_EQ(diag.Format(), "assets/linked.json: file lies outside the assets folder\n");
    EXPECT_EQ(db.Find("far"), nullptr);  // neither through the file link nor the folder link
    EXPECT_NE(db.Find("near"), nullptr);
}
