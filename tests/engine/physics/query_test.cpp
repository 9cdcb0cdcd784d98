/*
 * Checks Raycast and OverlapSphere against a row of colliders on the x axis. The tests cast along
 * the row or place spheres in its gaps, then narrow the answer by distance, layer mask and trigger
 * setting. Queries need no step beforehand: just one test steps the world, to show that a later
 * move is still seen.
 */
#include "tests/engine/physics/physics_fixture.h"

#include <stdexcept>

namespace physics_test {
namespace {

class Queries : public PhysicsTest {
  protected:
    // Unit boxes along +x: a trigger at 3, solids at 5 and, on layer 2, at 8.
    Queries() {
        trigger = &AddBox(Make("Trigger", {3, 0, 0}), vec3(1.f), true);
        near = &AddBox(Make("Near", {5, 0, 0}), vec3(1.f));
        Object& far = Make("Far", {8, 0, 0});
        far.SetLayer(2);
        // The local object hides the member of the same name, hence this->.
        this->far = &AddBox(far, vec3(1.f));
        self = &AddSphere(Make("Self", {0, 0, 0}), 0.5f);
    }
    Collider* HitAlongX(float maxDistance = 100.f, uint32_t mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide) {
        // The direction has length 2 on purpose: distances are in world units, not multiples of
        // the direction.
        auto hit = physics->Raycast({0, 0, 0}, {2, 0, 0}, maxDistance, mask, triggers);
        return hit ? hit->collider : nullptr;
    }

    BoxCollider* trigger = nullptr;
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
    SphereCollider* self = nullptr;
};

TEST_F(Queries, RaycastFindsTheClosestHit) {
    auto hit = physics->Raycast({0, 0, 0}, {2, 0, 0});
    ASSERT_TRUE(hit);
    // The ray starts inside Self, which it therefore does not hit.
    EXPECT_EQ(hit->collider, trigger);
    // The trigger's near face is at 3 - 0.5 = 2.5. Counted in lengths of the direction it would be
    // 1.25.
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_EQ(hit->point, vec3(2.5f, 0, 0));
    EXPECT_EQ(hit->normal, vec3(-1, 0, 0));
}

TEST_F(Queries, RaycastFilters) {
    EXPECT_EQ(HitAlongX(100, kAllLayers, QueryTriggers::Ignore), near);
    EXPECT_EQ(HitAlongX(100, 1u << 2), far);
    EXPECT_EQ(HitAlongX(2.4f), nullptr);
    // Each change removes the closest remaining solid, so the ray reaches Far and then nothing.
    near->SetEnabled(false);
    EXPECT_EQ(HitAlongX(100, kAllLayers, QueryTriggers::Ignore), far);
    far->object().SetActive(false);
    EXPECT_EQ(HitAlongX(100, kAllLayers, QueryTriggers::Ignore), nullptr);
    // A direction of zero length gives no hit.
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(Queries, QueriesSeeTransformsMovedSinceTheLastStep) {
    t.Step();
    // Near now starts at x = 1, in front of the trigger at 2.5, with no step since the move.
    near->transform().SetPosition({1.5f, 0, 0});
    EXPECT_EQ(HitAlongX(), near);
    EXPECT_EQ(physics->OverlapSphere({1.5f, 0, 0}, 0.1f), std::vector<Collider*>{near});
}

TEST_F(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // The sphere spans 3.5 to 4.5 and just touches the faces of Trigger and Near. Touching counts,
    // while radius 0.49 reaches neither.
    EXPECT_EQ(physics->OverlapSphere({4, 0, 0}, 0.5f), (std::vector<Collider*>{trigger, near}));
    EXPECT_EQ(physics->OverlapSphere({4, 0, 0}, 0.5f, kAllLayers, QueryTriggers::Ignore),
              std::vector<Collider*>{near});
    // This sphere touches Near at 5.5 and Far at 7.5, and the mask leaves only Far.
    EXPECT_EQ(physics->OverlapSphere({6.5f, 0, 0}, 1.f, 1u << 2), std::vector<Collider*>{far});
    EXPECT_TRUE(physics->OverlapSphere({4, 0, 0}, 0.49f).empty());
    EXPECT_THROW(physics->OverlapSphere({0, 0, 0}, -1.f), std::invalid_argument);
}

TEST_F(Queries, CollidersUseTheirObjectsScaleAndRotation) {
    Object& pole = Make("Pole", {0, 0, 10});
    pole.transform.SetLocalScale({1, 4, 1});
    pole.transform.SetLocalEulerAngles({0, 0, 90});  // lying along x
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    // The offset is scaled by 4 to 1 along local y, which the quarter turn points to -x, so the
    // middle lies at x = -1.
    capsule.SetCenter({0, 0.25f, 0});
    WorldShape world = capsule.Shape();
    auto* shape = std::get_if<CapsuleShape>(&world);
    ASSERT_TRUE(shape);
    // Height 2 scaled by 4 along y (now world x), radius 0.5 kept: core half-length 3.5.
    EXPECT_NEAR(std::abs(shape->a.x - shape->b.x), 7.f, 1e-4f);
    EXPECT_NEAR(shape->radius, 0.5f, 1e-6f);
    EXPECT_NEAR((shape->a.x + shape->b.x) / 2, -1.f, 1e-4f);
    // The core of 7 plus a radius of 0.5 at each end.
    EXPECT_NEAR(capsule.Bounds().Size().x, 8.f, 1e-4f);
    EXPECT_EQ(physics->OverlapSphere({-4.9f, 0, 10}, 0.1f), std::vector<Collider*>{&capsule});
}

}  // namespace
}  // namespace physics_test
