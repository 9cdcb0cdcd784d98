#pragma once
// A scene may be written as changes to another: {"scene": ..., "base": "scenes/game.json",
// "remove": ["Name"], "objects": [...], "bindings": [...]}. Its top-level objects replace the
// base's objects of the same name (in their place) or are added after them; "remove" drops base
// objects; the base's bindings that target a replaced or removed object are dropped, and the
// scene's own bindings follow the base's. So a variant of the game scene names only what differs.

#include "engine/data/diagnostics.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

class AssetDatabase;

// The scene with its base folded in (a scene without "base" comes back as it is); nothing when
// the base cannot be read or the chain of bases loops or runs too deep (reported).
std::optional<nlohmann::json> ComposeScene(const AssetDatabase& db, nlohmann::json scene,
                                           const std::string& displayName, Diagnostics& diag);

}  // namespace engine
