/*
 * Pins the exact text LayOutJson gives, first on small documents with chosen indents and widths,
 * then on the JSON files under assets/levels with its default layout. The parsing keeps
 * ordered_json throughout, since plain json would sort the members and no file order would survive
 * the round trip.
 */
#include "game/track/json_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using nlohmann::ordered_json;

TEST(JsonLayout, WhatFitsIsOneLineAndTheRestOneMemberPerLine) {
    const ordered_json level = ordered_json::parse(R"({
      "template": "Level01",
      "root": {"name": "Level01", "children": [
        {"name": "Health 001", "instance": "HealthPickup", "position": [1.5, 0.5, 12.0]},
        {"name": "Track", "components": [{"type": "TrackInfo", "fields": {"Track": {
          "_points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]],
          "_segmentStatus": [true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true]}}}]},
        {"name": "Empty", "children": []}
      ]}})");
    // The pickup's line ends at column 87 with its comma, so it stays whole within 90. The
    // _segmentStatus line runs past 90 and still isn't split: an array of plain values stays on
    // one line.
    EXPECT_EQ(LayOutJson(level, {2, ' ', 90}),
              R"({
  "template": "Level01",
  "root": {
    "name": "Level01",
    "children": [
      {"name": "Health 001", "instance": "HealthPickup", "position": [1.5, 0.5, 12.0]},
      {
        "name": "Track",
        "components": [
          {
            "type": "TrackInfo",
            "fields": {
              "Track": {
                "_points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3]],
                "_segmentStatus": [true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true]
              }
            }
          }
        ]
      },
      {"name": "Empty", "children": []}
    ]
  }
})");
    EXPECT_EQ(LayOutJson(level, {1, '\t', 120}).substr(0, 30),
              "{\n\t\"template\": \"Level01\",\n\t\"ro");
    // A negative indent gives the compact dump, whatever the width.
    EXPECT_EQ(LayOutJson(level, {-1, ' ', 80}), level.dump());
}

TEST(JsonLayout, AMemberEndsOnItsLineWithItsComma) {
    // 7 columns of indentation and key, 9 of value, 1 of comma: exactly 17 fit.
    const ordered_json j = {{"k", {{"a", 12}}}, {"x", 1}};
    EXPECT_EQ(LayOutJson(j, {2, ' ', 17}), "{\n  \"k\": {\"a\": 12},\n  \"x\": 1\n}");
    // One column less and the comma no longer fits, so the object opens up although its own text
    // ends at column 16.
    EXPECT_EQ(LayOutJson(j, {2, ' ', 16}), "{\n  \"k\": {\n    \"a\": 12\n  },\n  \"x\": 1\n}");
}

// Binary mode keeps line endings as stored, so the comparison is byte for byte. An unreadable file
// gives an empty string, on which parse throws.
std::string Text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Reading a committed level and writing it again changes no byte: the files are in the layout
// the tools write.
TEST(JsonLayout, CommittedLevelsAreWrittenAsTheToolsWriteThem) {
    int levels = 0;
    // The path is relative, so the test must run from the directory that holds assets.
    for (const auto& entry : std::filesystem::directory_iterator("assets/levels")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = Text(entry.path());
        // LayOutJson ends without a newline; the files end with one.
        EXPECT_EQ(LayOutJson(ordered_json::parse(text)) + "\n", text);
        ++levels;
    }
    // Without this, a folder with no levels would pass.
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace game
