// What the camera rig needs of its data beyond well-formed fields.

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/state_driven_camera.h"
#include "engine/data/data_rules.h"
#include "engine/render/camera.h"

// Finds in the data what would otherwise make CameraBrain::UpdateCamera throw when the rig runs.
IMMUNE_DATA_RULE(BrainsFilmThroughACamera) {
    for (auto* brain : root.GetComponentsInChildren<engine::CameraBrain>(true))
        if (!brain->object().GetComponent<engine::Camera>())
            check.Error(brain->object(), "a CameraBrain needs a Camera on the same object");
}

// Checks that each state camera has an Animator to read, with the one on its own object standing
// in for an empty animatedTarget, and that its instructions name usable cameras.
IMMUNE_DATA_RULE(StateCamerasChooseAmongTheirOwn) {
    for (auto* chooser : root.GetComponentsInChildren<engine::StateDrivenCamera>(true)) {
        engine::Object& at = chooser->object();
        if (!chooser->animatedTarget && !at.GetComponent<engine::Animator>())
            check.Error(at,
                        "a StateDrivenCamera needs an Animator: set animatedTarget or add one "
                        "to its object");
        // Every instruction is checked, so one pass reports all the bad ones. A camera managed by
        // another chooser, such as a nested one, is an error too.
        for (const engine::StateShot& shot : chooser->instructions) {
            const engine::VirtualCameraBase* camera = shot.camera.Get();
            if (!camera)
                check.Error(at, "the instruction for state \"" + shot.state + "\" names no camera");
            else if (camera->Manager() != chooser)
                check.Error(at, "the camera for state \"" + shot.state +
                                    "\" must be a virtual camera below this object");
        }
    }
}
