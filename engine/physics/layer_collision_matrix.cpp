/*
 * Hands the authored pairs of ignored layers to the physics system when the component wakes, and
 * reports bad layers when data is checked. Both paths judge a pair by the same test, but Awake
 * warns and goes on with the rest, while the data rule records an error. The registrations expose
 * the fields that data fills in before either runs.
 */
#include "engine/physics/layer_collision_matrix.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/data/data_rules.h"
#include "engine/physics/field_warning.h"
#include "engine/physics/physics_system.h"

#include <fmt/format.h>

namespace engine {

namespace {

bool IsLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

bool Names(const LayerPair& pair) {
    return IsLayer(pair.a) && IsLayer(pair.b);
}

}  // namespace

void LayerCollisionMatrix::Awake() {
    auto* physics = world().GetSystem<PhysicsSystem>();
    // Without a physics system there is one warning for the whole matrix, and the pairs are not
    // looked at.
    if (!physics) {
        WarnField(*this, "the world has no physics system; the matrix does nothing");
        return;
    }
    for (size_t i = 0; i < ignore.size(); ++i) {
        const LayerPair& pair = ignore[i];
        // Both layers must be in range, so a pair such as 8 and 32 is dropped whole.
        if (Names(pair))
            physics->IgnoreLayerCollision(pair.a, pair.b);
        else
            WarnField(*this, fmt::format("ignore[{}] pairs layers {} and {}; layers are 0 to {}, "
                                         "so it is left out",
                                         i, pair.a, pair.b, kLayerCount - 1));
    }
}

}  // namespace engine

IMMUNE_REGISTER(engine::LayerPair) {
    type.Field("a", &engine::LayerPair::a).Field("b", &engine::LayerPair::b);
}

IMMUNE_REGISTER(engine::LayerCollisionMatrix) {
    type.Field("ignore", &engine::LayerCollisionMatrix::ignore);
}

// Objects on a layer the matrix cannot name are treated as meeting every layer; data should not
// rely on that.
IMMUNE_DATA_RULE(LayersAreZeroToThirtyOne) {
    // Visits the whole tree under the root, checking each object's own layer as well as the pairs
    // of a matrix it carries.
    root.VisitTree([&](engine::Object& o) {
        if (!engine::IsLayer(o.Layer()))
            check.Error(o, fmt::format("layer {} is not one of 0 to {}", o.Layer(),
                                       engine::kLayerCount - 1));
        if (auto* matrix = o.GetComponent<engine::LayerCollisionMatrix>())
            for (const engine::LayerPair& pair : matrix->ignore)
                if (!engine::Names(pair))
                    check.Error(o, fmt::format("the layer matrix pairs layers {} and {}; layers "
                                               "are 0 to {}",
                                               pair.a, pair.b, engine::kLayerCount - 1));
    });
}
