// Template files are only skimmed at load and parsed when first built; a run checks each template
// on its first build. Skim and parse must refuse the same files in the same words, and the parse
// on first use must give what reading the file at load gave.

#include "engine/core/world.h"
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
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(LazyTemplates, EveryTemplateParsedOnFirstUseEqualsTheFileParsedAtOnce) {
    // Template files are named from the source folder, starting with "assets/", so joining the two
    // gives the path to read again.
    const fs::path source = IMMUNE_SOURCE_DIR;
    AssetDatabase db(source / "assets");
    Diagnostics diag;
    db.LoadAll(diag);
    ASSERT_FALSE(diag.HasErrors()) << diag.Format();
    // With no templates the loop below would compare nothing and the test would pass.
    ASSERT_FALSE(db.Templates().empty());
    for (const TemplateAsset* t : db.Templates()) {
        SCOPED_TRACE(t->File());
        // This reads the file a second time and parses it whole, independently of what the
        // database kept from its load.
        auto eager = ParseJsonDocument(ReadFile((source / t->File()).string()), t->File(), diag);
        ASSERT_TRUE(eager);
        // Asking for Document() is the first use that makes the database parse this template.
        EXPECT_EQ(t->Document(), *eager);
    }
}

TEST(LazyTemplates, TheSkimRefusesWhatTheParseRefusesInTheSameWords) {
    // The limits are small so that short texts can cross them. The third text opens object,
    // object, list, object and then a fifth level, over the depth of 4; the fourth has a position
    // of four items, over the limit of 3.
    JsonLimits limits;
    limits.maxDepth = 4;
    limits.maxArrayItems = 3;
    limits.maxFileBytes = 200;
    const char* texts[] = {
        R"({"template": "T", "root": {"position": [0, 1, 2]}})",
        "{\"template\": \"T\",\n \"root\": {\"name\": }}",
        R"({"template": "T", "root": {"children": [{"children": [[1]]}]}})",
        R"({"template": "T", "root": {"children": [{}, {"position": [0, 1, 2, 3]}]}})",
        R"({"template": "T", "root": {"position": [0, 1e999, 0]}})",
        R"({"template": "T", "root": {}} trailing)",
        "{\"template\": \"T\", \"root\": {\"name\": \"\xc3\"}}",
        "",
        "[1, 2, 3, 4]",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        // Each reader gets its own Diagnostics, so that the two reports can be compared as whole
        // texts, places included.
        Diagnostics skimmed, parsed;
        const bool skimOk = SkimJsonDocument(text, "t.json", skimmed, limits).has_value();
        const bool parseOk = ParseJsonDocument(text, "t.json", parsed, limits).has_value();
        EXPECT_EQ(skimOk, parseOk);
        EXPECT_EQ(skimmed.Format(), parsed.Format());
    }
    Diagnostics diag;
    // One byte over the limit. Blanks alone are no JSON either, so the message shows that the size
    // is judged before the syntax.
    EXPECT_FALSE(SkimJsonDocument(std::string(201, ' '), "t.json", diag, limits));
    EXPECT_NE(diag.Format().find("t.json: file is over the limit of 200 bytes"), std::string::npos);
}

// What makes a template file no template is found from the skim at load, as from the parse.
TEST(LazyTemplates, ABrokenTemplateHeadIsReportedAtLoadAsForAParsedDocument) {
    // The fifth head has a key with a slash, which a JSON pointer has to escape. The last repeats
    // its keys: the parser keeps the later value, giving template "T" with an object as root, and
    // the skim must choose likewise.
    const char* heads[] = {
        R"({"template": 3, "root": {}})",
        R"({"template": "", "root": {}})",
        R"({"template": "T", "root": []})",
        R"({"template": "T"})",
        R"({"template": "T", "root": {}, "extra": 1, "a/b": 2})",
        R"({"template": "A", "template": "T", "root": 1, "root": {}})",
    };
    for (const std::string head : heads) {
        SCOPED_TRACE(head);
        TempDir dir;
        fs::path root = fs::path(dir.Path()) / "assets";
        fs::create_directories(root);
        WriteFile((root / "t.json").string(), head);
        AssetDatabase lazy(root);
        Diagnostics atLoad;
        lazy.LoadAll(atLoad);

        // This database never loads the folder; it is handed the parsed document directly, so its
        // report comes from the parsed route alone.
        AssetDatabase eager(root);
        Diagnostics parsed;
        // The name is the one LoadAll gives t.json; any other would make the two reports differ in
        // their file part.
        eager.AddTemplate(nlohmann::json::parse(head), "assets/t.json", parsed);
        EXPECT_EQ(atLoad.Format(), parsed.Format());
        // Equal reports are not enough: both routes must also agree on whether "T" can be found
        // afterwards.
        EXPECT_EQ(lazy.FindTemplate("T") != nullptr, eager.FindTemplate("T") != nullptr);
    }
}

