/*
 * Runs the settings store against real files in a temporary folder: round trips, files it cannot
 * use, and writes that fail. SetInt saves at once, so a second FilePrefs on the same folder shows
 * what reached the disk, while the first shows what is held in memory. LogCapture collects the
 * messages, and tests count them to check that a lasting problem is reported once. Contents that
 * cannot be used are moved aside, a file that cannot be read stays where it is, and values whose
 * write failed stay in memory until a later write succeeds.
 */
#include "engine/prefs/file_prefs.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <vector>

#include "tests/engine/prefs/file_size_limit.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/support/needs.h"
#include "tests/support/unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::AsideCopies;
using test::FileSizeLimit;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Lists everything in the folder, so a leftover temporary file or an aside copy shows up too.
// Sorted because directory iteration has no set order.
std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilePrefsTest, FreshInstanceReadsBackEveryKeyAndValue) {
    // The key with a zero byte needs its length given, 3 + 1 + 4 = 8; built from the bare literal
    // it would end at "nul". INT_MIN and INT_MAX are the ends of the range that must survive.
    const std::vector<std::pair<std::string, int>> entries = {
        {"LevelIndex", 12},
        {"LevelIndexPlayed", 13},
        {"", 1},
        {"quote\"d", INT_MIN},
        {"back\\slash", INT_MAX},
        {"new\nline\ttab", -1},
        {std::string("nul\0byte", 8), 7},
        {"\x01\x1f", 2},
        {"ünïcødé 🦠", 3},
        {"{\"json\": 1}", 4},
    };
    TempDir dir;
    {
        FilePrefs prefs(dir.Path());
        for (const auto& [key, value] : entries) prefs.SetInt(key, value);
    }
    FilePrefs reopened(dir.Path());
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetInt(key, 0), value) << key;
    }
    // The entry count shows that no two keys were merged, for example by cutting one at its zero
    // byte, and that nothing extra was written.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.Path() / "settings.json")).size(), entries.size());
}

TEST(FilePrefsTest, CreatesAMissingSaveFolderAndLeavesNoTemporaryFiles) {
    TempDir dir;
    fs::path saveDir = dir.Path() / "a" / "b";
    FilePrefs prefs(saveDir);
    // The folder, two missing levels deep, is there after construction, before any value is set.
    EXPECT_TRUE(fs::is_directory(saveDir));
    for (const char* key : {"LevelIndex", "audioON", "vibrationON"}) prefs.SetInt(key, 1);
    EXPECT_EQ(FileNames(saveDir), std::vector<std::string>{"settings.json"});
}

TEST(FilePrefsTest, UnusableFileIsKeptAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string contents;
        const char* problem;
    };
    // Each problem is a piece of the expected log line. For an overflowing number the column is
    // that of its last character: -1e400 fills columns 16 to 21. In the nested case the object is
    // level 1 and the first bracket, at column 24, is level 2, so the bracket at column 87 is
    // level 65, the first beyond the limit. The too large case is valid JSON, since trailing
    // spaces are allowed, so only its size can reject it.
    const std::vector<Case> cases = {
        {"empty", "", "parse error at line 1, column 1: syntax error"},
        {"bad json", "{\n  \"LevelIndex\": 3,\n  oops\n}", "parse error at line 3, column 3"},
        {"number beyond a double", "{\n  \"LevelIndex\": 3,\n  \"LevelIndexPlayed\": 1e400\n}",
         "parse error at line 3, column 27: number overflow parsing '1e400'"},
        {"negative number beyond a double", R"({"LevelIndex": -1e400, "audioON": 1})",
         "parse error at line 1, column 21: number overflow parsing '-1e400'"},
        {"key not UTF-8", "{\"LevelIndex\": 3, \"bad\xff\": 1}",
         "parse error at line 1, column 23: syntax error while parsing object key - invalid "
         "string: ill-formed UTF-8 byte"},
        // Deep enough to overflow the stack when written back, were it read.
        {"deeply nested",
         "{\"LevelIndex\": 3, \"x\": " + std::string(300000, '[') + std::string(300000, ']') + "}",
         "parse error at line 1, column 87: nesting deeper than 64 levels"},
        {"array", "[1, 2]", "not a JSON object"},
        {"number", "3", "not a JSON object"},
        {"too large", R"({"LevelIndex": 3})" + std::string(FilePrefs::kMaxFileBytes, ' '),
         "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.Path() / "settings.json";
        WriteFile(file, c.contents);
        LogCapture log;

        FilePrefs prefs(dir.Path());

        // Several cases hold a readable LevelIndex of 3 before the bad spot. It must not be taken
        // over: a file is used whole or not at all.
        EXPECT_FALSE(prefs.HasKey("LevelIndex"));
        EXPECT_EQ(prefs.GetInt("LevelIndex", 0), 0);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem)) << log.Lines()[0].text;
        auto copies = AsideCopies(dir.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), c.contents);

        // Saving goes on in a new settings.json, and the copy set aside keeps its bytes.
        prefs.SetInt("LevelIndex", 1);
        EXPECT_EQ(FilePrefs(dir.Path()).GetInt("LevelIndex", 0), 1);
        EXPECT_EQ(ReadFile(copies[0]), c.contents);
    }
}

