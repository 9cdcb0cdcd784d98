#pragma once
// A world with the camera rig: a main camera filmed by a brain that cuts unless told to blend,
// and helpers to place shots.

#include "engine/anim/animation_system.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/camera_rig_system.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/render/camera.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rig_test {

using namespace engine;

struct RigWorld : testing_support::TestWorld {
    RigWorld() {
        world.AddSystem<AnimationSystem>();
        world.AddSystem<CameraRigSystem>();
        Object& main = world.CreateObject("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->defaultBlend.duration = 0.f;
    }

    // A shot standing at `at`, facing +z, without targets.
    VirtualCamera& Shot(const char* name, vec3 at, int priority = 0, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent);
        o.transform.SetPosition(at);
        auto& shot = o.AddComponent<VirtualCamera>();
        shot.priority = priority;
        return shot;
    }
    Object& Target(const char* name, vec3 at) {
        Object& o = world.CreateObject(name);
        o.transform.SetPosition(at);
        return o;
    }

    vec3 View() const { return camera->transform().Position(); }
    quat ViewRotation() const { return camera->transform().Rotation(); }

    Camera* camera;
    CameraBrain* brain;
};

using testing_support::ExpectNear;

}  // namespace rig_test
