/*
 * Drives the immune-track program from outside: a test puts JSON files in a fresh temp folder,
 * runs the tool through RunImmuneTrack and judges it by its exit code, its printed text and the
 * files left behind. Edits are checked against the library, by making the same change to a Track
 * in memory and comparing the JSON of both. Exit code 0 means success and 2 a refused command,
 * which must leave the input file as it was. LevelWith and kTrackPointer belong together: one
 * builds a level, the other says where its track lies.
 */
#include "game/track/track_json.h"
#include "tests/game/track/tool_runner.h"
#include "tests/game/track/track_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace game {
namespace {

using engine::vec3;
using nlohmann::json;
using testing::ReadFile;
using testing::RunImmuneTrack;
using testing::TempDir;
using testing::ToolRun;
using testing::WriteFile;

// The second component of the second child in the level that LevelWith builds. Reordering the
// objects or components there breaks this path and the tests that rely on it.
const std::string kTrackPointer = "/root/children/1/components/1/fields/Track";

// A level with other objects and components around the track, and values of several kinds.
json LevelWith(const json& track) {
    // The number in big is odd and above 2^53, so a tool that passed it through a double would
    // change it. tiny is far below the range of float, and the text holds an escaped quote and a
    // letter outside ASCII.
    json level = json::parse(R"({
      "name": "Level01",
      "root": {"name": "Level01", "children": [
        {"name": "Pickups", "tag": "Untagged", "children": []},
        {"name": "Track", "tag": "Track", "components": [
          {"type": "Transform", "fields": {"position": [5, 0, 0]}},
          {"type": "TrackInfo", "fields": {"Note": "keep me"}}]}]},
      "settings": {"gravity": -9.81, "big": 12345678901234567, "tiny": 1e-300, "text": "a\"b\u00e9"}
    })");
    // For null, the TrackInfo component stays without a Track field, which is the state create has
    // to fill. Otherwise indexing by the pointer adds the missing field.
    if (!track.is_null()) level[json::json_pointer(kTrackPointer)] = track;
    return level;
}

// A failed read is recorded but does not stop the test; the caller then gets the default track of
// one segment at the origin.
Track ParseTrack(const json& j) {
    std::vector<TrackIssue> issues;
    Track track(vec3(0.f));
    EXPECT_TRUE(ReadTrack(j, track, issues));
    return track;
}

json ReadJson(const std::string& path) {
    // Malformed text makes parse throw, which GoogleTest reports as a failure of the running test.
    return json::parse(ReadFile(path));
}

