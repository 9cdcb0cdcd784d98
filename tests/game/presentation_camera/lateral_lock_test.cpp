// The lateral lock: the raw x position held after the body stage, whatever the follow does, and
// the later stages left alone; both names of the lock behave the same.

#include "engine/camera_rig/camera_rig_extension.h"
#include "engine/camera_rig/virtual_camera.h"
#include "game/presentation/lock_camera_z.h"
#include "tests/game/presentation_camera/camera_world.h"

using namespace camera_test;

namespace {

// Moves the raw x after the aim, to show the lock does not hold it there.
struct AimNudge : CameraRigExtension {
    void PostStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == CameraStage::Aim) state.rawPosition.x += 0.5f;
    }
};

template <class Lock>
struct Locked : CameraWorld {
    Locked() {
        runner.transform.SetPosition(vec3(4, 0, 10));
        shot.follow = &runner;
        shot.followOffset = vec3(0, 5, -8);
        shot.followSpace = FollowSpace::World;
        shot.priority = 1;
        lock.m_XPosition = -1.f;
    }
    Object& runner = world.CreateObject("Runner");
    VirtualCamera& shot = world.CreateObject("Race").AddComponent<VirtualCamera>();
    Lock& lock = shot.object().template AddComponent<Lock>();
};

template <class Lock>
class LateralLock : public testing::Test {};

using Locks = testing::Types<game::LockCameraZ, game::CameraRigLock>;
TYPED_TEST_SUITE(LateralLock, Locks);

}  // namespace

TYPED_TEST(LateralLock, HoldsXAsTheRunnerSteersAndKeepsTheRestOfTheFollow) {
    Locked<TypeParam> t;
    for (float x : {4.f, -3.f, 12.f}) {
        t.runner.transform.SetPosition(vec3(x, 0, 10 + x));
        t.Step();
        ExpectNear(t.View(), vec3(-1, 5, 2 + x));
    }
}

TYPED_TEST(LateralLock, LeavesTheStagesAfterTheBodyAlone) {
    Locked<TypeParam> t;
    t.shot.object().template AddComponent<AimNudge>();
    t.Step();
    ExpectNear(t.View(), vec3(-0.5f, 5, 2));
}
