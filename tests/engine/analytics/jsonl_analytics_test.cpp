/*
 * Checks a writer that appends each progression event to analytics.jsonl as one JSON object on its
 * own line. The tests build it on a temporary folder with a fixed clock, track events, then read
 * the file back as raw bytes or as parsed lines. Some first damage, block or link the file, or
 * limit its size, and check both what is left on disk and what was logged. A LogCapture is created
 * before the step whose messages it counts.
 */
#include "engine/analytics/jsonl_analytics.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

#include "tests/engine/prefs/file_size_limit.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using namespace std::chrono;
using nlohmann::json;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Passed to the writer as its clock, so the time in an event can be compared exactly. The hour 4
// and second 2 also show the zero padding: 04:15:02.
system_clock::time_point FixedTime() {
    return sys_days{year{2026} / 12 / 23} + hours{4} + minutes{15} + seconds{2};
}

// getline drops the line break and also returns a last line that has none, so the count alone
// doesn't prove that the file ends cleanly. Tests that care about this compare the raw text
// instead.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::istringstream text(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

TEST(JsonlAnalyticsTest, WritesOneLinePerEventInTheSdkFieldOrder) {
    TempDir dir;
    JsonlAnalytics analytics(dir.Path(), FixedTime);
    analytics.TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    // Compared as text because parsed JSON objects are equal whatever the order of their keys.
    EXPECT_EQ(ReadFile(dir.Path() / "analytics.jsonl"),
              R"({"status":"start","name":"Level 001","score":0,"time":"2026-12-23T04:15:02Z"})"
              "\n");
}

TEST(JsonlAnalyticsTest, EveryStatusAndNameReadsBack) {
    struct Case {
        ProgressionStatus status;
        const char* statusName;
        std::string name;
        int score;
    };
    // The last name holds a quote and a line break. Written unescaped, the break would split one
    // event over two lines.
    const std::vector<Case> cases = {
        {ProgressionStatus::Start, "start", "Level 012", 0},
        {ProgressionStatus::Complete, "complete", "Level 1234", 7},
        {ProgressionStatus::Fail, "fail", "quote\" and\nnew line", -3},
    };
    TempDir dir;
    JsonlAnalytics analytics(dir.Path(), FixedTime);
    for (const Case& c : cases) analytics.TrackProgression(c.status, c.name, c.score);

    auto lines = Lines(analytics.Path());
    // Three events must give three lines, which also keeps lines[i] in range below.
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        json event = json::parse(lines[i]);
        EXPECT_EQ(event["status"], cases[i].statusName);
        EXPECT_EQ(event["name"], cases[i].name);
        EXPECT_EQ(event["score"], cases[i].score);
        EXPECT_EQ(event["time"], "2026-12-23T04:15:02Z");
    }
}

TEST(JsonlAnalyticsTest, LaterRunsAppend) {
    TempDir dir;
    // Each writer is a temporary that is gone at the end of its statement, so the second one opens
    // a file that already holds a line.
    JsonlAnalytics(dir.Path(), FixedTime)
        .TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    JsonlAnalytics(dir.Path(), FixedTime).TrackProgression(ProgressionStatus::Fail, "Level 001", 0);
    auto lines = Lines(dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["status"], "start");
    EXPECT_EQ(json::parse(lines[1])["status"], "fail");
}

