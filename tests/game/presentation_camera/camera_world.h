#pragma once
// A headless world with the game's engine services and a main camera filmed by the rig (cuts
// between shots unless a test asks for blends).

#include "engine/backend/game_systems.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/render/camera.h"
#include "engine/vars/signal.h"
#include "tests/support/expect_near.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace camera_test {

using namespace engine;

struct CameraWorld : testing_support::TestWorld {
    CameraWorld() {
        AddGameSystems(world);
        Object& main = world.CreateObject("Main Camera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        brain->defaultBlend.duration = 0.f;
    }

    template <class T>
    T& Get(const std::string& path) {
        Object* o = world.Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    void Raise(const std::string& signal) { Asset<Signal>(signal).Raise(); }
    vec3 View() const { return camera->transform().Position(); }

    Camera* camera;
    CameraBrain* brain;
};

using testing_support::ExpectNear;

}  // namespace camera_test
