/*
 * Keeps a JSON file in memory together with the pointer of one track inside it, and converts
 * between that place and a Track. Parse reads the text and remembers its layout; Open or
 * OpenForCreate then settles location_, on which loading, storing and the messages depend.
 * StoreTrack changes the document in memory. Save lays it out as text, parses that text again,
 * reads the tracks in it and hands it to the atomic writer only when all this succeeds.
 */
#include "tools/track/track_document.h"

#include "game/track/json_layout.h"
#include "game/track/track_json.h"
#include "tools/track/atomic_file.h"
#include "tools/track/json_file.h"
#include "tools/track/tool_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace game {

using nlohmann::ordered_json;
using Pointer = ordered_json::json_pointer;

namespace {

// Checks the syntax only; whether the place exists is for the caller to test. The library's
// exception becomes a ToolError, which the tool reports as bad input.
Pointer ParsePointer(const std::string& text) {
    try {
        return Pointer(text);
    } catch (const nlohmann::json::exception&) {
        throw ToolError(fmt::format(
            "bad --pointer '{}': a JSON pointer is empty or starts with '/', e.g. /levels/0/track",
            text));
    }
}

// Every TrackInfo component in the file, in file order.
void FindTrackInfos(const ordered_json& j, const Pointer& at, std::vector<std::string>& found) {
    // A component is recorded before its children, so a TrackInfo nested in another comes after
    // the outer one. Building the pointer with at / key lets to_string escape keys that hold '/'
    // or '~', so the result parses again.
    if (j.is_object()) {
        auto type = j.find("type");
        if (type != j.end() && *type == "TrackInfo") found.push_back(at.to_string());
        for (const auto& [key, value] : j.items()) FindTrackInfos(value, at / key, found);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) FindTrackInfos(j[i], at / i, found);
    }
}

// Yields the pointer of the component, not of its track: callers append /fields/Track.
std::optional<std::string> FindTrackInfo(const ordered_json& j) {
    std::vector<std::string> found;
    FindTrackInfos(j, Pointer(), found);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// The key _points alone decides. Its value is not looked at here, so a malformed track still
// counts as one and gets its errors from ReadTrack.
bool IsBareTrack(const ordered_json& j) {
    return j.is_object() && j.contains("_points");
}

// A level template: the game reads all of it, so a track there is only read as the Track field
// of a TrackInfo component.
bool IsLevel(const ordered_json& j) {
    return j.is_object() && j.contains("root") && j["root"].is_object();
}

// Takes the pointer apart from its end: for /root/children/0/components/0/fields/Track the last
// key is Track, the one before is fields, and /root/children/0/components/0 must be the TrackInfo.
// doc.at throws for an absent place, so the parent of `at` has to exist.
bool IsTrackInfoField(const ordered_json& doc, const Pointer& at) {
    if (at.empty() || at.back() != "Track") return false;
    const Pointer fields = at.parent_pointer();
    if (fields.empty() || fields.back() != "fields") return false;
    const ordered_json& component = doc.at(fields.parent_pointer());
    return component.is_object() && component.value("type", "") == "TrackInfo";
}

// The track that holds `at`, if any.
std::optional<std::string> EnclosingTrack(const ordered_json& doc, Pointer at) {
    // Starts at the parent, so a track at `at` itself is not reported. The root is tested last:
    // for /a/b the order is /a, then the empty pointer. A result of "" therefore means that the
    // whole file is a track, unlike nullopt.
    while (!at.empty()) {
        at = at.parent_pointer();
        if (IsBareTrack(doc.at(at))) return at.to_string();
    }
    return std::nullopt;
}

// Fixes the key order: ordered_json keeps keys as inserted, so values assigned later land in this
// order. They stay null until StoreTrack assigns them.
ordered_json NewTrackObject() {
    ordered_json track = ordered_json::object();
    for (std::string_view key : kWrittenTrackFields) track[std::string(key)] = nullptr;
    return track;
}

}  // namespace

TrackDocument TrackDocument::Parse(const std::string& path) {
    std::string text = ReadTextFile(path);
    TrackDocument doc;
    doc.path_ = path;
    doc.doc_ = ParseJsonText(path, text);
    // Indentation of the first indented line; a file without inner line breaks stays compact.
    std::size_t newline = text.find('\n');
    if (newline == std::string::npos || newline + 1 >= text.size()) {
        doc.indentWidth_ = -1;
    } else if (text[newline + 1] == ' ' || text[newline + 1] == '\t') {
        doc.indentChar_ = text[newline + 1];
        // Counts the run of one character only. With "{", a line break and four spaces before the
        // first key, the break is at 1 and the key at 6, so the width is 6 - 1 - 1 = 4.
        std::size_t end = text.find_first_not_of(doc.indentChar_, newline + 1);
        doc.indentWidth_ =
            static_cast<int>((end == std::string::npos ? text.size() : end) - newline - 1);
    } else {
        doc.indentWidth_ = 0;
    }
    doc.finalNewline_ = !text.empty() && text.back() == '\n';
    return doc;
}

