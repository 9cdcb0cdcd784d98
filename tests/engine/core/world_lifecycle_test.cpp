/*
 * Steps a test world frame by frame and checks which component hooks run, in what order, and what
 * happens to objects that are destroyed, switched off, held or moved to another parent. Recorder
 * components write each hook call into the fixture's event list through a global pointer, and the
 * tests compare that list or filter it for updates. Destruction is deferred, so a test must step
 * once more before it sees the object gone.
 */
#include "engine/core/world.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the event list of the running test. SetUp must set it before any Recorder hook runs,
// because the hooks use it without a null check.
std::vector<std::string>* gEvents = nullptr;

struct Recorder : Component {
    std::string id = "r";
    void Awake() override { gEvents->push_back(id + ".Awake"); }
    void OnEnable() override { gEvents->push_back(id + ".OnEnable"); }
    void Start() override { gEvents->push_back(id + ".Start"); }
    void Update() override { gEvents->push_back(id + ".Update"); }
    void LateUpdate() override { gEvents->push_back(id + ".LateUpdate"); }
    void OnDisable() override { gEvents->push_back(id + ".OnDisable"); }
    void OnDestroy() override { gEvents->push_back(id + ".OnDestroy"); }
};

// Counts before it throws, so the number tells how often Update was called, not how often it
// succeeded.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { gEvents = &events; }
    testing_support::TestWorld t;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(WorldTest, HooksRunInLifecycleOrder) {
    Object& o = t.world.CreateObject("A");
    o.AddComponent<Recorder>();
    t.Step(2);
    t.world.Destroy(o);
    t.Step();
    // Destroyed between frames, it gets no further update and goes at the end of the next frame.
    std::vector<std::string> expected = {"r.Awake",      "r.OnEnable",   "r.Start",
                                         "r.Update",     "r.LateUpdate", "r.Update",
                                         "r.LateUpdate", "r.OnDisable",  "r.OnDestroy"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(t.world.RootCount(), 0);
}

TEST_F(WorldTest, ExecutionOrderThenCreationOrder) {
    auto make = [&](const char* id) -> Recorder& {
        auto& r = t.world.CreateObject(id).AddComponent<Recorder>();
        r.id = id;
        return r;
    };
    // Created against alphabetical order, so that the result can only come from creation order and
    // not from sorting by name.
    make("b");
    make("a");
    t.Step();
    std::vector<std::string> updates;
    for (auto& e : events)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"b.Update", "a.Update"}));
}

TEST_F(WorldTest, RefReadsEmptyOnceDestroyed) {
    Object& o = t.world.CreateObject("A");
    Object& child = t.world.CreateObject("Child", &o);
    Ref<Object> ref(&child);
    Ref<Recorder> comp(&child.AddComponent<Recorder>());
    // Destroying the parent takes the child and its component along, which is why both references,
    // neither of them to the destroyed object itself, read empty after the step.
    t.world.Destroy(o);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    t.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // Going through an empty reference throws before Update is reached, so nothing is written to a
    // destroyed component.
    EXPECT_THROW(comp->Update(), MissingReferenceError);
}

TEST_F(WorldTest, DeactivationDisablesAndReactivationEnables) {
    Object& parent = t.world.CreateObject("P");
    Object& child = t.world.CreateObject("C", &parent);
    child.AddComponent<Recorder>();
    t.Step();
    events.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own switch stays on; only the state derived from its parents changes. That is
    // what lets it come back when the parent does.
    EXPECT_TRUE(child.ActiveSelf());
    t.Step();
    parent.SetActive(true);
    // The step in between adds no update, and coming back runs OnEnable without a second Awake or
    // Start.
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(WorldTest, FailingHookIsLoggedWithObjectAndComponentAndFrameGoesOn) {
    Object& o = t.world.CreateObject("Broken");
    auto& thrower = o.AddComponent<Thrower>();
    t.world.CreateObject("Fine").AddComponent<Recorder>();
    t.Step(2);
    // A throw does not take the component out of the frame: it is called again in the second one.
    // Fine was created later, so its updates come after the failure in each frame.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Update on Broken (Thrower) failed: boom"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 2);
}

TEST_F(WorldTest, FindByTagSkipsInactiveAndFindsInChildrenDepthFirst) {
    Object& root = t.world.CreateObject("Root");
    Object& a = t.world.CreateObject("A", &root);
    Object& a1 = t.world.CreateObject("A1", &a);
    Object& b = t.world.CreateObject("B", &root);
    a1.tag = "Track";
    b.tag = "Track";
    auto& deep = a1.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    // A1 lies two levels down and B one, so a search level by level would meet B first. Depth
    // first goes through A to A1 before it turns to B.
    EXPECT_EQ(t.world.FindWithTag("Track"), &a1);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    a.SetActive(false);
    EXPECT_EQ(t.world.FindWithTag("Track"), &b);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(), &deep);
    // Passing true includes inactive objects, so the component below the switched-off A is found
    // again. Find by path, below, reaches A1 in that state too.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(t.world.Find("Root/A/A1"), &a1);
}

