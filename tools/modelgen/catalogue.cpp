/*
 * Pairs each output file name with the function that builds its model, in one table.
 */
#include "tools/modelgen/models.h"

namespace modelgen {

const std::vector<ModelEntry>& Catalogue() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A new model needs a row here with its builder.
    static const std::vector<ModelEntry> entries = {
        {"runner.glb", BuildRunner},
        {"prop_mask.glb", BuildMask},
        {"prop_cape.glb", BuildCape},
        {"prop_shield.glb", BuildShield},
        {"prop_crown.glb", BuildCrown},
        {"health.glb", BuildHealth},
        {"virus.glb", BuildVirus},
        {"finish_gate.glb", BuildFinishGate},
        {"tree_round.glb", BuildTreeRound},
        {"tree_pine.glb", BuildTreePine},
        {"rock.glb", BuildRock},
        {"bush.glb", BuildBush},
        {"lamp_post.glb", BuildLampPost},
        {"cloud.glb", BuildCloud},
        {"island.glb", BuildIsland},
        {"player_marker.glb", BuildPlayerMarker},
    };
    return entries;
}

}  // namespace modelgen
