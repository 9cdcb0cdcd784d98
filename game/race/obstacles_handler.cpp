/*
 * Rebuilds the shared pickup list from this object's direct children, nearest to the world origin
 * first, at Awake and on each RefreshList call. The rival AI scans the list in this order for the
 * first free pickup ahead.
 */
#include "game/race/obstacles_handler.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

void ObstaclesHandler::Awake() {
    RefreshList();
}

void ObstaclesHandler::RefreshList() {
    engine::ObjectList& list = *allObstaclesAtom;
    std::vector<std::pair<float, engine::Object*>> byDistance;
    for (int i = 0; i < object().ChildCount(); ++i) {
        engine::Object& child = object().GetChild(i);
        byDistance.emplace_back(glm::length(child.transform.Position()), &child);
    }
    // Equal distances keep their child order.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Emptying the list first makes a refresh replace the old entries instead of duplicating them;
    // children at distances 30, 10 and 20 are added as 10, 20, 30.
    list.Clear();
    for (const auto& entry : byDistance) list.Add(engine::Ref<engine::Object>(entry.second));
}

}  // namespace game

IMMUNE_REGISTER(game::ObstaclesHandler) {
    type.Field("allObstaclesAtom", &game::ObstaclesHandler::allObstaclesAtom)
        .Handler("RefreshList", &game::ObstaclesHandler::RefreshList)
        .Handler("OnLevelLoaded", &game::ObstaclesHandler::OnLevelLoaded);
}
