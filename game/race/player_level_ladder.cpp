/*
 * Gives checked access to the rungs and decodes a ladder from JSON. Decoding runs the plain vector
 * codec first, then walks the same JSON again to report an empty ladder and null props.
 */
#include "game/race/player_level_ladder.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game {

const PlayerLevel& PlayerLevelLadder::Rung(int index) const {
    // The size is cast to int so that a negative index is compared as signed.
    if (index < 0 || index >= int(size()))
        throw std::out_of_range(
            fmt::format("rung {} is outside the ladder of {} rungs", index, size()));
    return (*this)[size_t(index)];
}

}  // namespace game

void engine::Codec<game::PlayerLevelLadder>::Read(const json& j, game::PlayerLevelLadder& out,
                                                  LoadContext& ctx) {
    Codec<std::vector<game::PlayerLevel>>::Read(j, out, ctx);
    // The checks below index an array; any other value has only gone through the vector codec.
    if (!j.is_array()) return;
    if (j.empty()) ctx.SemanticError("a ladder needs at least one rung");
    for (size_t rung = 0; rung < j.size(); ++rung) {
        // A rung without playerHang is passed over: the props are optional, but a listed one may
        // not be null.
        if (!j[rung].is_object() || !j[rung].contains("playerHang")) continue;
        const json& props = j[rung]["playerHang"];
        if (!props.is_array()) continue;
        LoadContext::At atRung(ctx, rung);
        LoadContext::At atProps(ctx, "playerHang");
        for (size_t prop = 0; prop < props.size(); ++prop) {
            LoadContext::At atProp(ctx, prop);
            if (props[prop].is_null()) ctx.Error("a prop must name an object");
        }
    }
}
