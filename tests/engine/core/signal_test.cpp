/*
 * Checks how a raise travels through its listeners: synchronously, by order number and then by
 * registration, with an exception in one listener kept from the others. A raise may start further
 * raises from inside a listener, and a limit on that nesting turns an endless loop into a logged
 * error. The last tests cover the values built beside signals: change notification, references
 * that hold a constant or a shared value, and lists.
 */
#include "engine/vars/signal.h"

#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/value_ref.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Signal, RaisesInOrderOnASnapshotAndContainsFailures) {
    LogCapture log;
    Signal s;
    s.name = "OnLevelWin";
    std::vector<int> calls;
    // Order 5 puts this listener behind the two with the default order although it was added
    // first, which gives 1, 3, 2.
    s.AddListener([&] { calls.push_back(2); }, "late", 5);
    s.AddListener([&] {
        calls.push_back(1);
        s.AddListener([&] { calls.push_back(99); });  // joins from the next raise on
        throw std::runtime_error("bad listener");
    });
    s.AddListener([&] { calls.push_back(3); });
    s.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad listener"));
}

TEST(Signal, TraceSeesEveryRaiseWithIntPayload) {
    std::vector<std::pair<std::string, std::optional<int>>> seen;
    SignalTrace::SetHook([&](const SignalRaise& r) { seen.push_back({r.signal, r.intPayload}); });
    IntSignal request;
    request.name = "requestLevel";
    Signal loaded;
    loaded.name = "onLevelLoaded";
    request.Raise(4);
    loaded.Raise();
    // The hook is static and captures a local by reference, so it is cleared before the test can
    // leave, also ahead of the ASSERT below, which returns on failure.
    SignalTrace::SetHook(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "requestLevel");
    EXPECT_EQ(seen[0].second, 4);
    EXPECT_FALSE(seen[1].second.has_value());
}

TEST(Signal, ListenersOfDestroyedOwnersAreSkipped) {
    testing_support::TestWorld t;
    Signal s;
    Object& o = t.world.CreateObject("Owner");
    auto& c = o.AddComponent<Component>();
    int calls = 0;
    s.AddListener([&] { ++calls; }, "owned", 0, &c);
    s.Raise();
    t.world.Destroy(o);
    // Destroy only marks the owner; the step carries it out. The second raise then leaves the
    // count at 1 and the listener is no longer counted.
    t.Step();
    s.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.ListenerCount(), 0);
}

// A binding cycle in scene data: "requestLevel" reaches a handler that raises it again, through
// "dataLoaded". The raise beyond the nesting limit is refused with the chain; every listener up
// the chain still finishes, and the next raise runs normally.
TEST(Signal, ABindingCycleIsRefusedWithItsChainAndTheGameGoesOn) {
    LogCapture log;
    IntSignal request;
    request.name = "requestLevel";
    Signal loaded;
    loaded.name = "dataLoaded";
    int requests = 0;
    int after = 0;
    bool cycle = true;
    request.AddListener([&](int) {
        ++requests;
        loaded.Raise();
    });
    loaded.AddListener([&] {
        if (cycle) request.Raise(0);
    });
    request.AddListener([&](int) { ++after; });
    request.Raise(0);
    // The limit counts raises of the same signal: request and loaded each run 8 times, 16
    // dispatches nested in all, and the ninth raise of request is the one refused.
    EXPECT_EQ(requests, DispatchChain::kMaxNestedRaises);
    // The second listener of request runs as the dispatches unwind, once for each of the 8, so a
    // refusal deep inside does not cut short the raises above it.
    EXPECT_EQ(after, DispatchChain::kMaxNestedRaises);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "'requestLevel' raised inside its own dispatch 8 deep, a binding "
                             "cycle (requestLevel > dataLoaded > requestLevel > dataLoaded"));
    EXPECT_TRUE(log.Contains("dataLoaded > requestLevel): this raise is refused"));

    cycle = false;
    requests = 0;
    request.Raise(0);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Signal, ARaiseNestedInItsOwnDispatchBelowTheLimitRuns) {
    LogCapture log;
    Signal s;
    s.name = "tick";
    int depth = 0;
    int calls = 0;
    s.AddListener([&] {
        ++calls;
        // With a limit of 8, the eighth call makes depth 8 and stops raising, so the nesting
        // reaches the limit without passing it and nothing is logged.
        if (++depth < DispatchChain::kMaxNestedRaises) s.Raise();
    });
    s.Raise();
    EXPECT_EQ(calls, DispatchChain::kMaxNestedRaises);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Signal, AListenerRemovedDuringARaiseIsSkippedAndGoesAfterIt) {
    Signal s;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only
    // during the raise, when the id has been assigned.
    ListenerId second;
    s.AddListener([&] {
        calls.push_back(1);
        s.RemoveListener(second);
    });
    second = s.AddListener([&] { calls.push_back(2); });
    s.AddListener([&] { calls.push_back(3); });
    s.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.ListenerCount(), 2);
}

TEST(SharedValue, ChangeListenersOnlyOnRealChange) {
    SharedInt v;
    std::vector<int> seen;
    v.AddChangeListener([&](int x) { seen.push_back(x); });
    // A new SharedInt already holds 0, so this is no change. Of the four writes only 0 to 3 and 3
    // to 1 notify.
    v.SetValue(0);
    v.SetValue(3);
    v.SetValue(3);
    v.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
}

TEST(ValueRefAndLists, WriteThroughAndBoundsChecks) {
    SharedInt shared;
    IntRef ref(&shared);
    ref.SetValue(7);
    EXPECT_EQ(shared.Value(), 7);
    IntRef constant(3);
    constant.SetValue(4);
    EXPECT_EQ(constant.Value(), 4);
    IntRef unassigned(static_cast<SharedInt*>(nullptr));
    // With the constant switched off and no shared value behind it, a read has no source and
    // throws instead of giving a default.
    unassigned.useConstant = false;
    EXPECT_THROW(unassigned.Value(), MissingReferenceError);

    IntList list;
    list.name = "tutorialLevels";
    list.Add(0);
    list.Add(1);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_FALSE(list.Remove(5));
    EXPECT_EQ(list.Count(), 1);
    // One entry is left, so index 1 is just past the end.
    EXPECT_THROW(list.At(1), std::out_of_range);
}
