/*
 * Carries out the immune-track commands, each as one function that takes the parsed arguments and
 * the output streams. Commands that change an existing track pass a callback to EditTrack, which
 * loads, edits, checks and saves in that order, so an error thrown on the way leaves the file as
 * it was. Creating a track follows the same check and save steps without the load. The drawing and
 * mesh commands read the track and write a separate file, while info only prints. Bad input is
 * reported by throwing ToolError.
 */
#include "tools/track/track_commands.h"

#include "game/track/bezier.h"
#include "game/track/json_layout.h"
#include "game/track/obj_writer.h"
#include "game/track/road_mesh.h"
#include "game/track/track_json.h"
#include "tools/track/atomic_file.h"
#include "tools/track/json_file.h"
#include "tools/track/profile_file.h"
#include "tools/track/tool_error.h"
#include "tools/track/track_document.h"
#include "tools/track/track_report.h"
#include "tools/track/track_svg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace game {

using engine::vec3;

namespace {

constexpr int kMeshResolution = 32;
constexpr int kMaxResolution = 4096;
// Samples `info` takes at most: its table alone is 8 bytes a sample.
constexpr long long kMaxInfoSamples = 4000000;

std::string Point(vec3 p) {
    return fmt::format("({:g}, {:g}, {:g})", p.x, p.y, p.z);
}

// The length the game measures when it loads the level.
float MeasuredLength(Track track) {
    // Works on its own copy of the track, so whatever the evaluation changes stays out of the
    // track that gets stored. The length is read only after the evaluation at the table
    // resolution.
    track.EvaluateParameters(kTableResolution, false);
    return track.StoredLength();
}

int ResolutionOption(const CommandContext& c, int fallback) {
    auto text = c.args.Value("--resolution");
    // The fallback is returned without the range check, so a caller has to pass one that lies in 1
    // to 4096.
    if (!text) return fallback;
    int value = ParseIndex(*text, "--resolution");
    if (value < 1 || value > kMaxResolution) {
        throw ToolError(fmt::format("--resolution must be 1 to {}, got {}", kMaxResolution, value));
    }
    return value;
}

// Index argument `what` in 0 .. count-1 of the document's track.
int IndexArgument(const std::string& text, const char* what, int count, const TrackDocument& doc) {
    int value = ParseIndex(text, what);
    // The count comes from the loaded track, so this can run only after loading. With a count of
    // 5, the value 5 is refused and the message offers 0..4.
    if (value >= count) {
        throw ToolError(fmt::format("{}: {} {} out of range: valid values are 0..{}",
                                    doc.Describe(), what, value, count - 1));
    }
    return value;
}

Track LoadTrack(const CommandContext& c, const TrackDocument& doc) {
    std::vector<std::string> warnings;
    Track track = doc.LoadTrack(warnings);
    // Warnings go to the error stream, which keeps the output of info --json pure JSON.
    for (const auto& w : warnings) c.err << "warning: " << w << "\n";
    return track;
}

// A drawing or a mesh of a track that cannot be measured would be made of numbers that are not.
Track LoadDrawableTrack(const CommandContext& c, const TrackDocument& doc) {
    Track track = LoadTrack(c, doc);
    // Only the SVG and OBJ commands are this strict. Edits load through LoadTrack, so a track
    // refused here can still be opened and repaired with a move.
    if (!IsMeasurable(track)) {
        throw ToolError(fmt::format(
            "{}: the points lie too far apart to draw the track; move the point at fault back "
            "first",
            doc.Describe()));
    }
    return track;
}

// Refuses a result the game could not read back: a point that is not finite, points too far
// apart to measure at the game's table resolution, or more points than the game reads in a
// list. A track without length is kept (it may be a step of a longer edit) with a warning.
void CheckReadableByTheGame(const Track& track, const CommandContext& c, const TrackDocument& doc) {
    const auto maxItems = static_cast<long long>(engine::JsonLimits{}.maxArrayItems);
    if (track.PointCount() > maxItems) {
        throw ToolError(fmt::format(
            "{}: the track would have {} points, over the game's limit of {} items in a list; "
            "nothing written",
            doc.Describe(), track.PointCount(), maxItems));
    }
    // Runs before the measurability check so that a coordinate that is not finite is reported with
    // its point index, not with the general message about distance.
    for (int i = 0; i < track.PointCount(); ++i) {
        if (!engine::IsFinite(track[i])) {
            throw ToolError(fmt::format(
                "{}: the edit would leave point {} at {}: the points lie too far apart; nothing "
                "written",
                doc.Describe(), i, Point(track[i])));
        }
    }
    if (!IsMeasurable(track)) {
        throw ToolError(fmt::format(
            "{}: the edit would put the points too far apart to measure the track (its length "
            "overflows); nothing written",
            doc.Describe()));
    }
    // Only warns, so the caller goes on to save the track.
    if (MeasuredLength(track) == 0.f) {
        c.err << fmt::format("warning: {}: the track has no length; the game cannot race on it\n",
                             doc.Describe());
    }
}

// The common course of an edit: read and check the track, change it, check that the game can
// read the result, then write the file once.
void EditTrack(const CommandContext& c,
               const std::function<std::string(Track&, const TrackDocument&)>& edit) {
    TrackDocument doc = TrackDocument::Open(c.args.file, c.args.Value("--pointer"));
    Track track = LoadTrack(c, doc);
    // The callback changes the track in memory and returns the text for the report. It may throw
    // ToolError to refuse the edit, since nothing has been stored yet. The report is printed only
    // after Save has returned.
    std::string summary = edit(track, doc);
    CheckReadableByTheGame(track, c, doc);
    doc.StoreTrack(track);
    doc.Save();
    c.out << fmt::format("{}: {}; length {:g}\n", doc.Describe(), summary, MeasuredLength(track));
}

// With automatic control points on, every edit leaves the controls as the automatic rule
// places them.
void KeepAutomaticControls(Track& track) {
    // Does nothing when the automatic rule is off, so callers need not test for it. It must run
    // after the change, because the controls are placed from the anchors as they then stand.
    if (track.AutoSetControlPoints()) track.AutoSetAllControlPoints();
}

std::string OutputPath(const CommandContext& c, const char* what) {
    const std::string& path = c.args.positional.at(0);
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && std::filesystem::equivalent(path, c.args.file, ec)) {
        throw ToolError(
            fmt::format("{}: the {} would overwrite the track file itself", path, what));
    }
    return path;
}

}  // namespace

