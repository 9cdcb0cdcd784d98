// What one instantiation may build: templates that instance each other multiply, so the builder
// counts and stops at its limits with an error naming the file being instantiated.

#include "engine/core/world.h"
#include "engine/data/object_builder.h"
#include "engine/data/scene_loader.h"
#include "engine/data/template_asset.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using nlohmann::json;

namespace {

// Template "T<level>" holds `fanOut` instances of "T<level-1>"; "T0" is one object.
void AddFanOut(testing_support::TestWorld& t, int levels, int fanOut) {
    // T0 must exist before the loop, since T1 names it in its instance entries; each later level
    // names just the level added before it.
    t.AddTemplate(json{{"template", "T0"}, {"root", {{"name", "Leaf"}}}});
    for (int level = 1; level <= levels; ++level) {
        // Each level gets its own list of fanOut short entries, so the text grows by adding while
        // the objects multiply: with a fan-out of 3, T1 makes 4 objects and T2 makes 13.
        json children = json::array();
        for (int i = 0; i < fanOut; ++i)
            children.push_back({{"instance", "T" + std::to_string(level - 1)}});
        t.AddTemplate(
            json{{"template", "T" + std::to_string(level)}, {"root", {{"children", children}}}});
    }
}

// Counts root itself as well as everything below it, which is why the result can be compared
// directly with the 1 + 3 * (1 + 3) total.
size_t ObjectCount(Object& root) {
    size_t n = 0;
    root.VisitTree([&](Object&) { ++n; });
    return n;
}

}  // namespace

TEST(BuildLimits, AnInstantiationStopsAtItsObjectLimitAndBuildsNothing) {
    // T2 makes 1 + 3 * (1 + 3) = 13 objects.
    struct Case {
        size_t maxObjects;
        bool built;
    };
    // 13 is the exact size of T2, so the limit is inclusive, and 12 is the nearest value that must
    // fail.
    for (Case c : {Case{13, true}, Case{12, false}}) {
        SCOPED_TRACE(c.maxObjects);
        testing_support::TestWorld t;
        AddFanOut(t, 2, 3);
        Diagnostics diag;
        // Declared outside the block so that the result can still be examined after the BuildScope
        // has ended.
        Object* root;
        {
            World::BuildScope scope(t.world);
            BuildLimits limits;
            limits.maxObjects = c.maxObjects;
            // A refusal comes back as a null root with the reason in diag; nothing is thrown on
            // this path, unlike world.Instantiate in the next test.
            root = ObjectBuilder(t.world, t.assets, diag, limits)
                       .BuildTemplate(*t.assets.FindTemplate("T2"), nullptr);
        }
        EXPECT_EQ(root != nullptr, c.built) << diag.Format();
        if (root) {
            EXPECT_EQ(ObjectCount(*root), 13u);
            EXPECT_FALSE(diag.HasErrors()) << diag.Format();
        } else {
            // The message blames T2, the template being instantiated, and not T1 or T0, in which
            // the count may have run over.
            EXPECT_NE(diag.Format().find("test-template-T2.json: building template 'T2' goes over "
                                         "the limit of 12 objects for one instantiation"),
                      std::string::npos)
                << diag.Format();
        }
    }
}

TEST(BuildLimits, TheCheckRefusesATemplateBombQuicklyNamingEachFile) {
    // Eight instances per level, seven levels: two million objects from a few small files.
    testing_support::TestWorld t;
    AddFanOut(t, 7, 8);
    Diagnostics diag;
    CheckAllData(t.assets, diag);
    // The sizes follow 1 + 8 * previous: 9, 73, 585, 4681, then 37449 for T5, so T5 is the first
    // over 10000 and T6 and T7 follow.
    for (int level = 5; level <= 7; ++level) {
        std::string line = "test-template-T" + std::to_string(level) +
                           ".json: building template 'T" + std::to_string(level) +
                           "' goes over the limit of 10000 objects";
        EXPECT_NE(diag.Format().find(line), std::string::npos) << diag.Format();
    }
    // Exactly three also means that T7 does not repeat the errors of the T5 and T6 nested in it.
    EXPECT_EQ(diag.ErrorCount(), 3) << diag.Format();  // T4 makes 4681 objects: fine

    // At run time an instance over the limit is refused and leaves nothing behind.
    EXPECT_THROW(t.world.Instantiate(t.assets.FindTemplate("T7")->Prototype()), std::runtime_error);
    t.world.Step();
    EXPECT_EQ(t.world.RootCount(), 0);
}

// Crowd has 601 objects, far below the 10000 object limit, but 600 copies of 2000 values make
// 1,200,000, so the limit on data values is the one that must stop it.
TEST(BuildLimits, ValuesInComponentsAndBindingsCountTowardTheLimitToo) {
    // Few objects, each carrying a large field value or many bindings.
    json bigList = json::array();
    // Even an empty object counts as a value, because it still makes one Rung in the list.
    for (int i = 0; i < 2000; ++i) bigList.push_back(json::object());
    json manyBindings = json::array();
    for (int i = 0; i < 2000; ++i)
        manyBindings.push_back({{"signal", "ping"}, {"target", ":Probe"}, {"handler", "Take"}});
    struct Case {
        const char* name;
        json leaf;
    };
    const Case cases[] = {
        {"field",
         {{"template", "Fat"},
          {"root", {{"components", {{{"type", "Probe"}, {"fields", {{"rungs", bigList}}}}}}}}}},
        {"bindings",
         {{"template", "Fat"},
          {"root", {{"components", {{{"type", "Probe"}}}}}},
          {"bindings", manyBindings}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        // The bindings case needs a signal named ping to resolve; without it the unknown name
        // would add errors and spoil the count of one.
        t.LoadAssets(json::parse(R"({"assets": [{"type": "IntSignal", "name": "ping"}]})"));
        t.AddTemplate(c.leaf);
        json children = json::array();
        for (int i = 0; i < 600; ++i) children.push_back({{"instance", "Fat"}});
        t.AddTemplate(json{{"template", "Crowd"}, {"root", {{"children", children}}}});
        Diagnostics diag;
        CheckAllData(t.assets, diag);
        EXPECT_NE(diag.Format().find("test-template-Crowd.json: building template 'Crowd' goes "
                                     "over the limit of 1000000 data values"),
                  std::string::npos)
            << diag.Format();
        // Fat alone stays within the limit and gives no error; only Crowd, which multiplies it, is
        // reported.
        EXPECT_EQ(diag.ErrorCount(), 1) << diag.Format();
    }
}
