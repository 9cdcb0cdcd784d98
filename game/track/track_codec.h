#pragma once
// Scene-data form of a Track (see track_json.h). Problems are reported at their place inside the
// field, e.g. ".../fields/Track/_points/7/1"; a track with errors is left as it was.

#include "engine/data/codec.h"
#include "game/track/track.h"

template <>
struct engine::Codec<game::Track> {
    static std::string TypeName() { return "Track"; }
    static void Read(const json& j, game::Track& out, LoadContext& ctx);
    static json Write(const game::Track& v);
};