void RunCreate(const CommandContext& c) {
    // Parsed before the document is opened, so a malformed centre is reported without touching the
    // file.
    vec3 centre =
        c.args.Has("--centre") ? ParsePoint(*c.args.Value("--centre"), "--centre") : vec3(0.f);
    TrackDocument doc =
        TrackDocument::OpenForCreate(c.args.file, c.args.Value("--pointer"), c.args.Has("--force"));
    Track track(centre);
    // Even a new track needs the check, because the centre comes from the command line and may be
    // too large to measure.
    CheckReadableByTheGame(track, c, doc);
    doc.StoreTrack(track);
    doc.Save();
    c.out << fmt::format("{}: created a one-segment track from {}; length {:g}\n", doc.Describe(),
                         Point(centre), MeasuredLength(track));
}

void RunInfo(const CommandContext& c) {
    int resolution = ResolutionOption(c, kTableResolution);
    TrackDocument doc = TrackDocument::Open(c.args.file, c.args.Value("--pointer"));
    Track track = LoadTrack(c, doc);
    // Widened before multiplying, since an int product could overflow: 600000 segments at 4096
    // samples are 2457600000. At 4096 samples the limit allows 976 segments (3997696 samples), and
    // 977 are refused. The test comes before the facts are collected, so the large table is never
    // built.
    const long long samples = static_cast<long long>(track.SegmentCount()) * resolution;
    if (samples > kMaxInfoSamples) {
        throw ToolError(fmt::format(
            "{}: {} segments at {} samples each are {} samples, over the limit of {}: use a lower "
            "--resolution",
            doc.Describe(), track.SegmentCount(), resolution, samples, kMaxInfoSamples));
    }
    TrackFacts facts = CollectTrackFacts(track, resolution);
    if (c.args.Has("--json")) {
        c.out << LayOutJson(TrackFactsJson(facts, doc.Path(), doc.Location())) << "\n";
    } else {
        c.out << FormatTrackFacts(facts, doc.Describe());
    }
}

void RunAdd(const CommandContext& c) {
    vec3 anchor = ParsePoint(c.args.positional.at(0), "the new anchor");
    EditTrack(c, [&](Track& track, const TrackDocument&) {
        track.AddSegment(anchor);
        KeepAutomaticControls(track);
        // The count already includes the new segment, so the last index is one less: a track that
        // had 2 segments reports segment 2.
        return fmt::format("added segment {} ending at {}", track.SegmentCount() - 1,
                           Point(anchor));
    });
}

void RunSplit(const CommandContext& c) {
    // Stays empty when no point is given; the default depends on the curve and has to wait until
    // the track is loaded.
    std::optional<vec3> at;
    if (c.args.positional.size() > 1) at = ParsePoint(c.args.positional[1], "the split point");
    EditTrack(c, [&](Track& track, const TrackDocument& doc) {
        int segment = IndexArgument(c.args.positional.at(0), "segment", track.SegmentCount(), doc);
        auto p = track.GetPointsInSegment(segment);
        // The default is the curve's point at parameter 0.5, which need not be half of its length.
        // It is computed before the split, while the segment's four points are still the old ones.
        vec3 pos = at ? *at : Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], 0.5f);
        track.SplitSegment(pos, segment);
        return fmt::format("split segment {} at {}", segment, Point(pos));
    });
}

