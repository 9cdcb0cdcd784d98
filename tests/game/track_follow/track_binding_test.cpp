/*
 * Checks that a follower binds to the track of each level as it is loaded, and that bad level data
 * ends in a log entry or an exception instead of a half-bound follower. LevelLoop keeps one runner
 * while it swaps levels: the old level goes, the new one is instantiated, and only then is
 * onLevelLoaded raised, which the scene binding hands to TrackFollow.OnLevelLoaded. The
 * parameterised suites send broken objects or track fields through the same Level and TrackObject
 * builders. What they expect therefore depends on the nesting and the names those builders
 * produce.
 */
#include "engine/core/errors.h"
#include "engine/data/scene_loader.h"
#include "engine/vars/signal.h"
#include "game/track/library_track_follow.h"
#include "game/track/track_follow.h"
#include "game/track/track_info.h"
#include "tests/game/track_follow/follow_fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace follow_test {
namespace {

using nlohmann::json;

// The runner scene's binding refers to this signal by name, so it is loaded before that scene.
const json kSignals = json::parse(R"({"assets": [{"type": "Signal", "name": "onLevelLoaded"}]})");

// Two segments; the stored table and length are stale on purpose.
const json kStoredTrack = json::parse(R"({
    "_points": [[0, 0, 0], [0, 0, 4], [4, 0, 8], [8, 0, 8], [12, 0, 8], [16, 0, 4], [16, 0, 0]],
    "_autoSetControlPoints": false,
    "LUT": [[0, 0], [0.5, 99], [1, 123]],
    "_length": 123,
    "_segmentStatus": [true, true]})");

// The root takes the template's name, so the track object's path in log messages is, for example,
// 'Bad/Track'.
json Level(const std::string& name, const json& trackObject) {
    return {{"template", name},
            {"root", {{"name", name}, {"children", json::array({trackObject})}}}};
}

// TrackInfo is component 0 and the object is child 0 of the level root; the JSON pointers expected
// by BadTrackInLevelData rely on both positions.
json TrackObject(const json& track, const std::string& tag = "Track", bool active = true) {
    return {{"name", "Track"},
            {"tag", tag},
            {"active", active},
            {"position", {0, 0, 0}},
            {"components", {{{"type", "TrackInfo"}, {"fields", {{"Track", track}}}}}}};
}

// A runner whose game follower listens to onLevelLoaded, as the level loop wires it.
const json kRunnerScene = json::parse(R"({
    "scene": "race",
    "objects": [{"name": "Runner", "components": [
        {"type": "TrackFollow", "fields": {"lookSpeed": 1000, "Behaviour": "Clamp"}}]}],
    "bindings": [{"signal": "onLevelLoaded", "target": "Runner:TrackFollow",
                  "handler": "OnLevelLoaded"}]})");

struct LevelLoop {
    LevelLoop() {
        t.LoadAssets(kSignals);
        runner = t.LoadScene(kRunnerScene).at(0);
        follow = runner->GetComponent<game::TrackFollow>();
    }

    // What the level loader does: replace the level, then announce it.
    engine::Object& Load(const json& level) {
        // The runner belongs to the scene and not to the level, so it outlives this and has to be
        // bound again.
        if (current) t.world.Destroy(*current);
        // Gives the destroyed level a frame to go before its successor appears, because both can
        // hold an object tagged "Track" and the follower searches by that tag.
        t.Step();
        t.AddTemplate(level);
        current = &t.world.Instantiate(
            t.assets.FindTemplate(level["template"].get<std::string>())->Prototype());
        // Raised last, because the handler looks for the tagged object in the world and the new
        // level must already be there.
        t.Asset<engine::Signal>("onLevelLoaded").Raise();
        return *current;
    }

    testing_support::TestWorld t;
    engine::Object* runner = nullptr;
    game::TrackFollow* follow = nullptr;
    // Null until the first Load, which then has nothing to destroy.
    engine::Object* current = nullptr;
};

TEST(TrackFollowBinding, EveryLevelLoadBindsTheNewTrackAndRebuildsItsTable) {
    LevelLoop loop;
    engine::Object& first = loop.Load(Level("Level01", TrackObject(kStoredTrack)));
    auto* info = first.Find("Track")->GetComponent<game::TrackInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(loop.follow->TrackInfo.Get(), info);
    EXPECT_EQ(info->Track.GetLUT().size(), 2u * 64u);
    // There are 64 samples per segment, starting at parameter 0, so the last of 128 lies at 127/64
    // = 1.984375 and the end point at 2 is not sampled.
    EXPECT_EQ(info->Track.GetLUT().back().Time, 2.f - 1.f / 64.f);
    EXPECT_EQ(info->Track.Length(), info->Track.GetLUT().back().Distance);
    EXPECT_NE(info->Track.Length(), 123.f);

    // Moves off the start so that the zero distance after the second load proves a reset.
    loop.follow->Move(3.f);
    EXPECT_FLOAT_EQ(loop.follow->_dist, 3.f);

    json moved = TrackObject(kStoredTrack);
    moved["position"] = {0, 0, 50};
    engine::Object& second = loop.Load(Level("Level02", moved));
    EXPECT_EQ(loop.follow->TrackInfo.Get(), second.Find("Track")->GetComponent<game::TrackInfo>());
    EXPECT_EQ(loop.follow->_dist, 0.f);
    // A move of 0 still places the runner: the track's first point (0, 0, 0) plus the object's
    // offset of 50 along z.
    loop.follow->Move(0.f);
    ExpectNear(loop.runner->transform.Position(), vec3(0.f, 0.f, 50.f));
}