void ExpectSuccess(const ToolRun& run) {
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST(TrackTool, CreatesABareTrackFile) {
    TempDir dir;
    std::string file = dir.File("track.json");
    ToolRun run = RunImmuneTrack({file, "create", "--centre", "1,2,-3"});
    ExpectSuccess(run);
    Track expected(vec3(1, 2, -3));
    expected.EvaluateParameters(64, true);
    // WriteTrack leaves out the table and the length, so this compares the points, the automatic
    // switch and the flags.
    EXPECT_EQ(ReadJson(file), WriteTrack(expected));
    EXPECT_NE(run.out.find("created"), std::string::npos);
    // A second create would replace the track: refused without --force.
    EXPECT_EQ(RunImmuneTrack({file, "create"}).code, 2);
    ExpectSuccess(RunImmuneTrack({file, "create", "--force"}));
    // Without --centre the new track starts at the origin, which also shows that the one at (1, 2,
    // -3) was replaced.
    EXPECT_EQ(ParseTrack(ReadJson(file))[0], vec3(0.f));
}

TEST(TrackTool, CreatesIntoALevelAndKeepsEverythingElse) {
    TempDir dir;
    std::string file = dir.File("level.json");
    // The component has no Track field yet, so create needs no --force here.
    WriteFile(file, LevelWith(nullptr).dump(4));
    ExpectSuccess(RunImmuneTrack({file, "create"}));
    json level = ReadJson(file);
    json track = level.at(json::json_pointer(kTrackPointer));
    EXPECT_EQ(ParseTrack(track).Points(), Track(vec3(0.f)).Points());
    level[json::json_pointer(kTrackPointer)] = nullptr;
    // Taking out the one field that create added must give back the starting level. Values are
    // compared here, not text; the layout has its own test below.
    level["root"]["children"][1]["components"][1]["fields"].erase("Track");
    EXPECT_EQ(level, LevelWith(nullptr));
}

// The file's indentation, then one line for what fits: an edit changes the line it edits.
TEST(TrackTool, AnEditKeepsTheFileLayoutAndChangesOnlyWhatItEdits) {
    // The pickup and the short lists stand on one line, while longer values are broken up. The
    // json library's own dump(4) would put every list item on a line of its own, so it could not
    // reproduce this text.
    const std::string fourSpaces = R"({
    "template": "Level01",
    "root": {
        "name": "Level01",
        "children": [
            {"name": "Health 001", "instance": "HealthPickup", "position": [1.5, 0.5, 12.0]},
            {
                "name": "Track",
                "tag": "Track",
                "components": [
                    {
                        "type": "TrackInfo",
                        "fields": {
                            "Track": {
                                "_points": [
                                    [0.0, 0.0, 0.0],
                                    [0.0, 0.0, 0.5],
                                    [0.0, 0.0, 1.5],
                                    [0.0, 0.0, 2.0],
                                    [0.0, 0.0, 2.5],
                                    [2.0, 0.0, 3.5],
                                    [2.0, 0.0, 4.0]
                                ],
                                "_autoSetControlPoints": false,
                                "_segmentStatus": [true, true]
                            }
                        }
                    }
                ]
            }
        ]
    }
}
)";
    std::string tabs = fourSpaces;
    // The position is not moved past the new tab: the next search starts on it and finds the
    // following group of four. Runs of four spaces occur only as indentation, so no string value
    // is changed.
    for (std::size_t at = 0; (at = tabs.find("    ", at)) != std::string::npos;)
        tabs.replace(at, 4, "\t");
    for (const std::string& original : {fourSpaces, tabs}) {
        TempDir dir;
        std::string file = dir.File("level.json");
        WriteFile(file, original);
        ExpectSuccess(RunImmuneTrack({file, "toggle", "1"}));
        // The expected file is made by editing the text, not through a JSON library. The list of
        // flags is 12 characters long and occurs once, so only the second flag differs.
        std::string toggled = original;
        toggled.replace(toggled.find("[true, true]"), 12, "[true, false]");
        EXPECT_EQ(ReadFile(file), toggled);
        // The second toggle undoes the first, so the file must return to its starting bytes with
        // either kind of indentation.
        ExpectSuccess(RunImmuneTrack({file, "toggle", "1"}));
        EXPECT_EQ(ReadFile(file), original);
    }
}

// What immune-levelgen writes, immune-track reads and writes back byte for byte.
TEST(TrackTool, ACommittedLevelComesBackByteForByte) {
    // The path is relative, so the tests have to run from the folder that holds assets. The tool
    // works on a copy, and the committed file is only read.
    const std::string original = ReadFile("assets/levels/level_03.json");
    TempDir dir;
    std::string file = dir.File("level_03.json");
    WriteFile(file, original);
    ExpectSuccess(RunImmuneTrack({file, "toggle", "0"}));
    // Without this check, a tool that wrote nothing at all would pass the test.
    EXPECT_NE(ReadFile(file), original);
    ExpectSuccess(RunImmuneTrack({file, "toggle", "0"}));
    EXPECT_EQ(ReadFile(file), original);
}

TEST(TrackTool, CreatesATrackObjectInALevelWithoutOne) {
    TempDir dir;
    std::string file = dir.File("level.json");
    // No object here has a TrackInfo component, so create has to add an object of its own after
    // Ground.
    WriteFile(file,
              R"({"name":"Level02","root":{"name":"Level02","children":[{"name":"Ground"}]}})");
    ExpectSuccess(RunImmuneTrack({file, "create"}));
    json level = ReadJson(file);
    const json& object = level["root"]["children"][1];
    EXPECT_EQ(object["name"], "Track");
    EXPECT_EQ(object["tag"], "Track");
    EXPECT_EQ(object["components"][0]["type"], "TrackInfo");
    EXPECT_EQ(ParseTrack(object["components"][0]["fields"]["Track"]).SegmentCount(), 1);
    // The neighbour must not gain fields, such as an empty list of children, when the level is
    // written back.
    EXPECT_EQ(level["root"]["children"][0], json({{"name", "Ground"}}));
    ExpectSuccess(RunImmuneTrack({file, "info"}));  // and it is found again
}