TEST(FilePrefsTest, ValueThatIsNotAnIntCostsOnlyItsOwnKeyAndStaysInTheFile) {
    struct Case {
        const char* name;
        const char* stored;  // the JSON value of "audioON"
        const char* shown;
    };
    // The two large numbers are the first ones outside a 32-bit int on either side. The shown text
    // is the value as compact JSON, and a long one is cut and ended with dots, which also drops
    // its closing quote.
    const std::vector<Case> cases = {
        {"bool", "true", "(true)"},
        {"string", R"("1")", R"(("1"))"},
        {"float", "1.5", "(1.5)"},
        {"null", "null", "(null)"},
        {"above int", "2147483648", "(2147483648)"},
        {"below int", "-2147483649", "(-2147483649)"},
        {"object", R"({"on": [1, 2]})", R"(({"on":[1,2]}))"},
        {"long", R"("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")",
         R"(("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.Path() / "settings.json";
        WriteFile(file, std::string(R"({"LevelIndex": 5, "LevelIndexPlayed": 6, "audioON": )") +
                            c.stored + "}");
        // Compared as parsed JSON, so a change of spacing when the file is rewritten does not
        // matter.
        const nlohmann::json stored = nlohmann::json::parse(c.stored);
        LogCapture log;

        FilePrefs prefs(dir.Path());

        EXPECT_EQ(prefs.GetInt("LevelIndex", 0), 5);
        EXPECT_EQ(prefs.GetInt("LevelIndexPlayed", 0), 6);
        EXPECT_FALSE(prefs.HasKey("audioON"));
        EXPECT_EQ(prefs.GetInt("audioON", 1), 1);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string line = log.Lines()[0].text;
        EXPECT_TRUE(line.starts_with("Settings file " + file.string())) << line;
        EXPECT_NE(line.find(std::string(R"(value of "audioON" is not an int )") + c.shown),
                  std::string::npos)
            << line;
        EXPECT_TRUE(AsideCopies(dir.Path()).empty());

        // Other changes keep the value as stored; setting the key replaces it.
        prefs.SetInt("LevelIndex", 7);
        EXPECT_EQ(nlohmann::json::parse(ReadFile(file))["audioON"], stored);
        prefs.SetInt("audioON", 0);
        EXPECT_EQ(FilePrefs(dir.Path()).GetInt("audioON", 1), 0);
        EXPECT_EQ(FilePrefs(dir.Path()).GetInt("LevelIndex", 0), 7);
        // Still the one error from the first load: the file was opened twice more after audioON
        // was replaced, and neither load complained.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(FilePrefsTest, FileThatCannotBeReadIsReportedAndLeftAsItIs) {
    TempDir dir;
    fs::path file = dir.Path() / "settings.json";
    const std::string progress = R"({"LevelIndex": 5, "LevelIndexPlayed": 6})";
    WriteFile(file, progress);
    // The folder is open to everyone, so the unprivileged user could replace the file. That it
    // survives is the doing of FilePrefs, not of the folder's permissions.
    fs::permissions(dir.Path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);

    auto seen = testing_support::RunUnprivileged([&] {
        LogCapture log;
        FilePrefs prefs(dir.Path());
        prefs.SetInt("LevelIndex", 1);
        prefs.SetInt("audioON", 0);
        std::string lines = std::to_string(prefs.GetInt("LevelIndex", -1)) + "\n";
        for (const auto& line : log.Lines()) lines += line.text + "\n";
        return lines;
    });
    // Makes the file readable again for the comparison below, and does so before the possible
    // skip.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (!seen) IMMUNE_SKIP_UNLESS_CI("no user without the power to override file permissions");

    // The leading 1 is the value set in memory. One log line follows although two values were set,
    // so the writes that are held back add no messages.
    EXPECT_EQ(*seen, "1\nSettings file " + file.string() +
                         " cannot be read (Permission denied); using defaults and leaving the "
                         "file as it is, so settings are not saved in this run\n");
    EXPECT_EQ(ReadFile(file), progress);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"settings.json"});
}

TEST(FilePrefsTest, DirectoryInPlaceOfTheFileIsMovedAsideWithItsContents) {
    TempDir dir;
    fs::create_directory(dir.Path() / "settings.json");
    WriteFile(dir.Path() / "settings.json" / "keep", "x");
    LogCapture log;

    FilePrefs prefs(dir.Path());
    prefs.SetInt("audioON", 0);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    auto copies = AsideCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The directory is moved, not emptied or deleted, and the name is then free for a regular
    // file.
    EXPECT_EQ(ReadFile(copies[0] / "keep"), "x");
    EXPECT_EQ(FilePrefs(dir.Path()).GetInt("audioON", 1), 0);
}

