// What objects keep about themselves so that nothing has to look every frame: whether their pose
// changed since it was read (and who watches it), whether their children moved, and whether they
// are active in the hierarchy.

#include "engine/core/world.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Writes the name of every watched object reported to the world's systems.
struct Watcher : System {
    std::vector<std::string> heard;
    // Nothing happens per frame: these tests never step the world, so a report has to arrive from
    // within the call that changes the pose.
    void Run(FramePhase, World&) override {}
    void OnTransformChanged(Object& o) override { heard.push_back(o.name); }
};

struct Tracking : ::testing::Test {
    // The world must exist before a system can be added to it, so t has to stay declared ahead of
    // watcher.
    Tracking() : watcher(t.world.AddSystem<Watcher>()) {}

    // Root/Child/Leaf, every pose acknowledged, the leaf watched; "Other" apart.
    void Build() {
        root = &t.world.CreateObject("Root");
        child = &t.world.CreateObject("Child", root);
        leaf = &t.world.CreateObject("Leaf", child);
        other = &t.world.CreateObject("Other");
        leaf->WatchTransform();
        // Acknowledging the leaf also settles Child and Root, whose poses its own is built from.
        // From here the next change counts as new.
        leaf->AcknowledgeTransform();
        // Other is acknowledged but not watched, so when it stays silent the missing watch is the
        // reason, not an earlier change still waiting to be read.
        other->AcknowledgeTransform();
    }

    testing_support::TestWorld t;
    Watcher& watcher;
    Object* root = nullptr;
    Object* child = nullptr;
    Object* leaf = nullptr;
    Object* other = nullptr;
};

// The change runs twice in the test, so it must bear repeating. An empty heard list means that the
// change is expected to go unreported.
struct ChangeCase {
    const char* name;
    std::function<void(Tracking&)> change;
    std::vector<std::string> heard;
};

// GoogleTest finds this by argument type and prints the name in failures instead of the raw bytes,
// so it must stay in the namespace of ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Tracking already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WatchedChanges : public Tracking, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(WatchedChanges, AreReportedOnceUntilAcknowledged) {
    Build();
    GetParam().change(*this);
    EXPECT_EQ(watcher.heard, GetParam().heard);
    // Changed again before anyone read it: nothing new to tell.
    GetParam().change(*this);
    EXPECT_EQ(watcher.heard, GetParam().heard);
    // The silent cases end here, since the rest relies on a leaf that is watched and has changed.
    if (GetParam().heard.empty()) return;
    // True even where only a parent was touched: the flag is about the pose in the world, not just
    // the leaf's local values.
    EXPECT_TRUE(leaf->TransformChanged());
    leaf->AcknowledgeTransform();
    EXPECT_FALSE(leaf->TransformChanged());
    EXPECT_FALSE(root->TransformChanged());  // read through its parents
    leaf->transform.SetLocalPosition({9, 9, 9});
    // Acknowledging made the watch ready to report again, so a list of one name grows to two.
    EXPECT_EQ(watcher.heard.size(), GetParam().heard.size() + 1);
}

