/*
 * Converts a track between JSON and its in-memory form. Reading first runs a helper for each
 * field, and these record problems in one shared issue list and carry on, so a single pass reports
 * faults from several fields. Only when that pass adds no error is a track built, given a distance
 * table if none was stored, and its flag list compared with its segment count. Writing goes the
 * other way and leaves out the table and the length, which a later read builds again.
 */
#include "game/track/track_json.h"

#include "game/track/json_float.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace game {

using nlohmann::json;

namespace {

// Appends to the caller's vector, which must outlive this object. The error count starts at zero
// for each list, so errors already in the vector from an earlier read don't make this one fail.
class IssueList {
  public:
    explicit IssueList(std::vector<TrackIssue>& issues) : issues_(issues) {}

    void Error(std::string pointer, std::string message) {
        issues_.push_back({std::move(pointer), std::move(message), true});
        ++errors_;
    }
    void Warning(std::string pointer, std::string message) {
        issues_.push_back({std::move(pointer), std::move(message), false});
    }
    bool HasErrors() const { return errors_ > 0; }

  private:
    std::vector<TrackIssue>& issues_;
    int errors_ = 0;
};

// Builds the pointer of an array element: "/_points" with index 7 gives "/_points/7", and a second
// call with 1 gives "/_points/7/1".
std::string Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Reads an array of exactly N finite floats (a point or a table row).
template <std::size_t N>
bool ReadFloats(const json& value, const std::string& pointer, const char* what,
                std::array<float, N>& out, IssueList& issues) {
    // The array test has to come first, because size() also answers for other types: an object
    // with N members would pass on size alone.
    if (!value.is_array() || value.size() != N) {
        std::string found = value.is_array() ? fmt::format("{} values", value.size())
                                             : std::string(value.type_name());
        issues.Error(pointer, fmt::format("expected {} of {} numbers, found {}", what, N, found));
        return false;
    }
    // A bad element doesn't end the loop, so a point with two bad coordinates gives two errors. On
    // false, `out` may be partly filled and callers drop it.
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
        std::string problem;
        if (!ReadJsonFloat(value[i], out[i], problem)) {
            issues.Error(Child(pointer, i), problem);
            ok = false;
        }
    }
    return ok;
}

std::vector<engine::vec3> ReadPoints(const json& j, IssueList& issues) {
    std::vector<engine::vec3> points;
    auto it = j.find("_points");
    if (it == j.end()) {
        issues.Error("/_points", "missing: a track needs its points");
        return points;
    }
    if (!it->is_array()) {
        issues.Error("/_points",
                     fmt::format("expected an array of points, found {}", it->type_name()));
        return points;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::array<float, 3> xyz{};
        if (ReadFloats((*it)[i], Child("/_points", i), "a point [x, y, z]", xyz, issues)) {
            points.emplace_back(xyz[0], xyz[1], xyz[2]);
        }
    }
    // Counts the stored entries, not the points that parsed, so one malformed point among 7 gives
    // its own error without a misleading one about the count.
    std::size_t n = it->size();
    // The minimum is tested before the remainder because a single point would pass the latter: (1
    // - 1) % 3 is 0. With 7 points, (7 - 1) % 3 is 0, which makes two segments; 8 points leave 1
    // and are refused.
    if (n < 4) {
        issues.Error("/_points",
                     fmt::format("a track needs at least 4 points (one segment), found {}", n));
    } else if ((n - 1) % 3 != 0) {
        issues.Error("/_points", fmt::format("a track holds 3n+1 points (an anchor, then two "
                                             "controls and an anchor per segment), found {}",
                                             n));
    }
    return points;
}

std::vector<LUTElement> ReadTable(const json& j, IssueList& issues) {
    std::vector<LUTElement> lut;
    auto it = j.find("LUT");
    // A missing table is no issue here. ReadTrack looks for the key itself and builds the table
    // when it is absent.
    if (it == j.end()) return lut;
    if (!it->is_array()) {
        issues.Error("/LUT", fmt::format("expected an array of [time, distance] rows, found {}",
                                         it->type_name()));
        return lut;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::array<float, 2> row{};
        if (ReadFloats((*it)[i], Child("/LUT", i), "a row [time, distance]", row, issues)) {
            lut.emplace_back(row[0], row[1]);
        }
    }
    // Equal neighbouring distances pass; only a strict drop warns. The loop stops at the first
    // drop, so a badly ordered table yields one warning, not one per row.
    for (std::size_t i = 1; i < lut.size(); ++i) {
        if (lut[i].Distance < lut[i - 1].Distance) {
            issues.Warning(Child("/LUT", i) + "/1",
                           "distance decreases; the table is rebuilt when the level loads");
            break;
        }
    }
    return lut;
}

bool ReadBool(const json& j, const char* key, IssueList& issues) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) {
        issues.Error(std::string("/") + key,
                     fmt::format("expected true or false, found {}", it->dump()));
        return false;
    }
    return it->get<bool>();
}

// An absent length reads as 0 without an issue, while a value that can't be read is an error and
// so fails the whole track.
float ReadLength(const json& j, IssueList& issues) {
    float length = 0.f;
    auto it = j.find("_length");
    if (it == j.end()) return length;
    std::string problem;
    if (!ReadJsonFloat(*it, length, problem)) issues.Error("/_length", problem);
    return length;
}

