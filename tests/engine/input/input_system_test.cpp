/*
 * Runs a scripted press and release through a world and checks that each shows in the pointer
 * state after the step for its frame.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(InputSystem, FeedsTheScriptAtTheStartOfEachFrame) {
    testing_support::TestWorld t;
    InputScript script;
    script.events = {{2, PointerEvent::Kind::Press, {10, 20}},
                     {3, PointerEvent::Kind::Release, {30, 20}}};
    auto& system = t.world.AddSystem<InputSystem>(ScriptedInput(script));
    // The world's first step is frame 1, so nothing is due yet; the press stamped 2 shows after
    // the second step.
    t.Step();
    EXPECT_FALSE(t.services.input.Pointer().held);
    t.Step();
    EXPECT_TRUE(t.services.input.Pointer().pressed);
    t.Step();
    EXPECT_TRUE(t.services.input.Pointer().released);
    EXPECT_TRUE(system.ScriptFinished());
}