TEST(JsonlAnalyticsTest, LastLineLeftWithoutItsEndIsMendedWhenTheFileIsOpened) {
    // The repair looks only at the end of the file. A tail that is a complete event is kept and
    // gets its line break; any other tail is dropped back to the last line break. Here
    // {"status":"comp is 15 bytes, the number the warning gives.
    const std::string whole = R"({"status":"start","name":"Level 001","score":0,"time":"t"})";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"cut event", whole + "\n" + R"({"status":"comp)", whole + "\n",
         "line 2 was cut off by a run that stopped while writing it; dropped its 15 bytes"},
        {"whole event without its line break", whole + "\n" + whole, whole + "\n" + whole + "\n",
         "line 2 had no line break"},
        {"zeros after a power cut", whole + "\n" + std::string(5, '\0'), whole + "\n",
         "line 2 was cut off"},
        {"nothing but a cut line", R"({"sta)", "", "line 1 was cut off"},
        {"whole lines only", whole + "\n", whole + "\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.Path() / "analytics.jsonl";
        WriteFile(file, c.before);
        // The repair happens in the constructor, so the capture has to be in place before it.
        LogCapture log;

        JsonlAnalytics analytics(dir.Path(), FixedTime);
        EXPECT_EQ(ReadFile(file), c.after);
        // A null warning stands for a file that needs no repair, where nothing at all may be
        // logged.
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string() + ": " + c.warning))
                << (log.Lines().empty() ? "" : log.Lines()[0].text);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }

        analytics.TrackProgression(ProgressionStatus::Fail, "Level 002", 0);
        auto lines = Lines(file);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(json::parse(lines.back())["name"], "Level 002");
        // The next event goes right behind the mended text, with nothing else changed and its own
        // line break at the end.
        EXPECT_EQ(ReadFile(file), c.after + lines.back() + "\n");
    }
}

TEST(JsonlAnalyticsTest, LineCutWhileTheGameRunsIsMendedBeforeTheNextEvent) {
    TempDir dir;
    JsonlAnalytics analytics(dir.Path(), FixedTime);
    analytics.TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    const std::string before = ReadFile(analytics.Path());
    WriteFile(analytics.Path(), before + R"({"status":"sta)");
    LogCapture log;
    analytics.TrackProgression(ProgressionStatus::Complete, "Level 001", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2 was cut off"));
    auto lines = Lines(analytics.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[1])["status"], "complete");
}

// A save folder below a regular file cannot be created, not even by root.
TEST(JsonlAnalyticsTest, UnwritableFileIsReportedOnceAndTheGameGoesOn) {
    TempDir dir;
    auto blocker = dir.Path() / "blocker";
    WriteFile(blocker, "not a folder");
    LogCapture log;
    JsonlAnalytics analytics(blocker / "save", FixedTime);
    for (int i = 0; i < 3; ++i)
        analytics.TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    // Opening and three events all fail on the same path, yet they give a single error between
    // them.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, analytics.Path().string()));

    // With the blocker gone the folder can be created, and the same writer recovers on its next
    // event. One line in the file means the three failed events were not kept for later.
    std::filesystem::remove(blocker);
    analytics.TrackProgression(ProgressionStatus::Complete, "Level 001", 0);
    EXPECT_EQ(Lines(analytics.Path()).size(), 1u);
}

TEST(JsonlAnalyticsTest, LinkInPlaceOfTheFileIsReportedAndNeverWrittenThrough) {
    TempDir dir;
    const auto victim = dir.Path() / "victim";
    // Without a final line break, the target would be changed by a repair as well as by an append,
    // so unchanged text rules out both.
    WriteFile(victim, "precious, without a line break");
    std::filesystem::create_directories(dir.Path() / "save");
    std::filesystem::create_symlink("../victim", dir.Path() / "save" / "analytics.jsonl");
    LogCapture log;
    JsonlAnalytics analytics(dir.Path() / "save", FixedTime);
    analytics.TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    analytics.TrackProgression(ProgressionStatus::Complete, "Level 001", 0);
    EXPECT_EQ(ReadFile(victim), "precious, without a line break");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "symbolic link"));
}

TEST(JsonlAnalyticsTest, WriteCutShortByAFullDiskLeavesNoPartialLine) {
    TempDir dir;
    JsonlAnalytics analytics(dir.Path(), FixedTime);
    analytics.TrackProgression(ProgressionStatus::Start, "Level 001", 0);
    const std::string before = ReadFile(analytics.Path());
    LogCapture log;
    {
        // Leaves room for 10 bytes of the second event, so its write fails partway. The bytes that
        // did fit must be taken back, leaving the file exactly as it was.
        test::FileSizeLimit fullDisk(before.size() + 10);
        analytics.TrackProgression(ProgressionStatus::Complete, "Level 001", 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadFile(analytics.Path()), before);
}

}  // namespace
}  // namespace engine
