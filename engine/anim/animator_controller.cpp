/*
 * Registers the graph as the controller's single data field.
 */
#include "engine/anim/animator_controller.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::AnimatorController) {
    type.Field("graph", &engine::AnimatorController::graph);
}