// Runs one edit on a level file and the same edit on the library's track; compares both and
// checks that the rest of the level is untouched.
void ExpectEdit(const std::vector<std::string>& args, const std::function<void(Track&)>& edit,
                Track start = testing::TwoSegmentTrack()) {
    TempDir dir;
    std::string file = dir.File("level.json");
    WriteFile(file, LevelWith(WriteTrack(start)).dump(2));
    std::vector<std::string> command = {file};
    command.insert(command.end(), args.begin(), args.end());
    ToolRun run = RunImmuneTrack(command);
    // ASSERT leaves only this function, not the test that called it, so the caller's next edits
    // still run.
    ASSERT_EQ(run.code, 0) << run.err;

    Track expected = start;
    edit(expected);
    expected.EvaluateParameters(64, true);
    json level = ReadJson(file);
    EXPECT_EQ(level.at(json::json_pointer(kTrackPointer)), WriteTrack(expected)) << args[0];
    // The track is set to null on both sides so that only its surroundings are compared.
    // LevelWith(nullptr) has no Track field, and the assignment below creates it.
    level[json::json_pointer(kTrackPointer)] = nullptr;
    json untouched = LevelWith(nullptr);
    untouched[json::json_pointer(kTrackPointer)] = nullptr;
    EXPECT_EQ(level, untouched) << args[0];
}

TEST(TrackTool, EditsMatchTheLibrary) {
    // The tool's arguments differ from the library's in places. split takes the segment first
    // where SplitSegment takes it last, and delete takes an anchor number where DeleteSegment
    // takes a point index. Anchors are every third point, so anchor 1 is point 3.
    ExpectEdit({"add", "4,0,9"}, [](Track& t) { t.AddSegment({4, 0, 9}); });
    ExpectEdit({"split", "1", "1,0,2.5"}, [](Track& t) { t.SplitSegment({1, 0, 2.5f}, 1); });
    // With no point given, the tool has to pick one on the curve itself, the one EvaluateTime
    // gives for 0.5.
    ExpectEdit({"split", "0"}, [](Track& t) { t.SplitSegment(t.EvaluateTime(0.5f), 0); });
    ExpectEdit({"delete", "1"}, [](Track& t) { t.DeleteSegment(3); });
    ExpectEdit({"move", "2", "-1,0,1.5"}, [](Track& t) { t.MovePoint(2, {-1, 0, 1.5f}); });
    // Point 3 is an anchor, while point 2 above is a control. A leading plus sign must be accepted
    // as part of the number.
    ExpectEdit({"move", "3", "+0.5,1,2"}, [](Track& t) { t.MovePoint(3, {0.5f, 1, 2}); });
    ExpectEdit({"toggle", "1"}, [](Track& t) { t.ToggleSegmentStatus(1); });
    ExpectEdit({"auto", "on"}, [](Track& t) { t.SetAutoSetControlPoints(true); });
}

TEST(TrackTool, EditsWithAutomaticControlsKeepThemAutomatic) {
    Track start = testing::TwoSegmentTrack();
    start.SetAutoSetControlPoints(true);
    ExpectEdit(
        {"add", "0,0,9"},
        [](Track& t) {
            // With the switch on, the tool must place all control points anew after the edit,
            // which the second call repeats here.
            t.AddSegment({0, 0, 9});
            t.AutoSetAllControlPoints();
        },
        start);
    ExpectEdit(
        {"move", "3", "1,0,2"},
        [](Track& t) {
            // The point moved is an anchor, because the tool refuses to move a control point while
            // automatic controls are on.
            t.MovePoint(3, {1, 0, 2});
            t.AutoSetAllControlPoints();
        },
        start);
    ExpectEdit(
        {"auto", "off"}, [](Track& t) { t.SetAutoSetControlPoints(false); }, start);
}

