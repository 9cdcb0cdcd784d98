/*
 * Checks that a track survives the trip between JSON and memory, and that faulty JSON is reported
 * by its exact place. A typical test builds a json value, passes it to Read or Errors, which wrap
 * ReadTrack for the accepted and the refused case, then looks at the track or searches the issue
 * list with HasIssue. An issue carries a JSON pointer and is either an error, which makes the read
 * fail, or a warning, which does not. Several tests start from the output of WriteTrack and spoil
 * chosen parts of it, so that the rest stays valid.
 */
#include "game/track/track_json.h"
#include "engine/data/scene_loader.h"
#include "tests/game/track/track_fixtures.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace game {
namespace {

using engine::vec3;
using nlohmann::json;

// Four points make one segment, so one flag is the right number. Some coordinates sit at the edges
// of float: negative zero, the largest finite value and the smallest positive one.
const char* kStored = R"({
  "_points": [[0.1, -0.0, 1e-7], [0.30000001192092896, 2, 3.4028235e38], [1.401298464324817e-45, 0, 1.5],
              [123456.79, 0.2, 2]],
  "_autoSetControlPoints": true,
  "LUT": [[0, 0], [0.5, 1.0000001]],
  "_length": 1.95169,
  "_segmentStatus": [false]
})";

// For input that must be accepted. EXPECT_TRUE does not stop the test, so after a failed read the
// caller still gets a track, the placeholder at the origin.
Track Read(const json& j, std::vector<TrackIssue>* issuesOut = nullptr) {
    std::vector<TrackIssue> issues;
    Track track(vec3(0.f));
    EXPECT_TRUE(ReadTrack(j, track, issues));
    if (issuesOut) *issuesOut = issues;
    return track;
}

// The track starts at (7, 7, 7), a point that no input here uses, so a read that fails after
// changing the first point would show.
std::vector<TrackIssue> Errors(const json& j) {
    std::vector<TrackIssue> issues;
    Track track(vec3(7.f));
    EXPECT_FALSE(ReadTrack(j, track, issues));
    EXPECT_EQ(track[0], vec3(7.f)) << "a failed read leaves the track alone";
    return issues;
}

// Compares pointer and severity but not the message text. Passing false for error asks for a
// warning.
bool HasIssue(const std::vector<TrackIssue>& issues, const std::string& pointer, bool error) {
    for (const auto& issue : issues) {
        if (issue.pointer == pointer && issue.error == error) return true;
    }
    return false;
}

TEST(TrackJson, ReadsEveryField) {
    std::vector<TrackIssue> issues;
    Track track = Read(json::parse(kStored), &issues);
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(track.PointCount(), 4);
    EXPECT_EQ(track[0], vec3(0.1f, -0.f, 1e-7f));
    // -0.f == 0.f holds, so the comparison above cannot tell whether the sign was kept.
    EXPECT_TRUE(std::signbit(track[0].y));
    EXPECT_EQ(track[1].z, std::numeric_limits<float>::max());
    EXPECT_EQ(track[2].x, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(track.AutoSetControlPoints());
    EXPECT_EQ(track.GetLUT(), (std::vector<LUTElement>{{0.f, 0.f}, {0.5f, 1.0000001f}}));
    EXPECT_EQ(track.StoredLength(), 1.95169f);
    EXPECT_EQ(track.SegmentStatus(), std::vector<bool>{false});
}

TEST(TrackJson, RoundTripKeepsEveryValueBitForBit) {
    const json stored = json::parse(kStored);
    Track first = Read(stored);
    json written = WriteTrack(first);
    Track second = Read(json::parse(written.dump()));
    ASSERT_EQ(second.PointCount(), first.PointCount());
    for (int i = 0; i < first.PointCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            // Comparing bits tells -0 from 0, which == on floats does not.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(second[i][k]),
                      std::bit_cast<std::uint32_t>(first[i][k]));
        }
    }
    EXPECT_EQ(second.SegmentStatus(), first.SegmentStatus());
    EXPECT_EQ(second.AutoSetControlPoints(), first.AutoSetControlPoints());
    // Written a second time, the text is the same: nothing drifts.
    EXPECT_EQ(WriteTrack(second).dump(), written.dump());
}

