#pragma once
// A JSON file holding a track: a bare track object, a level file (the track is the Track field
// of the first TrackInfo component) or any place a --pointer names. Everything else in the file
// is kept, key order included; the file is written back with its own indentation.

#include "game/track/track.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class TrackDocument {
  public:
    // The track of an existing file. Throws ToolError for an unreadable or malformed file (with
    // line and column), a bad pointer, or no track.
    static TrackDocument Open(const std::string& path, const std::optional<std::string>& pointer);
    // A place for a new track: a new bare track file, the --pointer place, the first TrackInfo
    // component, or a new "Track" object under the level's root. An existing track there is an
    // error unless `replace`.
    static TrackDocument OpenForCreate(const std::string& path,
                                       const std::optional<std::string>& pointer, bool replace);

    const std::string& Path() const { return path_; }
    // JSON pointer of the track in the file; "" when the file is the track.
    const std::string& Location() const { return location_; }
    // "FILE" or "FILE at POINTER", for messages.
    std::string Describe() const;

    // The stored track, checked. Warnings come back as message lines; errors throw ToolError
    // listing every problem with its place.
    Track LoadTrack(std::vector<std::string>& warnings) const;
    // Writes the track's fields into its place, keeping any other keys of that object.
    void StoreTrack(const Track& track);
    // Atomically, only after everything succeeded, and only a file whose tracks the game and
    // the tool read back (ToolError otherwise, the file untouched).
    void Save() const;
    std::string Text() const;

  private:
    TrackDocument() = default;
    static TrackDocument Parse(const std::string& path);
    std::string Place(const std::string& issuePointer) const;
    void CheckReadBack(const std::string& text) const;

    std::string path_;
    nlohmann::ordered_json doc_;
    std::string location_;
    int indentWidth_ = 2;  // -1: compact, as the file was
    char indentChar_ = ' ';
    bool finalNewline_ = true;
};

}  // namespace game
