#pragma once
// Every model the game ships, by file name.

#include "tools/modelgen/model.h"

#include <string>
#include <vector>

namespace modelgen {

struct ModelEntry {
    std::string file;  // under assets/models
    Model (*build)();
};

const std::vector<ModelEntry>& Catalogue();

Model BuildRunner();
Model BuildMask();
Model BuildCape();
Model BuildShield();
Model BuildCrown();
Model BuildHealth();
Model BuildVirus();
Model BuildFinishGate();
Model BuildTreeRound();
Model BuildTreePine();
Model BuildRock();
Model BuildBush();
Model BuildLampPost();
Model BuildCloud();
Model BuildIsland();
Model BuildPlayerMarker();

}  // namespace modelgen
