#pragma once
// A runner's upgrade ladder, rung 0 first. Scene data is checked at load: a ladder needs at least
// one rung, and every prop a rung names must be there.

#include "engine/data/codec.h"
#include "game/flow/player_level.h"

#include <string>
#include <vector>

namespace game {

class PlayerLevelLadder : public std::vector<PlayerLevel> {
  public:
    using vector::vector;

    // The rung at index, bounds-checked.
    const PlayerLevel& Rung(int index) const;
};

}  // namespace game

template <>
struct engine::Codec<game::PlayerLevelLadder> {
    static std::string TypeName() { return "list of PlayerLevel (at least one)"; }
    static void Read(const json& j, game::PlayerLevelLadder& out, LoadContext& ctx);
    static json Write(const game::PlayerLevelLadder& v) {
        return Codec<std::vector<game::PlayerLevel>>::Write(v);
    }
};
