#pragma once
// Loading the game scene, and checking all data before anything runs.
// Scene files: {"scene": "game", "objects": [...], "bindings": [...]}.

#include "engine/data/diagnostics.h"

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class AssetDatabase;

// Builds and activates the scene at relativePath (inside the assets root); returns its roots.
std::vector<Object*> LoadScene(World& world, AssetDatabase& db, const std::string& relativePath, Diagnostics& diag);

// Builds every template and scene once in a scratch world, reporting every problem.
void CheckAllData(AssetDatabase& db, Diagnostics& diag);

}  // namespace engine
