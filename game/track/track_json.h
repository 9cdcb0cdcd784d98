#pragma once
// JSON form of a Track, as stored in the `Track` field of a level's TrackInfo component:
//   {"_points": [[x, y, z], ...], "_autoSetControlPoints": false, "_segmentStatus": [true, ...]}
// Only "_points" is required; the others default to false and one enabled flag per segment.
// The distance table and the length are rebuilt when read; a file that still stores them
// ("LUT": [[time, distance], ...], "_length": 0.0) is read with them as stored.

#include "game/track/track.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The fields a track may hold, in declaration order.
inline constexpr std::array<std::string_view, 5> kTrackFields = {
    "_points", "_autoSetControlPoints", "LUT", "_length", "_segmentStatus"};
// The fields WriteTrack writes.
inline constexpr std::array<std::string_view, 3> kWrittenTrackFields = {
    "_points", "_autoSetControlPoints", "_segmentStatus"};

// Samples per segment of the distance table the followers build when a level loads, and that
// reading builds for a track stored without one.
inline constexpr int kTableResolution = 64;

struct TrackIssue {
    std::string pointer;  // JSON pointer relative to the track object, e.g. "/_points/7/1"
    std::string message;
    bool error = false;  // false: a warning, the track was still read (possibly repaired)
};

// What reading does with a flag list whose length is not the number of segments: the game keeps
// the flags as stored; the authoring tool, which must write a consistent track, rebuilds them.
enum class FlagMismatch { KeepAsStored, Rebuild };

// A track stored without a table gets one built at kTableResolution, with its length.
// Collects every problem. Errors: not an object, fewer than 4 points or a count other than
// 3n+1, a malformed point or table row, a coordinate that is not a finite float, a wrong value
// type. Warnings: a missing flag list (one enabled flag per segment), a flag list of the wrong
// length (kept or rebuilt all enabled, as asked), a table whose distances decrease, an unknown
// field. Returns false, leaving `out` alone, on any error.
bool ReadTrack(const nlohmann::json& j, Track& out, std::vector<TrackIssue>& issues,
               FlagMismatch onMismatch = FlagMismatch::KeepAsStored);

// The track's length at the game's table resolution is finite: points far enough apart make the
// distances overflow, and a runner could not be placed on it.
bool IsMeasurable(const Track& t);

// The points, the flag and the flags, every float as the shortest decimal that reads back
// bit-identically; no table or length (reading rebuilds them).
nlohmann::json WriteTrack(const Track& t);
// The same, its keys in the order of kWrittenTrackFields.
nlohmann::ordered_json WriteTrackInFieldOrder(const Track& t);

}  // namespace game