TEST(TrackTool, RewritingATrackChangesNoValue) {
    // An edit that changes nothing (auto off on a track where it is off) writes the same values.
    TempDir dir;
    std::string file = dir.File("level.json");
    // WindingTrack yields coordinates such as 3.37 and 0.2, which float holds only approximately,
    // and one segment gets disabled below. Lost digits or reset flags would therefore show.
    Track track = testing::WindingTrack(4);
    track.ToggleSegmentStatus(2);
    track.EvaluateParameters(64, true);
    json level = LevelWith(WriteTrack(track));
    WriteFile(file, level.dump(2));
    ExpectSuccess(RunImmuneTrack({file, "auto", "off"}));
    EXPECT_EQ(ReadJson(file), level);
}

TEST(TrackTool, PointerSelectsAnotherPlace) {
    TempDir dir;
    std::string file = dir.File("tracks.json");
    // This document is not a level and keeps its track two keys down, so --pointer has to say
    // where to look.
    json doc = {{"tracks", {{"main", WriteTrack(testing::TwoSegmentTrack())}}}, {"other", 1}};
    WriteFile(file, doc.dump());
    ToolRun info = RunImmuneTrack({file, "info", "--json", "--pointer", "/tracks/main"});
    ExpectSuccess(info);
    json facts = json::parse(info.out);
    EXPECT_EQ(facts["segments"], 2);
    EXPECT_EQ(facts["pointer"], "/tracks/main");
    // The second segment starts where the default piece ends, 2 units along z.
    EXPECT_EQ(facts["segmentList"][1]["start"], json({0.0, 0.0, 2.0}));

    // Here the option's value follows an equals sign; above it was a separate argument. Both forms
    // must work.
    ExpectSuccess(RunImmuneTrack({file, "toggle", "0", "--pointer=/tracks/main"}));
    EXPECT_FALSE(ParseTrack(ReadJson(file)["tracks"]["main"]).GetSegmentStatus(0));
    EXPECT_EQ(ReadJson(file)["other"], 1);
    // Nothing is stored under spare yet, so create adds the key and needs no --force.
    ExpectSuccess(RunImmuneTrack({file, "create", "--pointer", "/tracks/spare"}));
    EXPECT_EQ(ParseTrack(ReadJson(file)["tracks"]["spare"]).SegmentCount(), 1);
}

TEST(TrackTool, InfoReportsLengthAndSegments) {
    TempDir dir;
    std::string file = dir.File("track.json");
    Track track = testing::TwoSegmentTrack();
    track.ToggleSegmentStatus(1);
    WriteFile(file, WriteTrack(track).dump());
    ToolRun run = RunImmuneTrack({file, "info", "--json"});
    ExpectSuccess(run);
    json facts = json::parse(run.out);
    track.EvaluateParameters(64, true);
    EXPECT_EQ(facts["length"].get<float>(), track.StoredLength());
    EXPECT_EQ(facts["storedLength"].get<float>(), track.StoredLength())
        << "a track stored without a table is measured when read";
    EXPECT_EQ(facts["points"], 7);
    ASSERT_EQ(facts["segmentList"].size(), 2u);
    EXPECT_EQ(facts["segmentList"][1]["enabled"], false);
    // With 64 samples to a segment, entries 0 to 63 belong to segment 0, and entry 64 is the first
    // of segment 1.
    EXPECT_EQ(facts["segmentList"][1]["startDistance"].get<float>(), track.GetLUT()[64].Distance);
    // The default piece has its four points on the z axis, so it is straight and its curvature is
    // exactly 0.
    EXPECT_EQ(facts["segmentList"][0]["maxCurvature"].get<float>(), 0.f);

    ToolRun text = RunImmuneTrack({file, "info"});
    ExpectSuccess(text);
    EXPECT_NE(text.out.find("segments 2"), std::string::npos);
    EXPECT_NE(text.out.find("segment 1: disabled"), std::string::npos);
}