TEST(TrackJson, TheTableIsNotWrittenAndIsRebuiltAsTheGameBuildsIt) {
    Track stored = testing::TwoSegmentTrack();
    stored.EvaluateParameters(16, true);  // a table of another resolution, as an old file's
    json written = WriteTrack(stored);
    EXPECT_FALSE(written.contains("LUT"));
    EXPECT_FALSE(written.contains("_length"));
    Track back = Read(written);
    // Both tables come from the same points, one built by the read and one here at
    // kTableResolution. Two segments give 2 * 64 = 128 entries.
    Track measured = stored;
    measured.EvaluateParameters(kTableResolution, true);
    EXPECT_EQ(back.GetLUT(), measured.GetLUT());
    EXPECT_EQ(back.StoredLength(), measured.StoredLength());
    EXPECT_EQ(back.GetLUT().size(), std::size_t(64 * back.SegmentCount()));
}

TEST(TrackJson, FloatsAreWrittenShort) {
    Track track(vec3(0.1f, 0.2f, 0.3f));
    json written = WriteTrack(track);
    EXPECT_EQ(written["_points"][0].dump(), "[0.1,0.2,0.3]");
    // A new track is one straight segment 2 units long in z, so its last point has z 0.3 + 2 =
    // 2.3.
    EXPECT_EQ(written["_points"][3].dump(), "[0.1,0.2,2.3]");
}

TEST(TrackJson, RoundTripOfManyFloats) {
    // Floats of every magnitude, the shortest decimal of each must read back to itself.
    std::vector<vec3> points;
    std::uint32_t bits = 0x00000001u;
    for (int i = 0; i < 4000; ++i, bits += 0x0010f3a7u) {
        // The mask clears the sign and the lowest exponent bit. The exponent can then never be all
        // ones, so no infinity or NaN comes out; -f below supplies the negative values.
        float f = std::bit_cast<float>(bits & 0x7f7fffffu);
        points.emplace_back(f, -f, f * 0.5f);
    }
    // A track needs 3n + 1 points. Here 4000 / 3 is 1333 and 3 * 1333 + 1 is 4000 again, so
    // nothing is cut; another loop count would be brought to a valid number.
    points.resize(3 * (points.size() / 3) + 1);
    Track track(points, false, {}, 0.f, {});
    track.RebuildSegmentStatus();
    Track back = Read(json::parse(WriteTrack(track).dump()));
    for (int i = 0; i < track.PointCount(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back[i].x), std::bit_cast<std::uint32_t>(track[i].x))
            << track[i].x;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back[i].z), std::bit_cast<std::uint32_t>(track[i].z))
            << track[i].z;
    }
}

TEST(TrackJson, PointCountErrors) {
    // Valid counts are 4, 7, 10 and so on: four points for the first segment and three for each
    // further one. Eight, tried below, falls between two of them.
    for (int n : {0, 1, 3}) {
        json j = {{"_points", json(std::vector<std::vector<float>>(n, {0, 0, 0}))}};
        EXPECT_TRUE(HasIssue(Errors(j), "/_points", true)) << n;
    }
    json eight = {{"_points", json(std::vector<std::vector<float>>(8, {0, 0, 0}))}};
    EXPECT_TRUE(HasIssue(Errors(eight), "/_points", true));
    EXPECT_TRUE(HasIssue(Errors(json::object()), "/_points", true));
    EXPECT_TRUE(HasIssue(Errors(json::array()), "", true));
}

TEST(TrackJson, BadCoordinatesNameTheExactPlace) {
    json j = WriteTrack(testing::TwoSegmentTrack());
    j["_points"][5][1] = "up";
    j["_points"][6][2] = std::numeric_limits<double>::quiet_NaN();
    j["_points"][2][0] = 1e39;  // a finite double, too large for a float
    // A point with two coordinates is faulty as a whole, so its pointer stops at the point.
    j["_points"][3] = {1, 2};
    j["LUT"] = {{0, 0}, {0.5, std::numeric_limits<double>::infinity()}};
    j["_length"] = "long";
    j["_autoSetControlPoints"] = 1;
    j["_segmentStatus"] = {true, 0};
    std::vector<TrackIssue> issues = Errors(j);
    for (const char* pointer :
         {"/_points/5/1", "/_points/6/2", "/_points/2/0", "/_points/3", "/LUT/1/1", "/_length",
          "/_autoSetControlPoints", "/_segmentStatus/1"}) {
        EXPECT_TRUE(HasIssue(issues, pointer, true)) << pointer;
    }
    // Eight faults give eight issues: reading goes on after the first error, and no fault is
    // reported twice.
    EXPECT_EQ(issues.size(), 8u);
}

