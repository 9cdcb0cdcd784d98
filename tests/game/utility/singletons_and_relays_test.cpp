// One-of-a-kind access, lifecycle relays, list and value adapters, and the authoring aids' rules.

#include "game/utility/authoring_aids.h"
#include "game/utility/lifecycle_callbacks.h"
#include "game/utility/object_adapters.h"
#include "game/utility/singleton.h"
#include "game/utility/singleton_asset.h"

#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <memory>

using nlohmann::json;

namespace {

// The two singleton tests each use a type of their own, so what one does to its instance cannot
// disturb what the other expects.
struct AudioHub : game::Singleton<AudioHub> {};
struct MusicHub : game::Singleton<MusicHub> {};
struct Settings : game::SingletonAsset<Settings> {};

}  // namespace

TEST(Singleton, CreatesOnceThenAnswersNullAfterItsDestruction) {
    testing_support::TestWorld t;
    AudioHub* first = AudioHub::Instance(t.world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name, engine::DemangledName(typeid(AudioHub)) + " (Singleton)");
    EXPECT_EQ(AudioHub::Instance(t.world), first);
    EXPECT_EQ(t.world.RootCount(), 1);

    // The step after Destroy lets the destruction finish before the next request. The log is
    // cleared after it, so the count further down covers only the two requests that follow.
    t.world.Destroy(first->object());
    t.Step();
    t.log.Clear();
    EXPECT_EQ(AudioHub::Instance(t.world), nullptr);
    EXPECT_EQ(AudioHub::Instance(t.world), nullptr);
    const std::string warning = "[Singleton] Instance '" + engine::DemangledName(typeid(AudioHub)) +
                                "' already destroyed. Returning null.";
    // Two requests give two warnings: the null answer is reported on each request, not just on the
    // first.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(t.log.Contains(engine::LogLevel::Warning, warning));
}

TEST(Singleton, AnInstanceAlreadyInTheWorldIsTheOneAnswered) {
    testing_support::TestWorld t;
    // An unrelated root is there first, so the lookup has to pick out the object that carries the
    // component. The final count of 2 is this root plus "Music"; a third would mean that Instance
    // had made an object of its own.
    t.world.CreateObject("Other");
    engine::Object& holder = t.world.CreateObject("Music");
    auto& placed = holder.AddComponent<MusicHub>();
    EXPECT_EQ(MusicHub::Instance(t.world), &placed);
    EXPECT_EQ(t.world.RootCount(), 2);
}

TEST(SingletonAsset, FirstLoadedStillAliveCreatesNothing) {
    // Asking before any Settings exists answers null, where the component singleton above would
    // create its instance.
    EXPECT_EQ(Settings::Instance(), nullptr);
    auto a = std::make_unique<Settings>();
    auto b = std::make_unique<Settings>();
    // Construction alone makes an asset findable, and the earlier of two wins. Once a is gone the
    // answer moves on to b rather than to null.
    EXPECT_EQ(Settings::Instance(), a.get());
    a.reset();
    EXPECT_EQ(Settings::Instance(), b.get());
}

TEST(LifecycleCallbacks, RaiseAtEachMomentInOrder) {
    testing_support::TestWorld t;
    std::vector<std::string> moments;
    json assets = json::array();
    for (std::string n : {"created", "enabled", "first", "disabled", "destroyed"})
        assets.push_back({{"type", "Signal"}, {"name", n}});
    t.LoadAssets({{"assets", assets}});
    // The listeners go on before LoadScene, because loading also activates the objects and a
    // moment raised during it would otherwise be missed. The name is captured by copy, since the
    // loop variable is gone by the time the signal is raised.
    for (std::string n : {"created", "enabled", "first", "disabled", "destroyed"})
        t.Asset<engine::Signal>(n).AddListener([&moments, n] { moments.push_back(n); });
    auto roots = t.LoadScene({{"scene", "relay"},
                              {"objects",
                               {{{"name", "Relay"},
                                 {"components",
                                  {{{"type", "LifecycleCallbacks"},
                                    {"fields",
                                     {{"CreatedCallback", "created"},
                                      {"EnabledCallback", "enabled"},
                                      {"FirstFrameCallback", "first"},
                                      {"DisabledCallback", "disabled"},
                                      {"DestroyedCallback", "destroyed"}}}}}}}}}});
    t.Step();
    // Switching off and on adds "disabled" and "enabled" but no second "created" or "first".
    // Destroying the object while it is active then adds one more "disabled" ahead of "destroyed",
    // which makes seven moments in all.
    roots[0]->SetActive(false);
    roots[0]->SetActive(true);
    t.world.Destroy(*roots[0]);
    t.Step();
    EXPECT_EQ(moments, (std::vector<std::string>{"created", "enabled", "first", "disabled",
                                                 "enabled", "disabled", "destroyed"}));
}

