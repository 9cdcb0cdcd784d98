/*
 * Sets up a world with one object, Runner, whose animator plays a graph supplied by the test. The
 * constructor registers the animation system, then loads the controller asset, then the scene,
 * whose animator refers to that asset by name. Tests step the world through its public member and
 * read the animator back.
 */
#pragma once
// One runner with an animator whose controller is given as a graph, for the state hook tests.

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "tests/support/test_world.h"

#include <nlohmann/json.hpp>

namespace presentation_test {

struct HookedAnimator {
    explicit HookedAnimator(const nlohmann::json& graph, float frameStep = 1.f / 60.f) {
        t.world.frameStep = frameStep;
        t.world.AddSystem<engine::AnimationSystem>();
        t.LoadAssets({{"assets",
                       {{{"type", "AnimatorController"},
                         {"name", "Runner"},
                         {"fields", {{"graph", graph}}}}}}});
        t.LoadScene({{"scene", "runner"},
                     {"objects",
                      {{{"name", "Runner"},
                        {"components",
                         {{{"type", "Animator"}, {"fields", {{"controller", "Runner"}}}}}}}}}});
    }

    engine::Animator& Animator() {
        return *t.world.Find("Runner")->GetComponent<engine::Animator>();
    }

    testing_support::TestWorld t;
};

}  // namespace presentation_test
