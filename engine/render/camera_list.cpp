/*
 * Holds plain pointers to the enabled cameras and scans them for the main one. A camera must be
 * taken out through Disabled before it is freed, or Main would read a dead pointer.
 */
#include "engine/render/camera_list.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace engine {

CameraList& CameraList::Of(World& world) {
    if (auto* list = world.GetSystem<CameraList>()) return *list;
    return world.AddSystem<CameraList>();
}

void CameraList::Enabled(Camera& camera) {
    if (std::find(enabled_.begin(), enabled_.end(), &camera) == enabled_.end())
        enabled_.push_back(&camera);
}

void CameraList::Disabled(Camera& camera) {
    std::erase(enabled_, &camera);
}

Camera* CameraList::Main() const {
    Camera* best = nullptr;
    for (Camera* c : enabled_) {
        if (c->IsDestroying()) continue;  // gone at the end of this frame
        // With depths 0, 2 and 2, the later made of the two at 2 wins, whatever order they were
        // enabled in.
        const bool ahead = !best || c->depth > best->depth ||
                           (c->depth == best->depth && c->CreationIndex() > best->CreationIndex());
        if (ahead) best = c;
    }
    return best;
}

}  // namespace engine