// An explicit pointer wins over a bare track, which wins over the first TrackInfo. Only the
// presence of the place is settled here; LoadTrack finds out whether it holds a readable track.
TrackDocument TrackDocument::Open(const std::string& path,
                                  const std::optional<std::string>& pointer) {
    TrackDocument doc = Parse(path);
    if (pointer) {
        if (!doc.doc_.contains(ParsePointer(*pointer))) {
            throw ToolError(fmt::format("{}: nothing at --pointer {}", path, *pointer));
        }
        doc.location_ = *pointer;
    } else if (IsBareTrack(doc.doc_)) {
        doc.location_ = "";
    } else if (auto info = FindTrackInfo(doc.doc_)) {
        doc.location_ = *info + "/fields/Track";
        if (!doc.doc_.contains(Pointer(doc.location_))) {
            throw ToolError(
                fmt::format("{}: the TrackInfo component at {} holds no Track yet "
                            "(run 'create')",
                            path, *info));
        }
    } else {
        throw ToolError(
            fmt::format("{}: no track found: the file is neither a track nor a level "
                        "with a TrackInfo component (use --pointer to name its place)",
                        path));
    }
    return doc;
}

// Works in memory only, so a throw halfway leaves the disk as it was. The returned document holds
// a track of null values, to be filled by StoreTrack before Save.
TrackDocument TrackDocument::OpenForCreate(const std::string& path,
                                           const std::optional<std::string>& pointer,
                                           bool replace) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (pointer) throw ToolError(fmt::format("{}: --pointer needs an existing file", path));
        TrackDocument doc;
        doc.path_ = path;
        doc.doc_ = NewTrackObject();
        return doc;
    }
    TrackDocument doc = Parse(path);
    // Returns only with `replace` set, so the branches that may meet an existing track call it
    // before that track is overwritten.
    auto occupied = [&](const std::string& place) {
        if (!replace) {
            throw ToolError(fmt::format("{}: {} already holds a track (--force replaces it)", path,
                                        place.empty() ? "the file" : place));
        }
    };
    if (pointer) {
        Pointer at = ParsePointer(*pointer);
        // The order matters: the empty pointer names no key, and contains has to pass before at,
        // which would throw. The last key itself may be absent, since the assignment at the end
        // creates it.
        if (at.empty() || !doc.doc_.contains(at.parent_pointer()) ||
            !doc.doc_.at(at.parent_pointer()).is_object()) {
            throw ToolError(fmt::format("{}: --pointer {} must name a key in an existing object",
                                        path, *pointer));
        }
        // Applies even with `replace` set. EnclosingTrack needs every ancestor to exist, which the
        // check above has established.
        if (auto track = EnclosingTrack(doc.doc_, at)) {
            throw ToolError(
                fmt::format("{}: --pointer {} lies inside the track at {}: a track "
                            "cannot hold another",
                            path, *pointer, track->empty() ? "the file" : *track));
        }
        if (IsLevel(doc.doc_) && !IsTrackInfoField(doc.doc_, at)) {
            throw ToolError(fmt::format(
                "{}: --pointer {}: in a level the game reads a track only as the Track field of a "
                "TrackInfo component (e.g. /root/children/0/components/0/fields/Track)",
                path, *pointer));
        }
        if (doc.doc_.contains(at)) occupied(*pointer);
        doc.location_ = *pointer;
    } else if (IsBareTrack(doc.doc_)) {
        occupied("");
    } else if (auto info = FindTrackInfo(doc.doc_)) {
        ordered_json& component = doc.doc_.at(Pointer(*info));
        if (!component.contains("fields")) component["fields"] = ordered_json::object();
        if (!component["fields"].is_object()) {
            throw ToolError(fmt::format("{}: {}/fields is not an object", path, *info));
        }
        // The presence of the key is enough: a Track of null also counts as occupied.
        if (component["fields"].contains("Track")) occupied(*info + "/fields/Track");
        doc.location_ = *info + "/fields/Track";
    } else if (doc.doc_.is_object() && doc.doc_.contains("root") && doc.doc_["root"].is_object()) {
        ordered_json& root = doc.doc_["root"];
        if (!root.contains("children")) root["children"] = ordered_json::array();
        if (!root["children"].is_array()) {
            throw ToolError(fmt::format("{}: /root/children is not an array", path));
        }
        // The extra braces after components make an array of one object, hence components/0 in the
        // pointer below.
        ordered_json child = {
            {"name", "Track"},
            {"tag", "Track"},
            {"components", {{{"type", "TrackInfo"}, {"fields", ordered_json::object()}}}}};
        root["children"].push_back(std::move(child));
        // Read after push_back, so size - 1 is the index of the new child: with two children
        // before, the size is 3 and the path starts with /root/children/2.
        doc.location_ =
            fmt::format("/root/children/{}/components/0/fields/Track", root["children"].size() - 1);
    } else {
        throw ToolError(
            fmt::format("{}: no place for a track: neither a level with a root object "
                        "nor a TrackInfo component (use --pointer)",
                        path));
    }
    if (doc.location_.empty()) {
        doc.doc_ = NewTrackObject();
    } else {
        // Creates the Track key if it is missing. An old track is replaced whole, extra keys
        // included, whereas StoreTrack keeps them.
        doc.doc_[Pointer(doc.location_)] = NewTrackObject();
    }
    return doc;
}