// A layer the collision matrix cannot name is a problem of meaning (a data rule's).
TEST(LazyTemplates, AProblemOfMeaningIsReportedWhenFirstBuiltInARunAndByTheFullCheck) {
    TempDir dir;
    fs::path root = fs::path(dir.Path()) / "assets";
    fs::create_directories(root / "scenes");
    WriteFile((root / "bad.json").string(),
              R"({"template": "Bad", "root": {"children": [{"name": "Far", "layer": 40}]}})");
    // The scene does not instance Bad, so loading it must leave that template unbuilt.
    WriteFile((root / "scenes/game.json").string(),
              R"({"scene": "game", "objects": [{"name": "Odd", "layer": 33}]})");
    const std::string templateProblem =
        "assets/bad.json#/root/children/0: layer 40 is not one of 0 to 31";
    // Place and problem are kept apart because a warning puts "warning: " between them, while an
    // error joins them directly.
    const std::string scenePlace = "assets/scenes/game.json#/objects/0: ";
    const std::string sceneProblem = "layer 33 is not one of 0 to 31";

    {
        AssetDatabase db(root);
        Diagnostics diag;
        db.LoadAll(diag);
        // Loading alone finds nothing: both files are well formed, and a layer's range is judged
        // later.
        ASSERT_FALSE(diag.HasErrors()) << diag.Format();
        CheckAllData(db, diag, "scenes/game.json");
        EXPECT_EQ(diag.ErrorCount(), 2) << diag.Format();
        EXPECT_NE(diag.Format().find(templateProblem), std::string::npos) << diag.Format();
        EXPECT_NE(diag.Format().find(scenePlace + sceneProblem), std::string::npos)
            << diag.Format();
    }
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checking on first build" : "unchecked");
        AssetDatabase db(root);
        Diagnostics diag;
        // Set before anything is reported, so that problems of meaning become warnings and the run
        // goes on; the full check above leaves them as errors.
        diag.SetSemanticSeverity(Problem::Severity::Warning);
        db.LoadAll(diag);
        db.SetCheckOnFirstBuild(checked);
        LogCapture log;
        World world;
        LoadScene(world, db, "scenes/game.json", diag);
        // The scene's problem goes to diag when the scene loads, and must be there exactly when
        // checking is on.
        EXPECT_EQ(diag.Format().find(scenePlace + "warning: " + sceneProblem) != std::string::npos,
                  checked)
            << diag.Format();
        EXPECT_FALSE(diag.HasErrors());
        // The object with layer 33 is still built, with or without the check.
        EXPECT_EQ(world.RootCount(), 1);
        EXPECT_FALSE(log.Contains("layer 40"));  // not built yet

        // Prototype() builds the template for the first time, so the check of Bad happens here,
        // after LoadScene has returned; its warning goes to the log and not to diag.
        const Object& bad = db.FindTemplate("Bad")->Prototype();
        Object& first = world.Instantiate(bad);
        world.Instantiate(bad);
        EXPECT_TRUE(first.ActiveInHierarchy());
        // Two instances but one warning: the check belongs to the template's first build and is
        // not repeated for each copy.
        EXPECT_EQ(log.Count(LogLevel::Warning), checked ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, templateProblem), checked);
    }
}