struct BindingFailure {
    const char* name;
    json trackObject;
    const char* reason;
};

class BindingFailures : public testing::TestWithParam<BindingFailure> {};

// A good level is bound first, so the exception at the end also shows that the follower does not
// go on with the earlier track. The log is cleared in between, so the messages found can only come
// from the bad load.
TEST_P(BindingFailures, AreLoggedAndLeaveTheFollowerUnbound) {
    LevelLoop loop;
    loop.Load(Level("Good", TrackObject(kStoredTrack)));
    loop.t.log.Clear();

    loop.Load(Level("Bad", GetParam().trackObject));

    EXPECT_TRUE(loop.t.log.Contains(engine::LogLevel::Error,
                                    "TrackFollow.OnLevelLoaded on Runner (TrackFollow) failed"));
    // The streamed log line is evaluated only when the check fails.
    EXPECT_TRUE(loop.t.log.Contains(GetParam().reason)) << loop.t.log.Lines().at(0).text;
    EXPECT_THROW(loop.follow->Move(1.f), engine::MissingReferenceError);
}

// An inactive object gives the same message as an untagged one, since the search counts active
// objects only. The last case has the tag but no components, so the search succeeds and the next
// step fails.
INSTANTIATE_TEST_SUITE_P(
    TrackFollow, BindingFailures,
    testing::Values(BindingFailure{"Untagged", TrackObject(kStoredTrack, "Untagged"),
                                   "no active object tagged \"Track\""},
                    BindingFailure{"Inactive", TrackObject(kStoredTrack, "Track", false),
                                   "no active object tagged \"Track\""},
                    BindingFailure{"NoTrackInfo",
                                   {{"name", "Track"}, {"tag", "Track"}},
                                   "'Bad/Track' is tagged \"Track\" but has no TrackInfo"}),
    [](const auto& info) { return std::string(info.param.name); });

// The world already holds a tagged track with its TrackInfo, yet nothing raises the signal here:
// adding the component does not bind it.
TEST(TrackFollowBinding, MoveBeforeBindingFails) {
    FollowWorld w(CurvedTrack());
    auto& follow = w.runner.AddComponent<game::TrackFollow>();
    EXPECT_THROW(follow.Move(1.f), engine::MissingReferenceError);
}

// The library follower does not fall back on the tagged track that is present. Its reference is
// checked in Start, so a frame must run before the error is in the log.
TEST(TrackFollowBinding, LibraryCopyWithoutItsTrackInfoFailsItsSetUp) {
    FollowWorld w(CurvedTrack());
    auto& follow = w.runner.AddComponent<game::library::TrackFollow>();
    w.t.Step();
    EXPECT_TRUE(w.t.log.Contains(engine::LogLevel::Error,
                                 "Start on Runner (LibraryTrackFollow) failed: missing reference"));
    EXPECT_THROW(follow.Move(1.f), engine::MissingReferenceError);
}

struct BadTrack {
    const char* name;
    json track;
    const char* pointer;  // inside the Track field
    const char* message;
    engine::Problem::Severity severity;
};

class BadTrackInLevelData : public testing::TestWithParam<BadTrack> {};

// One single problem has to match in file, pointer, message and severity together; matches spread
// over several problems do not count.
TEST_P(BadTrackInLevelData, IsReportedWithFileAndPointer) {
    testing_support::TestWorld t;
    t.AddTemplate(Level("Bad", TrackObject(GetParam().track)));
    const std::string pointer =
        std::string("/root/children/0/components/0/fields/Track") + GetParam().pointer;

    engine::Diagnostics check;
    // Checks the template as data, before any object is made from it.
    engine::CheckAllData(t.assets, check);
    bool found = false;
    for (const auto& p : check.Problems()) {
        found |= p.file == "test-template-Bad.json" && p.pointer == pointer &&
                 p.message.find(GetParam().message) != std::string::npos &&
                 p.severity == GetParam().severity;
    }
    EXPECT_TRUE(found) << check.Format();

    // Loading the level anyway logs the same place, and the game goes on.
    t.world.Instantiate(t.assets.FindTemplate("Bad")->Prototype());
    EXPECT_TRUE(t.log.Contains("test-template-Bad.json#" + pointer));
    t.Step();
}

// Changes a copy, so the shared kStoredTrack stays intact for the other cases.
json WithPoints(json points) {
    json track = kStoredTrack;
    track["_points"] = std::move(points);
    return track;
}

json WithFlags(json flags) {
    json track = kStoredTrack;
    track["_segmentStatus"] = std::move(flags);
    return track;
}

using Severity = engine::Problem::Severity;

// 1e39 is a valid double but exceeds the largest float, about 3.4e38, and sits at point 1,
// coordinate 2. A single flag against the two segments of seven points is only a warning.
INSTANTIATE_TEST_SUITE_P(
    TrackFollow, BadTrackInLevelData,
    testing::Values(BadTrack{"ThreePoints", WithPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}),
                             "/_points", "at least 4 points", Severity::Error},
                    BadTrack{"NotFinite",
                             WithPoints({{0, 0, 0}, {0, 0, 1e39}, {0, 0, 2}, {0, 0, 3}}),
                             "/_points/1/2", "not a finite float", Severity::Error},
                    BadTrack{"FlagCount", WithFlags({true}), "/_segmentStatus", "kept as stored",
                             Severity::Warning}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace follow_test
