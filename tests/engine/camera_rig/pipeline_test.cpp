// One virtual camera's frame: its stages in order, each followed by its extensions, which may
// change the state; follow offsets in their spaces, damping, aim.

#include "engine/camera_rig/camera_rig_extension.h"
#include "tests/engine/camera_rig/rig_world.h"

#include <utility>
#include <vector>

using namespace rig_test;

namespace {

struct StageProbe : CameraRigExtension {
    std::vector<std::pair<CameraStage, CameraState>> seen;
    void PostStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        seen.emplace_back(stage, state);
    }
};

// Moves the raw position to x = 3 after the stage it is set for.
struct SideStep : CameraRigExtension {
    CameraStage at = CameraStage::Body;
    void PostStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == at) state.rawPosition.x = 3.f;
    }
};

struct ChaseShot : RigWorld {
    Object& runner = Target("Runner", vec3(0, 0, 10));
    VirtualCamera& shot = [this]() -> VirtualCamera& {
        VirtualCamera& s = Shot("Chase", vec3(0), 1);
        s.follow = &runner;
        s.lookAt = &runner;
        s.followOffset = vec3(0, 3, -4);
        return s;
    }();
};

}  // namespace

TEST(Stages, RunInOrderOncePerFrameEachFollowedByTheExtensions) {
    ChaseShot t;
    auto& probe = t.shot.object().AddComponent<StageProbe>();
    // A second brain reads the same shot in the same frame.
    Object& second = t.world.CreateObject("Second Camera");
    second.AddComponent<Camera>();
    second.AddComponent<CameraBrain>();
    t.Step(2);
    const std::vector<CameraStage> order = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                            CameraStage::Finalize};
    ASSERT_EQ(probe.seen.size(), 8u);
    for (size_t i = 0; i < probe.seen.size(); ++i)
        EXPECT_EQ(probe.seen[i].first, order[i % 4]) << "call " << i;

    // After the body the camera stands behind the runner but still faces its own way.
    const CameraState& body = probe.seen[0].second;
    ExpectNear(body.rawPosition, vec3(0, 3, 6));
    EXPECT_NEAR(Angle(body.rawOrientation, kIdentity), 0.f, 1e-3f);
    // After the aim it looks at the runner.
    const CameraState& aim = probe.seen[1].second;
    ExpectNear(aim.rawOrientation * kForward, Normalize(vec3(0, -3, 4)));
}

TEST(Stages, ADisabledExtensionIsNotCalled) {
    ChaseShot t;
    auto& probe = t.shot.object().AddComponent<StageProbe>();
    probe.SetEnabled(false);
    t.Step();
    EXPECT_TRUE(probe.seen.empty());
}

TEST(Stages, ABodyHookMovesTheRawPositionAndTheAimStartsFromThere) {
    ChaseShot t;
    t.shot.object().AddComponent<SideStep>();
    t.Step();
    ExpectNear(t.View(), vec3(3, 3, 6));
    ExpectNear(t.ViewRotation() * kForward, Normalize(vec3(-3, -3, 4)));
}

TEST(Stages, AFinalizeHookHasTheLastWord) {
    ChaseShot t;
    t.shot.object().AddComponent<SideStep>().at = CameraStage::Finalize;
    t.Step();
    ExpectNear(t.View(), vec3(3, 3, 6));
    // The aim ran before the hook: the camera still looks along its old line.
    ExpectNear(t.ViewRotation() * kForward, Normalize(vec3(0, -3, 4)));
}

namespace {

struct OffsetCase {
    FollowSpace space;
    vec3 expected;
};

class FollowOffset : public testing::TestWithParam<OffsetCase> {};

const OffsetCase kOffsets[] = {
    {FollowSpace::World, vec3(1, 2, 1)},
    // The target faces +x and leans forward by 30 degrees; 4 behind it is 4 toward -x along its
    // slope, 2 above it along its tilted up.
    {FollowSpace::Target, vec3(1, 0, 5) + EulerDegrees(30, 90, 0) * vec3(0, 2, -4)},
    {FollowSpace::TargetYaw, vec3(-3, 2, 5)},
};

}  // namespace

TEST_P(FollowOffset, IsMeasuredAlongItsSpace) {
    RigWorld t;
    Object& target = t.Target("Runner", vec3(1, 0, 5));
    target.transform.SetEulerAngles(vec3(30, 90, 0));
    VirtualCamera& shot = t.Shot("Chase", vec3(0), 1);
    shot.follow = &target;
    shot.followOffset = vec3(0, 2, -4);
    shot.followSpace = GetParam().space;
    t.Step();
    ExpectNear(t.View(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Spaces, FollowOffset, testing::ValuesIn(kOffsets));

TEST(Follow, DampingClosesNinetyNinePercentOfAJumpInItsTimePerAxis) {
    ChaseShot t;
    t.shot.followSpace = FollowSpace::World;
    t.shot.positionDamping = vec3(0.5f, 0, 0);
    t.Step();  // a shot that goes live starts on its mark
    ExpectNear(t.View(), vec3(0, 3, 6));
    t.runner.transform.SetPosition(vec3(10, 0, 20));
    t.Step();
    // No damping on y and z: there at once; x only part of the way.
    EXPECT_NEAR(t.View().z, 16.f, 1e-4f);
    EXPECT_GT(t.View().x, 0.1f);
    EXPECT_LT(t.View().x, 2.f);
    t.Step(29);
    EXPECT_NEAR(t.View().x, 9.9f, 1e-2f);
}

TEST(Follow, AFrameWithoutTimeLeavesADampedCameraWhereItIs) {
    ChaseShot t;
    t.shot.positionDamping = vec3(0.5f);
    t.Step();
    t.runner.transform.SetPosition(vec3(10, 0, 20));
    t.world.time.timeScale = 0.f;
    t.Step(5);
    ExpectNear(t.View(), vec3(0, 3, 6));
}

TEST(Aim, WithoutALookAtTargetTheShotFacesTheWayItsObjectDoes) {
    RigWorld t;
    VirtualCamera& shot = t.Shot("Still", vec3(1, 2, 3), 1);
    shot.transform().SetEulerAngles(vec3(10, 20, 0));
    t.Step();
    EXPECT_NEAR(Angle(t.ViewRotation(), EulerDegrees(10, 20, 0)), 0.f, 1e-2f);
}

TEST(Aim, LooksAtTheTargetPlusItsOffsetInTheTargetsAxes) {
    ChaseShot t;
    t.runner.transform.SetEulerAngles(vec3(0, 90, 0));
    t.shot.followSpace = FollowSpace::World;
    t.shot.lookAtOffset = vec3(0, 0, 4);  // 4 ahead of the runner: toward +x
    t.Step();
    ExpectNear(t.ViewRotation() * kForward, Normalize(vec3(4, -3, 4)));
}
