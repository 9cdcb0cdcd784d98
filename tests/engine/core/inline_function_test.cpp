#include "engine/core/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

using engine::InlineFunction;

namespace {

// Counts the live copies of what a callable holds, so that a leak or a double free shows.
struct Held {
    static inline int alive = 0;
    Held() { ++alive; }
    Held(const Held&) { ++alive; }
    Held(Held&&) noexcept { ++alive; }
    ~Held() { --alive; }
};

TEST(InlineFunction, SmallAndLargeCallablesCallMoveAndEndOnce) {
    {
        Held small;
        std::array<char, 200> bulk{};
        bulk[0] = 5;
        InlineFunction<int(int)> inPlace = [small, k = 2](int x) { return x * k; };
        InlineFunction<int(int)> onHeap = [small, bulk](int x) { return x + bulk[0]; };
        EXPECT_EQ(inPlace(4), 8);
        EXPECT_EQ(onHeap(4), 9);
        InlineFunction<int(int)> moved = std::move(onHeap);
        EXPECT_FALSE(onHeap);
        EXPECT_EQ(moved(1), 6);
        moved = std::move(inPlace);
        EXPECT_EQ(moved(3), 6);
        EXPECT_EQ(Held::alive, 2);  // the one here and the one moved around
    }
    EXPECT_EQ(Held::alive, 0);
}

TEST(InlineFunction, EmptyOnesSayEmptyAndThrowWhenCalled) {
    InlineFunction<void()> none;
    InlineFunction<void()> null = nullptr;
    std::function<void()> emptyStd;
    InlineFunction<void()> fromEmpty = emptyStd;
    for (const auto* f : {&none, &null, &fromEmpty}) {
        EXPECT_FALSE(*f);
        EXPECT_THROW((*f)(), std::bad_function_call);
    }
}

}  // namespace
