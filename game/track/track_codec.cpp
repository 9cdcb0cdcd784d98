/*
 * Connects the track's JSON reader and writer to the engine's codec and reports each issue as an
 * error or a warning.
 */
#include "game/track/track_codec.h"

#include "game/track/track_json.h"

#include <vector>

void engine::Codec<game::Track>::Read(const json& j, game::Track& out, LoadContext& ctx) {
    std::vector<game::TrackIssue> issues;
    // The length is tested only if ReadTrack succeeded.
    if (game::ReadTrack(j, out, issues) && !game::IsMeasurable(out))
        issues.push_back({"/_points",
                          "the points lie too far apart to measure the track (its length "
                          "overflows): runners could not be placed on it",
                          true});
    // Issue pointers are relative to the track, so its own position in the file goes in front.
    const std::string at = ctx.Pointer();
    for (const auto& issue : issues) {
        if (issue.error) {
            ctx.diag.Error(ctx.file, at + issue.pointer, issue.message);
        } else {
            ctx.diag.Warning(ctx.file, at + issue.pointer, issue.message);
        }
    }
}

engine::json engine::Codec<game::Track>::Write(const game::Track& v) {
    return game::WriteTrack(v);
}
