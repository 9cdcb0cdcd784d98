#pragma once
// Loading the game scene, and checking all data before anything runs.
// Scene files: {"scene": "game", "objects": [...], "bindings": [...]}.

#include "engine/data/diagnostics.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class AssetDatabase;

// Builds and activates the scene at relativePath (inside the assets root); returns its roots.
// When the database checks on first build, the scene's data rules run over it and its bindings
// are checked for cycles, into diag.
std::vector<Object*> LoadScene(World& world, AssetDatabase& db, const std::string& relativePath,
                               Diagnostics& diag);

// The same for a scene document already in memory (tests, tools); displayName names it in messages.
std::vector<Object*> LoadSceneDocument(World& world, AssetDatabase& db, const nlohmann::json& doc,
                                       const std::string& displayName, Diagnostics& diag);

// Builds every template and scene once in a scratch world, reporting every problem, runs the
// rules of meaning (data_rules.h) over them and looks for bindings in a cycle. startScene, a path
// inside the assets root, is the scene the game will load: it must be there and be a scene.
void CheckAllData(AssetDatabase& db, Diagnostics& diag, const std::string& startScene = {});

// The scene the game starts from (a path inside the assets root) is a scene file found at load.
void CheckStartScene(const AssetDatabase& db, const std::string& relativePath, Diagnostics& diag);

}  // namespace engine