TEST(TrackJson, FlagsOfTheWrongLengthAreKeptOrRebuiltAsAskedWithAWarning) {
    struct Case {
        json flags;  // null: no flag list at all
        FlagMismatch onMismatch;
        std::vector<bool> read;
    };
    // The track has two segments and so wants two flags. A list of one or three is kept or
    // replaced by all enabled, depending on the mode. With no list there is nothing to keep, so
    // both modes enable every segment.
    const Case cases[] = {
        {json{false}, FlagMismatch::KeepAsStored, {false}},
        {json{false, true, false}, FlagMismatch::KeepAsStored, {false, true, false}},
        {json{false}, FlagMismatch::Rebuild, {true, true}},
        {json{false, true, false}, FlagMismatch::Rebuild, {true, true}},
        {json(), FlagMismatch::KeepAsStored, {true, true}},
        {json(), FlagMismatch::Rebuild, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.dump() + (c.onMismatch == FlagMismatch::Rebuild ? " rebuilt" : ""));
        json j = WriteTrack(testing::TwoSegmentTrack());
        if (c.flags.is_null()) {
            j.erase("_segmentStatus");
        } else {
            j["_segmentStatus"] = c.flags;
        }
        std::vector<TrackIssue> issues;
        Track track(vec3(0.f));
        ASSERT_TRUE(ReadTrack(j, track, issues, c.onMismatch));
        EXPECT_EQ(track.SegmentStatus(), c.read);
        EXPECT_TRUE(HasIssue(issues, "/_segmentStatus", false));
    }
}

TEST(TrackJson, ATrackTooLargeToMeasureIsReadButNotMeasurable) {
    EXPECT_TRUE(IsMeasurable(testing::TwoSegmentTrack()));
    // Both values are finite floats, so they pass the coordinate check and the read succeeds. It
    // is measuring the track that fails.
    for (float far : {1e30f, std::numeric_limits<float>::max()}) {
        json j = WriteTrack(testing::TwoSegmentTrack());
        j["_points"][6][0] = far;
        Track track = Read(j);
        EXPECT_FALSE(IsMeasurable(track)) << far;
    }
}

TEST(TrackJson, TheGameRefusesALevelWhoseTrackCannotBeMeasured) {
    json track = WriteTrack(testing::TwoSegmentTrack());
    // ReadTrack accepts such a point, as the test above shows, so the refusal has to come from the
    // check of the level data.
    track["_points"][6][0] = 1e30;
    testing_support::TestWorld t;
    t.AddTemplate({{"template", "Level"},
                   {"root",
                    {{"name", "Level"},
                     {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", track}}}}}}}}});
    engine::Diagnostics diag;
    engine::CheckAllData(t.assets, diag);
    // The message joins the template's file name, the path of the field in the level and the
    // pointer inside the track.
    EXPECT_NE(diag.Format().find("test-template-Level.json#/root/components/0/fields/Track/"
                                 "_points: the points lie too far apart to measure the track"),
              std::string::npos)
        << diag.Format();
    EXPECT_TRUE(diag.HasErrors());
}

TEST(TrackJson, WarningsForAnUnknownFieldAndADecreasingTable) {
    json j = WriteTrack(testing::TwoSegmentTrack());
    // A slash inside a key is written ~1 in a JSON pointer, or it would be taken for a separator.
    j["Colour/Name"] = "red";
    // The distances run 0, 2, 1, so the fall is at the second number of entry 2: /LUT/2/1.
    j["LUT"] = {{0, 0}, {0.5, 2}, {0.75, 1}};
    std::vector<TrackIssue> issues;
    Track track = Read(j, &issues);
    EXPECT_TRUE(HasIssue(issues, "/Colour~1Name", false));
    EXPECT_TRUE(HasIssue(issues, "/LUT/2/1", false));
    EXPECT_EQ(track.GetLUT().size(), 3u);  // kept as stored; the game rebuilds it
}

TEST(TrackJson, OptionalFieldsDefault) {
    // Only the points are given, so the switch, the table, the length and the flags must be filled
    // in by the read.
    json j = {{"_points", WriteTrack(Track(vec3(0.f)))["_points"]}};
    std::vector<TrackIssue> issues;
    Track track = Read(j, &issues);
    EXPECT_FALSE(track.AutoSetControlPoints());
    EXPECT_EQ(track.GetLUT().size(), std::size_t(kTableResolution));
    EXPECT_GT(track.StoredLength(), 1.9f);  // one segment 2 units long, measured to its last sample
    EXPECT_EQ(track.SegmentStatus(), std::vector<bool>{true});
}

}  // namespace
}  // namespace game
