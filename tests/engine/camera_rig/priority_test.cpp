// Which shot the brain shows: the enabled camera of highest priority, ties to the one enabled
// last, and nothing at all when none is enabled.

#include "tests/engine/camera_rig/rig_world.h"

#include <string>
#include <vector>

using namespace rig_test;

namespace {

// The enabled state is the default, so a case can give the priority alone, as in {5}.
struct Candidate {
    int priority;
    enum { Enabled, Disabled, Inactive, Reenabled } how = Enabled;
};

struct PriorityCase {
    const char* what;
    std::vector<Candidate> cameras;  // named A, B, C... in creation order
    const char* live;                // null: no shot, the camera stays where it was
};

// GoogleTest finds this by overload and prints the sentence in failures instead of the raw bytes
// of the case.
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.what;
}

class Priority : public testing::TestWithParam<PriorityCase> {};

const PriorityCase kCases[] = {
    {"the highest priority wins", {{0}, {5}, {3}}, "B"},
    {"negative priorities count", {{-2}, {-1}}, "B"},
    {"a disabled camera is passed over", {{1}, {5, Candidate::Disabled}}, "A"},
    {"a camera on an inactive object is passed over", {{1}, {5, Candidate::Inactive}}, "A"},
    {"a tie goes to the camera enabled last", {{2}, {2}}, "B"},
    {"enabling again makes it the last", {{2, Candidate::Reenabled}, {2}}, "A"},
    {"no enabled camera, no shot", {{3, Candidate::Disabled}}, nullptr},
};

}  // namespace

TEST_P(Priority, BrainShowsTheRightCamera) {
    const PriorityCase& c = GetParam();
    RigWorld t;
    // A place where no shot stands: the shots are at x = 1, 2, 3 with z = 0. A camera still at z =
    // -99 has not been moved by the brain.
    t.camera->transform().SetPosition(vec3(0, 0, -99));
    std::vector<VirtualCamera*> shots;
    for (size_t i = 0; i < c.cameras.size(); ++i) {
        const std::string name(1, char('A' + i));
        shots.push_back(&t.Shot(name.c_str(), vec3(float(i + 1), 0, 0), c.cameras[i].priority));
    }
    // Runs after all shots exist, because the order of enabling decides ties. Switching A off and
    // on while creating it would still leave B enabled last, and the "enabling again" case would
    // expect the wrong camera.
    for (size_t i = 0; i < c.cameras.size(); ++i) switch (c.cameras[i].how) {
            case Candidate::Disabled:
                shots[i]->SetEnabled(false);
                break;
            case Candidate::Inactive:
                shots[i]->object().SetActive(false);
                break;
            case Candidate::Reenabled:
                shots[i]->SetEnabled(false);
                shots[i]->SetEnabled(true);
                break;
            case Candidate::Enabled:
                break;
        }
    t.Step();
    if (!c.live) {
        EXPECT_EQ(t.brain->ActiveVirtualCamera(), nullptr);
        ExpectNear(t.View(), vec3(0, 0, -99));
        return;
    }
    // Stops the test here on null, since the next lines go through the pointer.
    ASSERT_NE(t.brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(t.brain->ActiveVirtualCamera()->object().name, c.live);
    ExpectNear(t.View(), t.brain->ActiveVirtualCamera()->transform().Position());
}

// The cases are named by index because test names may not hold the spaces in `what`.
INSTANTIATE_TEST_SUITE_P(Cases, Priority, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(PriorityChange, APriorityWrittenDuringPlayTakesOverTheNextRigFrame) {
    RigWorld t;
    VirtualCamera& race = t.Shot("Race", vec3(0, 5, -8), 1);
    VirtualCamera& win = t.Shot("Win", vec3(0, 2, 90), 0);
    t.Step();
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), &race);
    // Neither shot is disabled or enabled again, so the change has to be noticed from the
    // priorities alone. The rig's default blend lasts 0 seconds, which puts the view on the new
    // shot within one step.
    win.priority = 1;
    race.priority = 0;
    t.Step();
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), &win);
    ExpectNear(t.View(), vec3(0, 2, 90));
}