TEST(TrackTool, SvgDrawsSegmentsInTheirColours) {
    TempDir dir;
    std::string file = dir.File("track.json");
    // With the segment added below there are three, which have 3 * 3 + 1 = 10 points: 4 anchors
    // and 6 controls, with one handle to each control. Segment 0 stays active, 1 gets selected and
    // 2 is disabled, so each of the three colours is expected once.
    Track track = testing::TwoSegmentTrack();
    track.AddSegment({0, 0, 8});
    track.ToggleSegmentStatus(2);
    WriteFile(file, WriteTrack(track).dump());
    std::string svg = dir.File("top.svg");
    ExpectSuccess(RunImmuneTrack({file, "svg", svg, "--selected", "1"}));
    std::string text = ReadFile(svg);
    auto count = [&](const std::string& needle) {
        std::size_t n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos;
             at = text.find(needle, at + 1))
            ++n;
        return n;
    };
    // A search backwards from position 0 can match only at the very beginning, so this checks how
    // the file starts.
    EXPECT_EQ(text.rfind("<svg", 0), 0u);
    EXPECT_NE(text.find("data-segment=\"0\" points=\""), std::string::npos);
    EXPECT_EQ(count("class=\"segment\""), 3u);
    EXPECT_EQ(count("class=\"anchor\""), 4u);
    EXPECT_EQ(count("class=\"control\""), 6u);
    EXPECT_EQ(count("class=\"handle\""), 6u);
    EXPECT_EQ(count("stroke=\"#00bf00\" stroke-width=\"4\" stroke-linecap"), 1u);  // active
    EXPECT_EQ(count("stroke=\"#00ff00\" stroke-width=\"7\" stroke-linecap"), 1u);  // selected
    EXPECT_EQ(count("stroke=\"#800000\" stroke-width=\"4\" stroke-linecap"), 1u);  // inactive

    // A selected segment that is disabled must still look different from both other kinds: bright
    // red in place of dark red, and as thick as a selected active one. text still holds the first
    // picture, so the file is read again.
    ExpectSuccess(RunImmuneTrack({file, "svg", svg, "--selected", "2"}));
    EXPECT_NE(ReadFile(svg).find("stroke=\"#ff0000\" stroke-width=\"7\""), std::string::npos);
}

