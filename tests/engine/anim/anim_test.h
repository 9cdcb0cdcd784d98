#pragma once
// A headless world with the animation system, a few clips on a small rig and helpers to play a
// controller graph on it. Frames are 1/8 s, so that times add up exactly.

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace anim_test {

using nlohmann::json;

inline constexpr float kFrame = 0.125f;

// A still pose of the hips at x, one key.
inline json HipsAt(const std::string& name, float x) {
    return {
        {"type", "AnimationClip"},
        {"name", name},
        {"fields",
         {{"curves",
           json::array({{{"path", "Rig/Hips"},
                         {"position", json::array({{{"time", 0}, {"value", {x, 0, 0}}}})}}})}}}};
}

// The hips slide along x from 0 to 1 over one second.
inline json HipsSlide(const std::string& name, bool loop) {
    return {
        {"type", "AnimationClip"},
        {"name", name},
        {"fields",
         {{"length", 1},
          {"loop", loop},
          {"curves",
           json::array({{{"path", "Rig/Hips"},
                         {"position", json::array({{{"time", 0}, {"value", {0, 0, 0}}},
                                                   {{"time", 1}, {"value", {1, 0, 0}}}})}}})}}}};
}

// The head pitched 90 degrees, still.
inline json HeadPitched(const std::string& name) {
    return {
        {"type", "AnimationClip"},
        {"name", name},
        {"fields",
         {{"curves",
           json::array({{{"path", "Rig/Hips/Head"},
                         {"rotation", json::array({{{"time", 0}, {"value", {90, 0, 0}}}})}}})}}}};
}

inline json Controller(const std::string& name, const json& graph) {
    return {{"type", "AnimatorController"}, {"name", name}, {"fields", {{"graph", graph}}}};
}

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() {
        t.world.AddSystem<engine::AnimationSystem>();
        t.world.frameStep = kFrame;
        t.LoadAssets({{"assets", json::array({HipsAt("Left", -1), HipsAt("Right", 1),
                                              HipsSlide("Slide", false),
                                              HipsSlide("SlideLoop", true), HeadPitched("Nod")})}});
    }

    // Adds a controller made from graph.
    void LoadGraph(const json& graph, const std::string& name = "Graph") {
        t.LoadAssets({{"assets", json::array({Controller(name, graph)})}});
    }

    // A runner object with the rig Rig/Hips/Head and an animator playing the controller (a name,
    // or null for none).
    engine::Animator& Spawn(const std::string& name = "Runner", const json& controller = "Graph") {
        json node = {
            {"name", name},
            {"components",
             json::array({{{"type", "Animator"}, {"fields", {{"controller", controller}}}}})},
            {"children",
             json::array({{{"name", "Rig"},
                           {"children",
                            json::array({{{"name", "Hips"},
                                          {"children", json::array({{{"name", "Head"}}})}}})}}})}};
        auto roots = t.LoadScene({{"scene", "test"}, {"objects", json::array({node})}});
        return *roots.at(0)->GetComponent<engine::Animator>();
    }

    static float HipsX(engine::Animator& a) {
        return a.object().Find("Rig/Hips")->transform.LocalPosition().x;
    }
    static float HeadPitch(engine::Animator& a) {
        return engine::Angle(a.object().Find("Rig/Hips/Head")->transform.LocalRotation(),
                             engine::kIdentity);
    }

    testing_support::TestWorld t;
};

}  // namespace anim_test