// The first four cases reach the leaf's world pose by different routes and are heard; the last two
// change a pose that nobody watches.
INSTANTIATE_TEST_SUITE_P(
    Changes, WatchedChanges,
    ::testing::Values(ChangeCase{"OwnPosition",
                                 [](Tracking& s) {
                                     s.leaf->transform.SetPosition({1, 0, 0});
                                 },
                                 {"Leaf"}},
                      ChangeCase{"GrandparentRotation",
                                 [](Tracking& s) {
                                     // Two levels up: the news has to pass through Child, which is
                                     // not touched itself.
                                     s.root->transform.SetLocalEulerAngles({0, 90, 0});
                                 },
                                 {"Leaf"}},
                      ChangeCase{"ParentScale",
                                 [](Tracking& s) { s.child->transform.SetLocalScale(vec3(2)); },
                                 {"Leaf"}},
                      ChangeCase{
                          "NewParent", [](Tracking& s) { s.leaf->SetParent(s.other); }, {"Leaf"}},
                      ChangeCase{"UnwatchedObject",
                                 [](Tracking& s) {
                                     s.other->transform.SetLocalPosition({3, 0, 0});
                                 },
                                 {}},
                      ChangeCase{"Unwatched",
                                 [](Tracking& s) {
                                     // On the second run the leaf is already unwatched, so a
                                     // repeated call has to be harmless.
                                     s.leaf->UnwatchTransform();
                                     s.leaf->transform.SetLocalPosition({3, 0, 0});
                                 },
                                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tracking, ChildPoseChangesCountAcknowledgedChildrenNotWhatMovesBelowThem) {
    Build();
    // Only differences from this starting value matter, not the number itself.
    uint64_t seen = root->ChildPoseChanges();
    // Tells whether the root's count moved since the last look.
    auto moved = [&] {
        const uint64_t now = root->ChildPoseChanges();
        // exchange hands back the old count and stores the new one, so each look starts from the
        // last. With 5 seen and 6 now it compares 5 with 6 and says true; asked again at once, it
        // compares 6 with 6 and says false.
        return std::exchange(seen, now) != now;
    };
    leaf->transform.SetLocalPosition({1, 0, 0});  // a grandchild of the root
    EXPECT_FALSE(moved());
    child->transform.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(moved());
    child->transform.SetLocalPosition({0, 2, 0});  // not read since: already counted
    EXPECT_FALSE(moved());
    // Reading the pose is what lets the next move of Child count again.
    child->AcknowledgeTransform();
    child->transform.SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(moved());
    // A child arriving and one leaving count too, whether or not its pose was read.
    other->SetParent(root);
    EXPECT_TRUE(moved());
    // Other has not been read since it arrived, so a plain pose change would go uncounted; leaving
    // has to count in its own right.
    other->SetParent(nullptr);
    EXPECT_TRUE(moved());
}

// The two flags are what Inner and Loose should report once the change has run.
struct ActiveCase {
    const char* name;
    std::function<void(Object& group, Object& inner, Object& loose)> change;
    bool innerActive;
    bool looseActive;
};

void PrintTo(const ActiveCase& c, std::ostream* out) {
    *out << c.name;
}

class ActiveInHierarchy : public ::testing::TestWithParam<ActiveCase> {};

// Group/Inner and Loose at the root; the flag each keeps matches its parents' switches.
TEST_P(ActiveInHierarchy, FollowsSwitchesAndNewParents) {
    testing_support::TestWorld t;
    Object& group = t.world.CreateObject("Group");
    Object& inner = t.world.CreateObject("Inner", &group);
    Object& loose = t.world.CreateObject("Loose");
    // No step follows, so the flags have to be right as soon as the switching calls return.
    GetParam().change(group, inner, loose);
    EXPECT_EQ(inner.ActiveInHierarchy(), GetParam().innerActive);
    EXPECT_EQ(loose.ActiveInHierarchy(), GetParam().looseActive);
    // An object created after the switches takes its state from the parents it is born under: with
    // Group off, Late starts out inactive.
    Object& late = t.world.CreateObject("Late", &inner);
    EXPECT_EQ(late.ActiveInHierarchy(), GetParam().innerActive);
}

INSTANTIATE_TEST_SUITE_P(Switches, ActiveInHierarchy,
                         ::testing::Values(ActiveCase{"ParentOff",
                                                      [](Object& g, Object&, Object&) {
                                                          // Inner's own switch stays on; it is inactive only
                                                          // because of its parent.
                                                          g.SetActive(false);
                                                      },
                                                      false, true},
                                           ActiveCase{"ParentOffAndOn",
                                                      [](Object& g, Object&, Object&) {
                                                          g.SetActive(false);
                                                          g.SetActive(true);
                                                      },
                                                      true, true},
                                           ActiveCase{"SelfOffParentOn",
                                                      [](Object& g, Object& i, Object&) {
                                                          // Inner goes off by its own switch first, so turning
                                                          // Group off and on again must not bring it back.
                                                          i.SetActive(false);
                                                          g.SetActive(false);
                                                          g.SetActive(true);
                                                      },
                                                      false, true},
                                           ActiveCase{"MovedUnderAnOffParent",
                                                      [](Object& g, Object&, Object& l) {
                                                          g.SetActive(false);
                                                          // Loose was active at the root and becomes inactive
                                                          // just by moving.
                                                          l.SetParent(&g);
                                                      },
                                                      false, false},
                                           ActiveCase{"MovedOutFromUnderAnOffParent",
                                                      [](Object& g, Object& i, Object&) {
                                                          g.SetActive(false);
                                                          // Inner's own switch was never turned off, so
                                                          // leaving Group is enough to make it active again.
                                                          i.SetParent(nullptr);
                                                      },
                                                      true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