TEST(TrackTool, ObjExportsTheRoadMesh) {
    TempDir dir;
    std::string file = dir.File("track.json");
    WriteFile(file, WriteTrack(testing::TwoSegmentTrack()).dump());
    std::string obj = dir.File("road.obj");
    ExpectSuccess(RunImmuneTrack({file, "obj", obj, "--resolution", "8"}));
    std::string text = ReadFile(obj);
    // Searching for a newline followed by the prefix finds only the starts of lines, and the space
    // after the letter keeps out vt and vn lines. text is captured by reference, so after the
    // second export the same lambda counts the new mesh.
    auto lines = [&](const std::string& prefix) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find("\n" + prefix, at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    // Two segments at 8 steps give 2 * 8 + 1 = 17 rings, the extra one ending the last step. With
    // 2 profile points each, that is 34 vertices. The 16 gaps between rings take 2 triangles each,
    // so there are 32 faces.
    EXPECT_EQ(lines("v "), (2u * 8u + 1u) * 2u);
    EXPECT_EQ(lines("f "), 2u * 8u * 2u);
    EXPECT_NE(text.find("usemtl Road"), std::string::npos);

    std::string profile = dir.File("profile.json");
    WriteFile(
        profile,
        R"({"Material": "Kerb", "Points": [[-2, 0.2], [-2, 0], [2, 0], [2, 0.2]], "UV": [0, 0.1, 0.9, 1]})");
    ExpectSuccess(RunImmuneTrack({file, "obj", obj, "--profile", profile, "--resolution", "8"}));
    text = ReadFile(obj);
    // There are still 17 rings, but the profile now has 4 points: 68 vertices.
    EXPECT_EQ(lines("v "), (2u * 8u + 1u) * 4u);
    EXPECT_NE(text.find("usemtl Kerb"), std::string::npos);

    // Two faults at once: a coordinate that is text, and one UV value for two points. The tool
    // must name both in a single run, under the path of the profile and not that of the track.
    WriteFile(profile, R"({"Points": [[-2, 0], [2, "x"]], "UV": [0]})");
    ToolRun bad = RunImmuneTrack({file, "obj", obj, "--profile", profile});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find(profile + ": /Points/1/1"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find(profile + ": /UV"), std::string::npos) << bad.err;
}

// Shared by the add, move and create cases below. svg and obj store no track, and they are
// expected to give a message about drawing instead.
const std::string kTooFar =
    "the edit would put the points too far apart to measure the track (its length overflows); "
    "nothing written";

// One refused run: content goes into a file, and args follow that file's path on the command line.
// An argument that is exactly FILE is replaced by the path; in a message, only a FILE at its start
// is.
struct BadInput {
    const char* name;
    std::string content;  // of FILE
    std::vector<std::string> args;
    std::vector<std::string> messages;  // each must appear in stderr; "FILE" stands for the path
};

TEST(TrackTool, BadInputIsReportedAndChangesNothing) {
    json threePoints = WriteTrack(Track(vec3(0.f)));
    // A new track has four points, so taking out the last leaves one too few.
    threePoints["_points"].erase(3);
    const std::string level = LevelWith(WriteTrack(testing::TwoSegmentTrack())).dump(2);
    // Dumped without indentation, so that the point can be found as a piece of text. 1e39 fits a
    // double but not a float: the JSON parses, and it is the track check that reports coordinate 2
    // of point 1.
    std::string nonFinite = LevelWith(WriteTrack(testing::TwoSegmentTrack())).dump();
    nonFinite.replace(nonFinite.find("[0.0,0.0,0.5]"), 13, "[0.0,0.0,1e39]");
    const std::string overflow = "{\"_points\": [[0, 0, 0],\n  [0, 0, 1e999]]}";
    Track automatic = testing::TwoSegmentTrack();
    automatic.SetAutoSetControlPoints(true);
    json farPoints = WriteTrack(testing::TwoSegmentTrack());
    // Finite as a float, so the coordinate is accepted by the read; it is the length of the track
    // that overflows.
    farPoints["_points"][6] = {1e30, 0, 0};
    const std::string tooFar = farPoints.dump();
    // 62 objects deep, one short of the game's limit: a track inside would go past it.
    std::string deep, deepPointer;
    for (int i = 0; i < 61; ++i) {
        deep += "{\"a\": ";
        deepPointer += "/a";
    }
    // A track placed at deepPointer + "/t" would be level 63, its _points list level 64 and each
    // point level 65, one more than the 64 allowed. The file as it stands can be read, so the tool
    // has to check what it is about to write.
    deep += "{}" + std::string(61, '}');

    // Some sizes are chosen to break one rule alone. 100003 points are 3 * 33334 + 1, a valid
    // count, so only the list limit of 100000 is passed. 1000 segments at 4096 samples make
    // 4096000, a little over 4000000. In the last case the brace is level 1 and the first bracket,
    // in column 13, is level 2, so the bracket in column 76 is level 65, the first one past the
    // limit.
    const std::vector<BadInput> cases = {
        {"three points",
         LevelWith(threePoints).dump(2),
         {"info"},
         {"FILE: " + kTrackPointer + "/_points: a track needs at least 4 points"}},
        {"non-finite coordinate",
         nonFinite,
         {"add", "1,1,1"},
         {"FILE: " + kTrackPointer + "/_points/1/2"}},
        {"number overflow",
         overflow,
         {"info"},
         {"FILE:2:14: malformed JSON: number overflow parsing '1e999'"}},
        {"malformed file",
         "{\n  \"_points\": [\n    [0, 0, 0],,\n",
         {"info"},
         {"FILE:3:15: malformed JSON: syntax error"}},
        {"segment out of range",
         level,
         {"toggle", "2"},
         {"FILE", "segment 2 out of range", "0..1"}},
        {"point out of range", level, {"move", "7", "0,0,0"}, {"point 7 out of range", "0..6"}},
        {"anchor out of range", level, {"delete", "3"}, {"anchor 3 out of range"}},
        {"negative index", level, {"split", "-1"}, {"segment must be a whole number"}},
        {"selected out of range",
         level,
         {"svg", "out.svg", "--selected", "9"},
         {"--selected segment 9 out of range"}},
        {"bad point", level, {"add", "1,2"}, {"X,Y,Z", "'1,2'"}},
        {"non-finite point", level, {"add", "1,nan,2"}, {"X,Y,Z"}},
        {"unknown flag", level, {"info", "--frobnicate"}, {"unknown option --frobnicate"}},
        {"flag of another command",
         level,
         {"toggle", "0", "--selected", "1"},
         {"--selected does not apply"}},
        {"missing value", level, {"info", "--pointer"}, {"--pointer needs a value"}},
        {"too many arguments",
         level,
         {"toggle", "0", "1"},
         {"wrong number of arguments", "toggle SEGMENT"}},
        {"unknown command", level, {"frob"}, {"unknown command 'frob'"}},
        {"bad pointer", level, {"info", "--pointer", "tracks"}, {"bad --pointer 'tracks'"}},
        {"nothing at pointer",
         level,
         {"info", "--pointer", "/nope"},
         {"nothing at --pointer /nope"}},
        {"no track", R"({"name": "Empty"})", {"info"}, {"FILE: no track found"}},
        {"last segment",
         WriteTrack(Track(vec3(0.f))).dump(),
         {"delete", "1"},
         {"keeps at least one segment"}},
        {"control with automatic controls",
         WriteTrack(automatic).dump(),
         {"move", "2", "1,0,1"},
         {"automatic control points are on"}},
        {"auto word", level, {"auto", "maybe"}, {"auto takes on or off"}},
        {"output over the track file", level, {"svg", "FILE"}, {"would overwrite the track file"}},
        {"bad resolution",
         level,
         {"info", "--resolution", "0"},
         {"--resolution must be 1 to 4096"}},
        {"move too far", level, {"move", "0", "1e30,0,0"}, {kTooFar}},
        {"drawing a track too far to measure",
         tooFar,
         {"svg", "top.svg"},
         {"/_points: the points lie too far apart to measure the track (its length overflows)",
          "FILE: the points lie too far apart to draw the track"}},
        {"meshing a track too far to measure",
         tooFar,
         {"obj", "road.obj"},
         {"FILE: the points lie too far apart to draw the track"}},
        {"add too far", level, {"add", "1e30,0,0"}, {kTooFar}},
        {"split too far", level, {"split", "0", "1e30,0,0"}, {"the points lie too far apart"}},
        {"create too far", level, {"create", "--force", "--centre", "3.4028235e38,0,0"}, {kTooFar}},
        // The game measures at its own resolution, whatever an edit would ask for.
        {"resolution of an edit",
         level,
         {"move", "6", "-1e30,0,0", "--resolution", "1"},
         {"option --resolution does not apply to 'move'"}},
        {"move the last anchor too far", level, {"move", "6", "-1e30,0,0"}, {kTooFar}},
        // A new track goes only where the game and the tool read it back.
        {"create inside the track",
         level,
         {"create", "--force", "--pointer", kTrackPointer + "/_points"},
         {"FILE: --pointer " + kTrackPointer + "/_points lies inside the track at " +
          kTrackPointer + ": a track cannot hold another"}},
        {"create beside the track's fields",
         level,
         {"create", "--pointer", kTrackPointer + "/spare"},
         {"lies inside the track at " + kTrackPointer}},
        {"create over the level's root",
         level,
         {"create", "--force", "--pointer", "/root"},
         {"FILE: --pointer /root: in a level the game reads a track only as the Track field of a "
          "TrackInfo component"}},
        {"create over a component's fields",
         level,
         {"create", "--force", "--pointer", "/root/children/1/components/1/fields"},
         {"only as the Track field of a TrackInfo component"}},
        {"create over a name",
         level,
         {"create", "--force", "--pointer", "/root/name"},
         {"only as the Track field of a TrackInfo component"}},
        {"create too deep to read back",
         deep,
         {"create", "--pointer", deepPointer + "/t"},
         {"the file as it would be written does not read back", "nesting deeper than 64 levels",
          "nothing written"}},
        {"info of too many samples",
         WriteTrack(testing::WindingTrack(1000)).dump(),
         {"info", "--resolution", "4096"},
         {"1000 segments at 4096 samples each are 4096000 samples, over the limit of 4000000"}},
        {"list longer than the game reads",
         json{{"_points", json(std::vector<std::vector<float>>(100003, {0, 0, 0}))}}.dump(),
         {"info"},
         {"FILE: /_points: a list of more than 100000 items"}},
        {"nested deeper than the game reads",
         "{\"_points\": " + std::string(70, '[') + std::string(70, ']') + "}",
         {"info"},
         {"FILE:1:76: malformed JSON: nesting deeper than 64 levels"}},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a file left behind by one cannot show up in the
        // listing of another.
        TempDir dir;
        std::string file = dir.File("level01.json");
        WriteFile(file, c.content);
        std::vector<std::string> args = {file};
        for (const std::string& arg : c.args) args.push_back(arg == "FILE" ? file : arg);
        ToolRun run = RunImmuneTrack(args);
        EXPECT_EQ(run.code, 2) << run.err;
        // Taken by value, because the real path is put in place of FILE before the search and the
        // table is const.
        for (std::string message : c.messages) {
            if (message.rfind("FILE", 0) == 0) message.replace(0, 4, file);
            EXPECT_NE(run.err.find(message), std::string::npos)
                << "missing '" << message << "' in: " << run.err;
        }
        EXPECT_EQ(ReadFile(file), c.content) << "the file must be left unchanged";
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"level01.json"})
            << "no output or temp files";
    }
}

