/*
 * Takes the text form of a pointer script in both directions. Format and Save write the screen
 * size and the events with their frames, and Parse and Load read them back, giving an empty result
 * and logged errors when something is wrong. Sample and ExpectSame serve the round trips through
 * text and through a file, and the tables of bad input fix the wording and line numbers of the
 * messages. A LogCapture has to exist before the call whose messages it is to hold.
 */
#include "engine/input/input_script.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;

// These numbers easily lose something as text: 0.1f has no exact binary form, 1e-7f is tiny,
// 1234.5678f needs many digits and -0.0f has a sign.
InputScript Sample() {
    return {{1080, 1920},
            {{0, Kind::Press, {540, 300}},
             {0, Kind::Move, {541.25f, 300}},
             {5, Kind::Move, {0.1f, 1e-7f}},
             {5, Kind::Move, {-0.0f, 1234.5678f}},
             {9, Kind::Release, {1079.999f, 1919.5f}}}};
}

void ExpectSame(const InputScript& a, const InputScript& b) {
    EXPECT_EQ(a.screenSize, b.screenSize);
    EXPECT_EQ(a.events, b.events);
}

TEST(InputScriptTest, FormatReadsBackExactly) {
    LogCapture log;
    auto parsed = InputScript::Parse(Sample().Format(), "sample");
    ASSERT_TRUE(parsed) << Sample().Format();
    ExpectSame(*parsed, Sample());
    // Comparing floats treats -0 and 0 as equal, so the text is compared as well, where a lost
    // sign can show.
    EXPECT_EQ(parsed->Format(), Sample().Format());
}

TEST(InputScriptTest, CommentsBlankLinesTabsAndWindowsLineEndsAreAccepted) {
    // The text mixes both kinds of line end, puts a comment straight after a number and has no
    // line end after its last line.
    auto parsed = InputScript::Parse(
        "# recorded by hand\r\n\r\n  screen\t720 1280 # portrait\r\n\n3 press 1 2\r\n"
        "3\tmove  1.5\t2#no space before the comment\n4 release 1.5 2",
        "hand.txt");
    ASSERT_TRUE(parsed);
    ExpectSame(
        *parsed,
        {{720, 1280},
         {{3, Kind::Press, {1, 2}}, {3, Kind::Move, {1.5f, 2}}, {4, Kind::Release, {1.5f, 2}}}});
}

TEST(InputScriptTest, BadLineIsReportedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string header = "screen 1080 1920\n";
    const std::vector<Case> cases = {
        {"", "bad.txt: empty script"},
        {"# only a comment\n", "bad.txt: empty script"},
        {"0 press 1 2\n", "bad.txt:1: expected 'screen <width> <height>' before the first"},
        {"screen 1080\n", "bad.txt:1: expected 'screen <width> <height>'"},
        {"screen 0 1920\n",
         "bad.txt:1: screen size '0 1920' cannot be real: sizes are 1 to 100000"},
        {"screen 1e-40 1920\n", "bad.txt:1: screen size '1e-40 1920' cannot be real"},
        {"screen 1080 -1920\n", "bad.txt:1: screen size '1080 -1920' cannot be real"},
        {"screen 1e30 1920\n", "bad.txt:1: screen size '1e30 1920' cannot be real"},
        {"screen 1080 inf\n", "bad.txt:1: expected 'screen <width> <height>' with sizes from 1"},
        {"screen wide 1920\n", "bad.txt:1: expected 'screen"},
        {header + "screen 720 1280\n", "bad.txt:2: the screen size is given twice"},
        {header + "\n1 tap 1 2\n", "bad.txt:3: unknown verb 'tap'"},
        {header + "1 PRESS 1 2\n", "bad.txt:2: unknown verb 'PRESS'"},
        {header + "one press 1 2\n", "bad.txt:2: frame 'one' is not a whole number"},
        {header + "-1 press 1 2\n", "bad.txt:2: frame '-1' is not a whole number"},
        {header + "1.5 press 1 2\n", "bad.txt:2: frame '1.5' is not a whole number"},
        {header + "99999999999 press 1 2\n", "bad.txt:2: frame '99999999999'"},
        {header + "1 press x 2\n", "bad.txt:2: position 'x 2' is not a pair of numbers"},
        {header + "1 press 1 2px\n", "bad.txt:2: position '1 2px'"},
        {header + "1 press nan 2\n", "bad.txt:2: position 'nan 2'"},
        {header + "1 press 1 inf\n", "bad.txt:2: position '1 inf'"},
        {header + "1 press 1e30 2\n",
         "bad.txt:2: position '1e30 2' cannot be real: more than a screen's size off the 1080 by "
         "1920 screen"},
        {header + "1 move -1081 2\n", "bad.txt:2: position '-1081 2' cannot be real"},
        {header + "1 move 2 3841\n", "bad.txt:2: position '2 3841' cannot be real"},
        {header + "1 press 1\n", "bad.txt:2: expected '<frame> press|move|release <x> <y>'"},
        {header + "1 press 1 2 3\n", "bad.txt:2: expected '<frame>"},
        {header + "5 press 1 2\n4 release 1 2\n", "bad.txt:3: frame 4 comes after frame 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case makes the count below the errors of that text alone.
        LogCapture log;
        EXPECT_FALSE(InputScript::Parse(c.text, "bad.txt"));
        // This has to stop the test on failure, because the next check reads the first logged
        // line. The expected messages may be just the beginning of what is logged.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.Lines()[0].text;
    }
}

TEST(InputScriptTest, PositionsOffTheScreenByUpToItsSizeAreAccepted) {
    LogCapture log;
    // These are the limits themselves: x from -100 to 200 and y from -200 to 400 for a screen of
    // 100 by 200.
    auto parsed = InputScript::Parse(
        "screen 100 200\n0 press -100 -200\n1 move 200 400\n2 release 50 100\n", "edges");
    ASSERT_TRUE(parsed) << log.Lines().size();
    EXPECT_EQ(parsed->events.size(), 3u);
}

TEST(InputScriptTest, EveryBadLineIsReportedUpToALimit) {
    LogCapture log;
    EXPECT_FALSE(InputScript::Parse("screen 1 1\n1 tap 0 0\n2 move 0 0\n3 tap 0 0\n", "s"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("s:4: unknown verb"));

    log.Clear();
    std::string junk = "screen 1 1\n";
    for (int i = 0; i < 1000; ++i) junk += "?\n";
    EXPECT_FALSE(InputScript::Parse(junk, "junk"));
    // The first 20 problems are logged one by one and a last message counts the rest: 1000 - 20 =
    // 980, which makes 21 errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 21);
    EXPECT_TRUE(log.Contains("junk: 980 more problems not shown"));
}

TEST(InputScriptTest, SavedFileLoadsBackAndFileProblemsNameTheFile) {
    test::TempDir dir;
    auto path = dir.Path() / "run.input";
    ASSERT_TRUE(Sample().Save(path));
    auto loaded = InputScript::Load(path);
    ASSERT_TRUE(loaded);
    ExpectSame(*loaded, Sample());

    LogCapture log;
    EXPECT_FALSE(InputScript::Load(dir.Path() / "missing.input"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.input: cannot be read"));
    // A folder exists but is no script, and it has to be reported as unreadable rather than taken
    // for an empty one.
    EXPECT_FALSE(InputScript::Load(dir.Path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir.Path().string() + ": cannot be read"));
    // Save does not create the folders leading to the file, so this path fails.
    EXPECT_FALSE(Sample().Save(dir.Path() / "no" / "such" / "folder.input"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder.input: cannot be written"));
}

}  // namespace
}  // namespace engine
