// One animated material property: it climbs by what each update adds until its magnitude passes
// that of its final value, then holds the final value.

#include "game/presentation/shader_param_float.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClimbCase {
    const char* what;
    float finalValue;
    int frames;  // updates of 1/60 s
    float value;
    bool completed;
};

void PrintTo(const ClimbCase& c, std::ostream* os) {
    *os << c.what;
}

class Climb : public testing::TestWithParam<ClimbCase> {};

const ClimbCase kClimbs[] = {
    {"0 completes at once", 0.f, 1, 0.f, true},
    {"2 is on its way after a second", 2.f, 60, 1.f, false},
    {"2 is reached after two", 2.f, 121, 2.f, true},
    {"-1 climbs past 1 first", -1.f, 60, 1.f, false},
    {"-1 then takes -1", -1.f, 61, -1.f, true},
};

}  // namespace

TEST_P(Climb, ValueAndCompletion) {
    const ClimbCase& c = GetParam();
    game::ShaderParamFloat p;
    p.finalValue = c.finalValue;
    for (int i = 0; i < c.frames; ++i) p.Update(1.f / 60.f);
    EXPECT_NEAR(p.CurrentValue(), c.value, 1e-4f);
    EXPECT_EQ(p.IsCompleted(), c.completed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Climb, testing::ValuesIn(kClimbs));

TEST(ShaderParamFloat, StartsFromZeroUnlessStartIsCalled) {
    game::ShaderParamFloat p;
    p.initialValue = 0.5f;
    p.finalValue = 3.f;
    EXPECT_EQ(p.CurrentValue(), 0.f);
    p.Start();
    EXPECT_EQ(p.CurrentValue(), 0.5f);
    p.Update(0.25f);
    EXPECT_EQ(p.CurrentValue(), 0.75f);
}