TEST(ObjectAdapters, ListAdapterWithoutAListIgnoresAndSetterPublishesOnEnable) {
    testing_support::TestWorld t;
    t.LoadAssets({{"assets",
                   {{{"type", "ObjectList"}, {"name", "decor"}},
                    {{"type", "SharedObject"}, {"name", "focus"}}}}});
    auto roots = t.LoadScene(
        {{"scene", "adapters"},
         {"objects",
          {{{"name", "Listed"},
            {"components",
             {{{"type", "ObjectListAdapter"}, {"fields", {{"objectList", "decor"}}}}}}},
           {{"name", "Unlisted"}, {"components", {{{"type", "ObjectListAdapter"}}}}},
           {{"name", "Focus"},
            {"components",
             {{{"type", "ObjectVariableSetter"}, {"fields", {{"objectVariable", "focus"}}}}}}}}}});
    auto& list = t.Asset<engine::ObjectList>("decor");
    roots[0]->GetComponent<game::ObjectListAdapter>()->Add(roots[2]);
    // This adapter was given no list, so its Add must leave "decor" alone: the count stays at the
    // 1 that came from the first adapter.
    roots[1]->GetComponent<game::ObjectListAdapter>()->Add(roots[2]);
    EXPECT_EQ(list.Count(), 1);
    roots[0]->GetComponent<game::ObjectListAdapter>()->Remove(roots[2]);
    EXPECT_EQ(list.Count(), 0);
    // Nothing in the test calls the setter or steps the world; loading the scene is enough for it
    // to publish its own object.
    EXPECT_EQ(t.Asset<engine::SharedObject>("focus").Value().Get(), roots[2]);
}

TEST(AuthoringAids, ReleaseBuildsAndTheGizmoViewDecideWhatStays) {
    struct Case {
        bool development;
        bool authoringView;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        testing_support::TestWorld t;
        // The run mode is set before the scene loads, so the components already find it when they
        // are activated.
        t.services.runMode = {.developmentBuild = c.development, .authoringView = c.authoringView};
        auto roots = t.LoadScene(
            {{"scene", "aids"},
             {"objects",
              {{{"name", "DebugPanel"}, {"components", {{{"type", "DestroyOnReleaseBuild"}}}}},
               {{"name", "Range"},
                {"components", {{{"type", "RangeGizmo"}, {"fields", {{"range", 3}}}}}}}}}});
        // A Ref turns false once its object is destroyed, so it can be tested after the step,
        // where a raw pointer could dangle.
        engine::Ref<engine::Object> panel(roots[0]);
        t.Step();
        EXPECT_EQ(bool(panel), c.development);
        // Only the gizmo component may go. The "Range" object has to survive in all three cases,
        // as the result of Find is used without a check.
        EXPECT_EQ(t.world.Find("Range")->GetComponent<game::RangeGizmo>() != nullptr,
                  c.authoringView);
    }
}

TEST(AuthoringAids, BoxColliderGizmoOnSelectedOnlyWaitsForTheSelection) {
    testing_support::TestWorld t;
    auto roots = t.LoadScene(
        {{"scene", "box"},
         {"objects",
          {{{"name", "Gate"},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"size", {2, 3, 4}}}}},
              {{"type", "BoxColliderGizmo"}, {"fields", {{"OnSelectedOnly", true}}}}}}}}}});
    const auto* gizmo = roots[0]->GetComponent<game::BoxColliderGizmo>();
    std::vector<game::GizmoShape> shapes;
    gizmo->CollectGizmos(shapes, false);
    EXPECT_TRUE(shapes.empty());
    // The same vector is used for both calls, so a size of 1 means that the unselected call added
    // nothing and the selected one added a single box.
    gizmo->CollectGizmos(shapes, true);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].size, engine::vec3(2, 3, 4));
}
