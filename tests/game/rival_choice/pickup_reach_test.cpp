// A rival's choice starts past the pickups that cannot lie ahead of it; it must choose exactly
// what walking the whole list chooses. Seeded scenes of pickups around a rival that turns and
// moves, with pickups taken, reserved, moved, reparented and destroyed and the list rebuilt in
// between, each choice held against the walk written out here.

#include "engine/core/world.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "game/race/enemy_ai_manager.h"
#include "game/race/enemy_manager.h"
#include "game/race/obstacle_manager.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using engine::vec3;

class Choices : public ::testing::Test {
  protected:
    Choices() {
        list = &t.assets.Create<engine::ObjectList>("pickups");
        auto& step = t.assets.Create<engine::SharedFloat>("step");
        holder = &t.world.CreateObject("Pickups", &t.world.CreateObject("Level"));
        engine::Object& rival = t.world.CreateObject("Rival");
        body = &t.world.CreateObject("Body", &rival);
        auto& manager = rival.AddComponent<game::EnemyManager>();
        manager.pivot = body;
        ai = &rival.AddComponent<game::EnemyAIManager>();
        ai->allObstacles = list;
        ai->enemyManager = &manager;
        ai->horizontalInput = engine::LocalFloat(&step);
        for (int i = 0; i < 300; ++i) AddPickup();
        Refill();
    }

    void AddPickup() {
        engine::Object& o = t.world.CreateObject("Pickup", holder);
        o.transform.SetLocalPosition(Place());
        pickups.push_back(&o.AddComponent<game::ObstacleManager>());
    }
    vec3 Place() { return {spread(rng), 0.5f, spread(rng) + 60.f}; }
    // The list in the order the level's handler builds it: nearest to the origin first.
    void Refill() {
        std::vector<game::ObstacleManager*> sorted(pickups);
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
            return glm::length(a->transform().Position()) < glm::length(b->transform().Position());
        });
        list->Clear();
        for (auto* p : sorted) list->Add(engine::Ref<engine::Object>(&p->object()));
    }

    // The choice as the walk over every entry makes it.
    game::ObstacleManager* Walked() const {
        const vec3 from = body->transform.Position();
        const vec3 forward = body->transform.Forward();
        game::ObstacleManager* firstAhead = nullptr;
        for (const auto& entry : list->items) {
            const engine::Object* o = entry.Get();
            if (!o || glm::dot(engine::Normalize(o->transform.Position() - from), forward) <= 0.f)
                continue;
            auto* pickup = o->GetComponent<game::ObstacleManager>();
            if (!firstAhead) firstAhead = pickup;
            if (pickup->availableForEnemy) return pickup;
        }
        return firstAhead;
    }

    void Choose(int trial) {
        game::ObstacleManager* expected = Walked();
        ai->targetObstacle.Reset();
        ai->ChooseObstacle();
        ASSERT_EQ(ai->targetObstacle.Get(), expected) << "trial " << trial;
    }

    testing_support::TestWorld t;
    engine::ObjectList* list = nullptr;
    engine::Object* holder = nullptr;
    engine::Object* body = nullptr;
    game::EnemyAIManager* ai = nullptr;
    std::vector<game::ObstacleManager*> pickups;
    std::mt19937 rng{5};
    std::uniform_real_distribution<float> spread{-60.f, 60.f};
};

TEST_F(Choices, AreThoseOfWalkingTheWholeList) {
    std::uniform_real_distribution<float> yaw(0.f, 360.f);
    for (int trial = 0; trial < 600; ++trial) {
        body->Parent()->transform.SetPosition(Place() * 0.8f);
        body->transform.SetLocalEulerAngles({0.f, yaw(rng), 0.f});
        std::uniform_int_distribution<size_t> pick(0, pickups.size() - 1);
        const size_t at = pick(rng);
        game::ObstacleManager& p = *pickups[at];
        switch (trial % 6) {
            case 0:
                p.availableForEnemy = !p.availableForEnemy;
                break;
            case 1:
                p.transform().SetLocalPosition(Place());
                break;  // the list stays as it was
            case 2:
                holder->transform.SetLocalPosition({spread(rng) * 0.1f, 0.f, 0.f});
                break;
            case 3:
                if (trial % 60 == 3) p.object().SetParent(nullptr);
                break;
            case 4:
                // The list keeps an empty entry until it is built again.
                if (trial % 90 == 4) {
                    t.world.Destroy(p.object());
                    pickups.erase(pickups.begin() + long(at));
                }
                t.Step();
                break;
            case 5:
                if (trial % 30 == 5) Refill();
                break;
        }
        Choose(trial);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
