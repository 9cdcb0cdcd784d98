// The back action and the loss of focus: reported between frames, seen for one frame.

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Pointers to the members of Input that make up one action, so the same test body can run for each
// action. A call needs an object, as in (input.*a.push)().
struct Action {
    std::string name;
    void (Input::*push)();
    bool (Input::*active)() const;
    int (Input::*add)(std::function<void()>);
    void (Input::*remove)(int);
};

const Action kActions[] = {
    {"back", &Input::PushBack, &Input::BackPressed, &Input::AddBackListener,
     &Input::RemoveBackListener},
    {"focus lost", &Input::PushFocusLost, &Input::FocusLost, &Input::AddFocusLostListener,
     &Input::RemoveFocusLostListener},
};

// The action is pushed twice between frames 0 and 1, yet the listener runs once and the state
// holds for frame 1 alone.
TEST(FrameAction, IsActiveForOneFrameAndHeardOnceHoweverOftenItCame) {
    for (const Action& a : kActions) {
        Input input;
        int heard = 0;
        const int id = (input.*a.add)([&] { ++heard; });
        input.BeginFrame(0);
        EXPECT_FALSE((input.*a.active)()) << a.name;
        (input.*a.push)();
        (input.*a.push)();
        EXPECT_FALSE((input.*a.active)()) << a.name << ": not before the next frame";
        input.BeginFrame(1);
        EXPECT_TRUE((input.*a.active)()) << a.name;
        EXPECT_EQ(heard, 1) << a.name;
        input.BeginFrame(2);
        EXPECT_FALSE((input.*a.active)()) << a.name;
        (input.*a.remove)(id);
        (input.*a.push)();
        input.BeginFrame(3);
        // The push before frame 3 came after the listener was removed, so the count stays at 1.
        EXPECT_EQ(heard, 1) << a.name;
    }
}

// Guards against both actions sharing one flag, which the test above would not notice because it
// pushes one action per Input.
TEST(FrameAction, TheBackActionAndTheFocusLossAreApart) {
    Input input;
    input.PushFocusLost();
    input.BeginFrame(0);
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
}  // namespace engine
