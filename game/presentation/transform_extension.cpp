/*
 * Searches level by level with a queue: each object is tested as it leaves the front and its
 * children join the back, so at equal depth the match queued earlier wins.
 */
#include "game/presentation/transform_extension.h"

#include "engine/core/object.h"

#include <deque>

namespace game {

engine::Transform* TransformExtension::FindDeep(engine::Transform& parent, std::string_view name) {
    std::deque<engine::Object*> queue{&parent.object()};
    while (!queue.empty()) {
        engine::Object* current = queue.front();
        queue.pop_front();
        if (current->name == name) return &current->transform;
        for (int i = 0; i < current->ChildCount(); ++i) queue.push_back(&current->GetChild(i));
    }
    return nullptr;
}

}  // namespace game
