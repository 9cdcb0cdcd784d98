#include "game/track/track_codec.h"

#include "game/track/track_json.h"

#include <vector>

void engine::Codec<game::Track>::Read(const json& j, game::Track& out, LoadContext& ctx) {
    std::vector<game::TrackIssue> issues;
    game::ReadTrack(j, out, issues);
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