TEST(FilePrefsTest, LaterCorruptionNeverOverwritesAnEarlierCopy) {
    TempDir dir;
    LogCapture log;
    // Each round loads a broken file and moves it aside, so the second copy needs a name of its
    // own or it would replace the first.
    for (const char* contents : {"first {", "second ["}) {
        WriteFile(dir.Path() / "settings.json", contents);
        FilePrefs prefs(dir.Path());
    }
    std::vector<std::string> kept;
    for (const auto& copy : AsideCopies(dir.Path())) kept.push_back(ReadFile(copy));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second ["}));
}

// A save folder below a regular file cannot be created, not even by root.
TEST(FilePrefsTest, UnwritableSaveFolderIsReportedOnceAndValuesStayInMemory) {
    TempDir dir;
    fs::path blocker = dir.Path() / "blocker";
    WriteFile(blocker, "not a folder");
    fs::path saveDir = blocker / "save";
    LogCapture log;

    FilePrefs prefs(saveDir);
    for (int i = 0; i < 5; ++i) prefs.SetInt("LevelIndex", i);

    EXPECT_EQ(prefs.GetInt("LevelIndex", -1), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, saveDir.string()));

    // With the blocker gone the folder can be created, and the next write does so. It saves all
    // values in memory, including the LevelIndex of 4 whose own write had failed.
    fs::remove(blocker);
    prefs.SetInt("audioON", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved"));
    FilePrefs reopened(saveDir);
    EXPECT_EQ(reopened.GetInt("LevelIndex", -1), 4);
    EXPECT_EQ(reopened.GetInt("audioON", 1), 0);
}

TEST(FilePrefsTest, FailedWriteKeepsThePreviousFileAndRemovesTheTemporaryOne) {
    TempDir dir;
    fs::path file = dir.Path() / "settings.json";
    FilePrefs prefs(dir.Path());
    prefs.SetInt("LevelIndex", 3);
    const std::string before = ReadFile(file);
    const std::string longKey(200, 'k');
    LogCapture log;
    {
        // Leaves room for 8 bytes more than the present file, far too few for the 200-character
        // key. Changing LevelIndex from 3 to 4 would fit by itself, but each save writes all
        // values, so the long key makes that one fail as well.
        FileSizeLimit fullDisk(before.size() + 8);
        prefs.SetInt(longKey, 1);
        prefs.SetInt("LevelIndex", 4);
    }
    // Two writes failed in a row, but only the first is reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(prefs.GetInt("LevelIndex", 0), 4);

    // The retry comes with the next write, even one that changes nothing.
    prefs.SetInt("LevelIndex", 4);
    FilePrefs reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("LevelIndex", 0), 4);
    EXPECT_EQ(reopened.GetInt(longKey, 0), 1);
}

// A link planted at the temporary name, or a file left there by a killed run, is replaced and
// never written through.
TEST(FilePrefsTest, WhateverStandsAtTheTemporaryNameIsReplacedNotWrittenThrough) {
    for (bool link : {true, false}) {
        SCOPED_TRACE(link ? "link" : "leftover file");
        TempDir dir;
        const fs::path victim = dir.Path() / "victim";
        WriteFile(victim, "precious");
        fs::path save = dir.Path() / "save";
        fs::create_directories(save);
        // The link's target is resolved from the save folder, so "../victim" is the file next to
        // it. Writing through the link would destroy its contents.
        if (link)
            fs::create_symlink("../victim", save / "settings.json.tmp");
        else
            WriteFile(save / "settings.json.tmp", "{\"LevelIndex\": 9");
        LogCapture log;
        FilePrefs prefs(save);
        prefs.SetInt("LevelIndex", 2);
        EXPECT_EQ(ReadFile(victim), "precious");
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(FileNames(save), std::vector<std::string>{"settings.json"});
        EXPECT_EQ(FilePrefs(save).GetInt("LevelIndex", 0), 2);
    }
}

TEST(FilePrefsTest, KeyThatIsNotUtf8StaysInMemoryWithoutBreakingTheFile) {
    TempDir dir;
    const std::string badKey = "bad\xff";
    LogCapture log;
    FilePrefs prefs(dir.Path());
    prefs.SetInt("audioON", 0);
    // The byte 0xff does not occur in valid UTF-8, so JSON cannot hold this key. It is set after
    // audioON, so the save it triggers must neither lose that value nor spoil the file.
    prefs.SetInt(badKey, 9);

    EXPECT_EQ(prefs.GetInt(badKey, 0), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid UTF-8"));
    FilePrefs reopened(dir.Path());
    EXPECT_FALSE(reopened.HasKey(badKey));
    EXPECT_EQ(reopened.GetInt("audioON", 1), 0);
}

}  // namespace
}  // namespace engine