TEST(TrackTool, ObjRefusesProfilesAndMeshesTooLargeToUse) {
    // Builds a flat profile along x with UV values that rise from 0 to just under 1. Without the
    // conversion to double, i / points would be an integer division and give 0 each time.
    auto profileOf = [](int points) {
        json p = {{"Material", "Road"}, {"Points", json::array()}, {"UV", json::array()}};
        for (int i = 0; i < points; ++i) {
            p["Points"].push_back({i, 0});
            p["UV"].push_back(double(i) / points);
        }
        return p.dump();
    };
    struct Case {
        const char* name;
        int profilePoints;
        std::vector<std::string> options;
        std::string message;
    };
    // 1001 points are one over the profile limit. The profile of 300 is allowed by itself, and it
    // is the mesh that grows too large: 4 segments * 4096 steps + 1 = 16385 rings, times 300
    // points, is 4915500 vertices.
    const Case cases[] = {
        {"profile of too many points", 1001, {}, "/Points: expected an array of 2 to 1000 points"},
        {"mesh of too many vertices",
         300,
         {"--resolution", "4096"},
         "the road mesh would have 16385 rings of 300 profile points, over the limit of 1000000 "
         "vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFile(dir.File("track.json"), WriteTrack(testing::WindingTrack(4)).dump());
        WriteFile(dir.File("profile.json"), profileOf(c.profilePoints));
        std::vector<std::string> args = {dir.File("track.json"), "obj", dir.File("road.obj"),
                                         "--profile", dir.File("profile.json")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = RunImmuneTrack(args);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        std::vector<std::string> entries = dir.Entries();
        // Entries promises no order, so the names are sorted before they are compared.
        std::sort(entries.begin(), entries.end());
        // road.obj must be absent after a refusal, while the two input files stay.
        EXPECT_EQ(entries, (std::vector<std::string>{"profile.json", "track.json"}));
    }
}

TEST(TrackTool, MissingFileAndHelp) {
    TempDir dir;
    ToolRun missing = RunImmuneTrack({dir.File("none.json"), "info"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find(dir.File("none.json") + ": cannot read"), std::string::npos);
    // A failed read must not create the file it looked for.
    EXPECT_TRUE(dir.Entries().empty());

    // Asking for help counts as success and prints to standard output, whereas a call with no
    // arguments at all is refused with code 2.
    ToolRun help = RunImmuneTrack({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: immune-track FILE COMMAND"), std::string::npos);
    EXPECT_EQ(RunImmuneTrack({}).code, 2);
}

TEST(TrackTool, WarnsAndRepairsFlagsOfTheWrongLength) {
    TempDir dir;
    std::string file = dir.File("track.json");
    json track = WriteTrack(testing::TwoSegmentTrack());
    track["_segmentStatus"] = {false};
    WriteFile(file, track.dump());
    ToolRun info = RunImmuneTrack({file, "info"});
    ExpectSuccess(info);
    EXPECT_NE(info.err.find("warning: " + file +
                            ": /_segmentStatus: 1 flags for 2 segments; rebuilt with every "
                            "segment enabled (the stored flags were [false])"),
              std::string::npos)
        << info.err;
    EXPECT_EQ(ReadFile(file), track.dump());  // reading alone writes nothing
    ExpectSuccess(RunImmuneTrack({file, "toggle", "0"}));
    // The repair gives [true, true], and the toggle then turns off segment 0. Had the stored flag
    // been kept as the starting value, toggling it would have given true.
    EXPECT_EQ(ReadJson(file)["_segmentStatus"], json({false, true}));
}

}  // namespace
}  // namespace game