// Present and well-typed flags, or nothing (the caller rebuilds them).
std::optional<std::vector<bool>> ReadFlags(const json& j, IssueList& issues) {
    auto it = j.find("_segmentStatus");
    if (it == j.end()) return std::nullopt;
    if (!it->is_array()) {
        issues.Error(
            "/_segmentStatus",
            fmt::format("expected an array of true/false flags, found {}", it->type_name()));
        return std::nullopt;
    }
    // A bad flag is skipped, which shortens the list. That never shows up as a count mismatch,
    // since the error recorded for it makes ReadTrack return before the counts are compared.
    std::vector<bool> flags;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& flag = (*it)[i];
        if (!flag.is_boolean()) {
            issues.Error(Child("/_segmentStatus", i),
                         fmt::format("expected true or false, found {}", flag.dump()));
            continue;
        }
        flags.push_back(flag.get<bool>());
    }
    return flags;
}

// Starts from an explicit array so that the result is [] even for no values; a default json would
// be null.
json FloatArray(std::initializer_list<float> values) {
    json out = json::array();
    for (float v : values) out.push_back(JsonFloatValue(v));
    return out;
}

}  // namespace

bool ReadTrack(const json& j, Track& out, std::vector<TrackIssue>& issues,
               FlagMismatch onMismatch) {
    IssueList list(issues);
    if (!j.is_object()) {
        list.Error("", fmt::format("a track must be a JSON object, found {}", j.type_name()));
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (std::find(kTrackFields.begin(), kTrackFields.end(), key) == kTrackFields.end()) {
            // Building the pointer through json_pointer escapes special characters in the key: a
            // field named "a/b" is reported as "/a~1b", not as two levels.
            list.Warning((json::json_pointer() / key).to_string(), "unknown track field");
        }
    }
    auto points = ReadPoints(j, list);
    bool autoSet = ReadBool(j, "_autoSetControlPoints", list);
    auto lut = ReadTable(j, list);
    float length = ReadLength(j, list);
    auto flags = ReadFlags(j, list);
    // The single gate between parsing and building. Past this point the points number 3n+1 and
    // every value has been read, and everything reported below is a warning.
    if (list.HasErrors()) return false;

    // The size is taken now because the vector is moved into the track below. The optional itself
    // stays engaged after that move, so testing `flags` later still tells a missing list from a
    // stored one.
    std::size_t storedFlags = flags ? flags->size() : 0;
    // Tests for the key, not for rows: a stored but empty table counts as stored and isn't built
    // here.
    const bool tableStored = j.contains("LUT");
    Track track(std::move(points), autoSet, std::move(lut), length,
                flags ? std::move(*flags) : std::vector<bool>{});
    if (!tableStored) track.EvaluateParameters(kTableResolution, true);
    std::size_t segments = static_cast<std::size_t>(track.SegmentCount());
    if (!flags) {
        list.Warning("/_segmentStatus", fmt::format("missing; all {} segments enabled", segments));
        track.RebuildSegmentStatus();
    } else if (storedFlags != segments && onMismatch == FlagMismatch::Rebuild) {
        // The message must be formatted before RebuildSegmentStatus runs, since it quotes the
        // stored flags from the track and the rebuild replaces them.
        list.Warning("/_segmentStatus",
                     fmt::format("{} flags for {} segments; rebuilt with every segment enabled "
                                 "(the stored flags were {})",
                                 storedFlags, segments, json(track.SegmentStatus()).dump()));
        track.RebuildSegmentStatus();
    } else if (storedFlags != segments) {
        list.Warning("/_segmentStatus",
                     fmt::format("{} flags for {} segments; kept as stored, so no road can be "
                                 "built for the track until they match",
                                 storedFlags, segments));
    }
    // The only write to `out`, placed after the last failure return, so a failed read leaves the
    // caller's track as it was.
    out = std::move(track);
    return true;
}

// Works on a copy, because evaluating the parameters changes the track it is called on. The length
// it computes is infinite or NaN when the distances overflow a float.
bool IsMeasurable(const Track& t) {
    Track probe = t;
    probe.EvaluateParameters(kTableResolution, false);
    return std::isfinite(probe.StoredLength());
}

// The plain json object sorts its keys, so `_autoSetControlPoints` comes out ahead of `_points`
// whatever the order of assignment here.
json WriteTrack(const Track& t) {
    json points = json::array();
    for (const auto& p : t.Points()) points.push_back(FloatArray({p.x, p.y, p.z}));
    json flags = json::array();
    for (bool flag : t.SegmentStatus()) flags.push_back(flag);

    json j = json::object();
    j["_points"] = std::move(points);
    j["_autoSetControlPoints"] = t.AutoSetControlPoints();
    j["_segmentStatus"] = std::move(flags);
    return j;
}

// Copies field by field into an object that keeps insertion order. at() throws for a key that
// isn't there, so each name in kWrittenTrackFields must also be written by WriteTrack; a field
// added only to WriteTrack would be silently left out here.
nlohmann::ordered_json WriteTrackInFieldOrder(const Track& t) {
    const json written = WriteTrack(t);
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (std::string_view key : kWrittenTrackFields) {
        std::string name(key);
        ordered[name] = nlohmann::ordered_json(written.at(name));
    }
    return ordered;
}

}  // namespace game