TEST_F(WorldTest, WorldTransformFollowsParents) {
    Object& parent = t.world.CreateObject("P");
    Object& child = t.world.CreateObject("C", &parent);
    parent.transform.SetLocalPosition({5, 0, 0});
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    child.transform.SetLocalPosition({0, 0, 1});
    vec3 p = child.transform.Position();
    // A quarter turn about y carries the child's local (0, 0, 1) onto the x axis, and the parent's
    // offset of 5 makes that x = 6, z = 0.
    EXPECT_NEAR(p.x, 6.f, 1e-5f);
    EXPECT_NEAR(p.z, 0.f, 1e-5f);
    child.transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.transform.Position()), 0.f, 1e-5f);
    // Leaving the parent keeps the world pose. The child's local position was about (0, 0, -5)
    // here; had that been kept instead, its distance from the origin would be 5.
    child.SetParent(nullptr);
    EXPECT_NEAR(glm::length(child.transform.Position()), 0.f, 1e-5f);
    EXPECT_EQ(t.world.RootCount(), 2);
}

// Components that leave the frame lists (disabled, deactivated, held) come back in their place:
// execution order, then creation order, whatever order they came back in.
TEST_F(WorldTest, ComponentsThatSitOutRejoinInTheirPlace) {
    std::vector<Recorder*> r;
    for (const char* id : {"a", "b", "c", "d"}) {
        r.push_back(&t.world.CreateObject(id).AddComponent<Recorder>());
        r.back()->id = id;
    }
    // Steps one frame and returns the first letter of each update in the order they ran, which is
    // enough because the ids are single letters.
    auto updates = [&] {
        events.clear();
        t.Step();
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.ends_with(".Update")) out.push_back(e.substr(0, 1));
        return out;
    };
    // Gives all four a normal first frame, so that what follows tests leaving and rejoining, not
    // starting up.
    updates();
    // Three different ways out of the frame lists: d is held, a is disabled, and b sits on an
    // inactive object. Only c is left.
    r[3]->HoldUpdates(kHoldIdle, true);
    r[0]->SetEnabled(false);
    r[1]->object().SetActive(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(updates(), (std::vector<std::string>{"c"}));

    // Both reasons must go before a held one runs again.
    r[3]->HoldUpdates(kHoldOffscreen, true);
    r[3]->HoldUpdates(kHoldIdle, false);
    // Rejoins while c is already running, yet has to come before it.
    r[1]->object().SetActive(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b", "c"}));
    r[3]->HoldUpdates(kHoldOffscreen, false);
    r[0]->SetEnabled(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Released by a hook, a held component runs from the frame's next hook on.
TEST_F(WorldTest, AReleasedComponentRunsFromTheNextHook) {
    struct Waker : Component {
        Component* sleeper = nullptr;
        void Update() override {
            if (sleeper) sleeper->HoldUpdates(kHoldIdle, false);
            // Cleared so that the release happens once and later frames run undisturbed.
            sleeper = nullptr;
        }
    };
    Waker& waker = t.world.CreateObject("W").AddComponent<Waker>();
    Recorder& sleeper = t.world.CreateObject("S").AddComponent<Recorder>();
    t.Step();
    sleeper.HoldUpdates(kHoldIdle, true);
    t.Step();
    events.clear();
    waker.sleeper = &sleeper;
    t.Step();
    // The sleeper comes after the waker in creation order, so its turn was still ahead when it was
    // released; even so it misses this frame's Update and starts with LateUpdate.
    EXPECT_EQ(events, (std::vector<std::string>{"r.LateUpdate"}));
    t.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.LateUpdate", "r.Update", "r.LateUpdate"}));
}