void RunDelete(const CommandContext& c) {
    EditTrack(c, [&](Track& track, const TrackDocument& doc) {
        // A track has one more anchor than segments, hence the + 1. The index is checked before
        // the one-segment rule, so a wrong number gets its own message even on the shortest track.
        int anchor =
            IndexArgument(c.args.positional.at(0), "anchor", track.SegmentCount() + 1, doc);
        if (track.SegmentCount() == 1) {
            throw ToolError(
                fmt::format("{}: cannot delete anchor {}: a track keeps at least one segment",
                            doc.Describe(), anchor));
        }
        // Anchors are every third point: with 2 segments they are points 0, 3 and 6, so anchor 2
        // is point 6. The summary keeps the number the anchor had before the deletion.
        track.DeleteSegment(3 * anchor);
        KeepAutomaticControls(track);
        return fmt::format("deleted anchor {}", anchor);
    });
}

void RunMove(const CommandContext& c) {
    vec3 pos = ParsePoint(c.args.positional.at(1), "the new position");
    EditTrack(c, [&](Track& track, const TrackDocument& doc) {
        int point = IndexArgument(c.args.positional.at(0), "point", track.PointCount(), doc);
        // With the automatic rule on, KeepAutomaticControls would place the control again right
        // after the move and the edit would be lost, so it is refused. Point 4 is a control (4 % 3
        // = 1), points 3 and 6 are anchors.
        if (point % 3 != 0 && track.AutoSetControlPoints()) {
            throw ToolError(
                fmt::format("{}: point {} is a control point and automatic control points are on "
                            "(run 'auto off' to place controls by hand)",
                            doc.Describe(), point));
        }
        track.MovePoint(point, pos);
        KeepAutomaticControls(track);
        return fmt::format("moved {} {} to {}", point % 3 == 0 ? "anchor point" : "control point",
                           point, Point(pos));
    });
}

void RunToggle(const CommandContext& c) {
    EditTrack(c, [&](Track& track, const TrackDocument& doc) {
        int segment = IndexArgument(c.args.positional.at(0), "segment", track.SegmentCount(), doc);
        track.ToggleSegmentStatus(segment);
        // Read after the toggle, so the summary tells the new state.
        return fmt::format("segment {} is now {}", segment,
                           track.GetSegmentStatus(segment) ? "enabled" : "disabled");
    });
}

void RunAuto(const CommandContext& c) {
    const std::string& word = c.args.positional.at(0);
    // Checked before EditTrack, so a wrong word is refused before the file is opened.
    if (word != "on" && word != "off")
        throw ToolError(fmt::format("auto takes on or off, got '{}'", word));
    EditTrack(c, [&](Track& track, const TrackDocument&) {
        track.SetAutoSetControlPoints(word == "on");
        return fmt::format("automatic control points {}", word);
    });
}

void RunSvg(const CommandContext& c) {
    // The output path is checked first, before the track is read or drawn.
    std::string out = OutputPath(c, "SVG");
    TrackDocument doc = TrackDocument::Open(c.args.file, c.args.Value("--pointer"));
    Track track = LoadDrawableTrack(c, doc);
    // Left empty without --selected, and the renderer then gets no segment to mark.
    std::optional<int> selected;
    if (auto text = c.args.Value("--selected")) {
        selected = IndexArgument(*text, "--selected segment", track.SegmentCount(), doc);
    }
    // The drawing is complete in memory before the write begins, so an error while rendering
    // leaves an earlier SVG in place.
    WriteFileAtomically(out, RenderTrackSvg(track, selected));
    c.out << fmt::format("{}: top view of {} written\n", out, doc.Describe());
}

void RunObj(const CommandContext& c) {
    std::string out = OutputPath(c, "OBJ");
    int resolution = ResolutionOption(c, kMeshResolution);
    ProfileShape profile =
        c.args.Has("--profile") ? ReadProfileFile(*c.args.Value("--profile")) : DefaultProfile();
    TrackDocument doc = TrackDocument::Open(c.args.file, c.args.Value("--pointer"));
    Track track = LoadDrawableTrack(c, doc);
    RoadMesh mesh;
    // An invalid_argument from the mesh builder is turned into a ToolError that names the
    // document, so it is reported as bad input. The mesh is declared outside the block because the
    // writer below needs it.
    try {
        mesh = BuildRoadMesh(track, profile, resolution);
    } catch (const std::invalid_argument& e) {
        throw ToolError(fmt::format("{}: {}", doc.Describe(), e.what()));
    }
    std::ostringstream text;
    WriteObj(text, mesh, std::filesystem::path(c.args.file).stem().string(), profile.Material);
    WriteFileAtomically(out, text.str());
    // Three indices make one triangle, so 12 indices are reported as 4 triangles.
    c.out << fmt::format("{}: road mesh of {} written: {} vertices, {} triangles\n", out,
                         doc.Describe(), mesh.positions.size(), mesh.indices.size() / 3);
}

}  // namespace game
