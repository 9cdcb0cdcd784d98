// The binding check trusts each handler's declaration of what it raises; here the game's own
// handlers are watched through whole levels, and every signal of its component's fields that a
// bound handler raises must be one its registration declares. (Signals raised further away, by
// code the data does not wire, such as a listener on a shared value, are outside the check.)

#include "engine/backend/game_systems.h"
#include "engine/core/component.h"
#include "engine/data/binding_cycles.h"
#include "engine/data/running_handler.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "engine/vars/signal_trace.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace engine;

namespace {

class RaiseWatch {
  public:
    RaiseWatch() {
        SignalTrace::SetHook([this](const SignalRaise& r) {
            seen.insert(r.signal);
            const auto& running = RunningHandlers();
            if (running.empty()) return;
            const RunningHandler& h = running.back();
            auto named = [&](const std::vector<const Asset*>& signals) {
                return std::any_of(signals.begin(), signals.end(),
                                   [&](const Asset* a) { return a->name == r.signal; });
            };
            HandlerInfo anyOfItsFields = *h.handler;
            anyOfItsFields.raises.reset();
            bool ownSignal = named(SignalsRaisedBy(*h.target, anyOfItsFields));
            if (ownSignal && !named(SignalsRaisedBy(*h.target, *h.handler)))
                undeclared.insert(h.target->TypeName() + "." + h.handler->name + " raised " +
                                  r.signal);
        });
    }
    ~RaiseWatch() { SignalTrace::SetHook(nullptr); }
    RaiseWatch(const RaiseWatch&) = delete;
    RaiseWatch& operator=(const RaiseWatch&) = delete;

    std::set<std::string> seen;
    std::set<std::string> undeclared;
};

}  // namespace

TEST(DeclaredRaises, TheGamesHandlersRaiseOnlyWhatTheyDeclareThroughWholeLevels) {
    testing_support::TestWorld t;
    AddGameSystems(t.world);
    t.assets.LoadAll(t.diag);
    ASSERT_FALSE(t.diag.HasErrors()) << t.diag.Format();
    RaiseWatch watch;
    ASSERT_FALSE(LoadScene(t.world, t.assets, "scenes/game.json", t.diag).empty())
        << t.diag.Format();

    // Nobody steers, on a bottom rung fast enough to win, so that both outcomes' paths run: each
    // level ends when the runners reach the finish; then the end panel is closed as its buttons
    // would close it.
    t.Asset<SharedFloat>("speedRung0").SetValue(1.3f);
    auto* close = t.assets.Find<Signal>("OnHideEndGamePanel");
    ASSERT_TRUE(close);
    for (int level = 0; level < 2; ++level) {
        for (int frame = 0; frame < 60 * 300 && !watch.seen.count("OnActivateWinScreen") &&
                            !watch.seen.count("OnActivateLoseScreen");
             ++frame)
            t.Step();
        watch.seen.erase("OnActivateWinScreen");
        watch.seen.erase("OnActivateLoseScreen");
        close->Raise();
        t.Step(3);
    }
    for (const char* signal : {"requestLevel", "dataLoaded", "onLevelLoaded", "OnGameplayStart",
                               "ReachedEndTrack", "unlockedNewLevel"})
        EXPECT_TRUE(watch.seen.count(signal)) << "the run never raised " << signal;
    EXPECT_TRUE(watch.seen.count("OnLevelWin") || watch.seen.count("OnLevelFail"));
    EXPECT_TRUE(watch.undeclared.empty()) << *watch.undeclared.begin();
}