std::string TrackDocument::Describe() const {
    return location_.empty() ? path_ : fmt::format("{} at {}", path_, location_);
}

std::string TrackDocument::Place(const std::string& issuePointer) const {
    std::string pointer = location_ + issuePointer;
    return fmt::format("{}: {}", path_, pointer.empty() ? "(whole file)" : pointer);
}

Track TrackDocument::LoadTrack(std::vector<std::string>& warnings) const {
    nlohmann::json stored = doc_.at(Pointer(location_));
    std::vector<TrackIssue> issues;
    Track track(engine::vec3(0.f));
    bool ok = ReadTrack(stored, track, issues, FlagMismatch::Rebuild);
    if (ok && !IsMeasurable(track)) {
        // Kept readable so that the point at fault can be moved back.
        issues.push_back({"/_points",
                          "the points lie too far apart to measure the track (its length "
                          "overflows); the game refuses it",
                          false});
    }
    std::string errors;
    // Every issue is sorted before anything is thrown, so the ToolError lists all errors, one per
    // line, and the caller's warnings are filled even when loading fails.
    for (const TrackIssue& issue : issues) {
        std::string line = fmt::format("{}: {}", Place(issue.pointer), issue.message);
        if (issue.error) {
            errors += (errors.empty() ? "" : "\n") + line;
        } else {
            warnings.push_back(line);
        }
    }
    if (!ok) throw ToolError(errors);
    return track;
}

void TrackDocument::StoreTrack(const Track& track) {
    ordered_json& place = doc_[Pointer(location_)];
    if (!place.is_object()) place = NewTrackObject();
    // A table stored by an older writer would no longer match the points.
    for (const char* stale : {"LUT", "_length"}) place.erase(stale);
    const ordered_json written = WriteTrackInFieldOrder(track);
    // Assigning to an existing key keeps its position and a new key goes to the end, so the
    // object's other keys stay in order.
    for (const auto& [key, value] : written.items()) place[key] = value;
}

std::string TrackDocument::Text() const {
    std::string text = LayOutJson(doc_, {indentWidth_, indentChar_});
    if (finalNewline_) text += '\n';
    return text;
}

// Parses the text instead of checking doc_, so faults that arise while laying it out show as well.
// It covers every TrackInfo that has a Track, not just the one edited: an unreadable track
// elsewhere in the file also stops the save.
void TrackDocument::CheckReadBack(const std::string& text) const {
    ordered_json back;
    try {
        back = ParseJsonText(path_, text);
    } catch (const ToolError& e) {
        throw ToolError(
            fmt::format("{}: the file as it would be written does not read back ({}); "
                        "nothing written",
                        Describe(), e.what()));
    }
    std::vector<std::string> places;
    if (IsBareTrack(back)) places.push_back("");
    std::vector<std::string> infos;
    FindTrackInfos(back, Pointer(), infos);
    for (const std::string& info : infos) {
        if (back.contains(Pointer(info + "/fields/Track")))
            places.push_back(info + "/fields/Track");
    }
    // A --pointer place may lie outside any TrackInfo, so it is added separately; the search
    // avoids reading the same place twice.
    if (std::find(places.begin(), places.end(), location_) == places.end()) {
        places.push_back(location_);
    }
    for (const std::string& place : places) {
        std::vector<TrackIssue> issues;
        Track track(engine::vec3(0.f));
        if (ReadTrack(nlohmann::json(back.at(Pointer(place))), track, issues)) continue;
        const auto error = std::find_if(issues.begin(), issues.end(),
                                        [](const TrackIssue& issue) { return issue.error; });
        throw ToolError(fmt::format("{}: the track at {} would not read back ({}); nothing written",
                                    path_, place + error->pointer, error->message));
    }
}

void TrackDocument::Save() const {
    const std::string text = Text();
    CheckReadBack(text);
    WriteFileAtomically(path_, text);
}

}  // namespace game
