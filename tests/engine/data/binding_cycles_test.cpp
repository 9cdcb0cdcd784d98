// Bindings that raise themselves again are found by the data check, across files, with the
// chain named; handlers' declarations of what they raise decide which chains exist.

#include "engine/data/codec.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/vars/local.h"
#include "engine/vars/signal.h"
#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace cycles {

// A component whose handlers differ in what they declare to raise. The check goes by the
// declarations and not by the bodies: Anything and Defer are as empty as Quiet, yet Anything can
// close a cycle.
class Relay : public Component {
  public:
    AssetRef<Signal> out;
    AssetRef<Signal> other;
    LocalSignal mine;
    void Pass() { out->Raise(); }
    void Quiet() {}
    void Anything() {}
    void Defer() {}
    void PassMine() { mine->Raise(); }
};

}  // namespace cycles

// Raises and RaisesLater apply to the handler named just before them. There are three distinct
// cases: a list names the fields raised during the call, an empty list says none, and no
// declaration at all means any signal field may be raised. RaisesLater does not extend a chain,
// since the raise comes after the dispatch has ended.
IMMUNE_REGISTER(cycles::Relay) {
    type.Field("out", &cycles::Relay::out)
        .Field("other", &cycles::Relay::other)
        .Field("mine", &cycles::Relay::mine)
        .Handler("Pass", &cycles::Relay::Pass)
        .Raises({"out"})
        .Handler("Quiet", &cycles::Relay::Quiet)
        .Raises({})
        .Handler("Anything", &cycles::Relay::Anything)
        .Handler("Defer", &cycles::Relay::Defer)
        .RaisesLater({"out"})
        .Handler("PassMine", &cycles::Relay::PassMine)
        .Raises({"mine"});
}

namespace {

// Written into the assets folder for every check, so the test documents can refer to a, b and c by
// name. No test binds c, which makes it the end of a chain.
const json kSignals = json::parse(R"({"assets": [
    {"type": "Signal", "name": "a"}, {"type": "Signal", "name": "b"}, {"type": "Signal", "name": "c"}
]})");

// A scene of relays: name -> fields; and its bindings.
json Scene(const std::vector<std::pair<std::string, json>>& relays,
           const std::vector<json>& bindings) {
    json objects = json::array();
    // Every relay becomes an object with a single component. The extra braces around that
    // component make "components" an array of one object; without them the JSON library would read
    // the two pairs as one plain object.
    for (const auto& [name, fields] : relays)
        objects.push_back(
            {{"name", name}, {"components", {{{"type", "Relay"}, {"fields", fields}}}}});
    return {{"scene", "s"}, {"objects", objects}, {"bindings", json(bindings)}};
}

// Addresses the component as object name, colon, type, so target "R" becomes "R:Relay".
json Bind(const std::string& signal, const std::string& target, const std::string& handler) {
    return {{"signal", signal}, {"target", target + ":Relay"}, {"handler", handler}};
}

// Writes the files into an assets folder, loads and checks it; returns the report.
std::string Check(const std::vector<std::pair<std::string, json>>& files) {
    testing_support::TempDir dir;
    // The folder name matches the start of the reported paths, as in
    // assets/scene.json#/bindings/0.
    std::filesystem::path root = std::filesystem::path(dir.Path()) / "assets";
    std::filesystem::create_directories(root);
    testing_support::WriteFile((root / "signals.json").string(), kSignals.dump());
    for (const auto& [name, doc] : files)
        testing_support::WriteFile((root / name).string(), doc.dump());
    AssetDatabase db(root);
    Diagnostics diag;
    // Loading comes first because the check works on what the database holds. Both write to the
    // same diagnostics, so the returned report also carries any loading errors, and a failed
    // expectation prints them.
    db.LoadAll(diag);
    CheckAllData(db, diag);
    return diag.Format();
}

}  // namespace

TEST(BindingCycles, EveryChainBackToItsSignalIsReportedWithItsSteps) {
    struct Case {
        const char* name;
        json scene;
        std::string expected;  // empty: no cycle
    };
    // The two cases with R1 and R2 differ only in what R2 raises. With a, the chain runs a, b and
    // back to a; with c, which has no binding, it stops. The undeclared case sets only the field
    // other, so it is caught only if every signal field is considered.
    const Case cases[] = {
        {"raises itself", Scene({{"R", {{"out", "a"}}}}, {Bind("a", "R", "Pass")}),
         "assets/scene.json#/bindings/0: bindings in a cycle: a -> Relay.Pass on 'R' raises a; "
         "raising a "
         "would never return"},
        {"through another object",
         Scene({{"R1", {{"out", "b"}}}, {"R2", {{"out", "a"}}}},
               {Bind("a", "R1", "Pass"), Bind("b", "R2", "Pass")}),
         "bindings in a cycle: a -> Relay.Pass on 'R1' raises b -> Relay.Pass on 'R2' raises a"},
        {"a chain that ends",
         Scene({{"R1", {{"out", "b"}}}, {"R2", {{"out", "c"}}}},
               {Bind("a", "R1", "Pass"), Bind("b", "R2", "Pass")}),
         ""},
        {"declared to raise nothing", Scene({{"R", {{"out", "a"}}}}, {Bind("a", "R", "Quiet")}),
         ""},
        {"raises only later", Scene({{"R", {{"out", "a"}}}}, {Bind("a", "R", "Defer")}), ""},
        {"undeclared: any signal of its fields",
         Scene({{"R", {{"other", "a"}}}}, {Bind("a", "R", "Anything")}),
         "a -> Relay.Anything on 'R' raises a; raising a would never return (Relay.Anything "
         "declares nothing, so it is taken to raise any signal of its fields)"},
        {"a field left empty raises nothing",
         Scene({{"R", {{"out", nullptr}}}}, {Bind("a", "R", "Pass")}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string report = Check({{"scene.json", c.scene}});
        // The report is searched and not compared whole, so other diagnostics do not disturb a
        // case. Where no cycle is expected, the word must not occur at all.
        if (c.expected.empty()) {
            EXPECT_EQ(report.find("cycle"), std::string::npos) << report;
        } else {
            EXPECT_NE(report.find(c.expected), std::string::npos) << report;
        }
    }
}

TEST(BindingCycles, ACycleSpanningATemplateAndTheSceneIsFoundOnce) {
    // The level template binds a to a relay raising b; the scene binds b back to a.
    json level = json::parse(R"({"template": "Level", "root": {"name": "Level",
        "components": [{"type": "Relay", "fields": {"out": "b"}}]},
        "bindings": [{"signal": "a", "target": ":Relay", "handler": "Pass"}]})");
    // Neither file has a cycle on its own: the template leads from a to b, the scene from b to a.
    // The template's target has nothing before the colon and stands for its root object, which the
    // report names 'Level'.
    std::string report =
        Check({{"level.json", level},
               {"scene.json", Scene({{"R", {{"out", "a"}}}}, {Bind("b", "R", "Pass")})}});
    EXPECT_NE(report.find("bindings in a cycle: a -> Relay.Pass on 'Level' raises b -> Relay.Pass "
                          "on 'R' raises a"),
              std::string::npos)
        << report;
    // The first and last occurrence coincide only if there is a single one. The cycle can be
    // entered at a or at b, so a search that reported every starting point would name it twice.
    EXPECT_EQ(report.find("cycle"), report.rfind("cycle")) << "reported once:\n" << report;
}

TEST(BindingCycles, PerObjectCopiesFormTheirOwnChains) {
    // Each instance binds its own copy of a to a relay raising that copy: a cycle in every
    // instance, and none through the shared a, which nothing binds.
    json looping = json::parse(R"({"template": "Runner", "root": {"name": "Runner",
        "components": [{"type": "Relay", "fields": {"mine": "a"}}]},
        "bindings": [{"signal": "a", "local": true, "target": ":Relay", "handler": "PassMine"}]})");
    json twoRunners = json::parse(R"({"template": "Race", "root": {"name": "Race",
        "children": [{"instance": "Runner"}, {"instance": "Runner"}]}})");
    // The cycle is expected at the binding in runner.json, where it is written, although the two
    // instances in race.json carry it as well.
    std::string report = Check({{"runner.json", looping}, {"race.json", twoRunners}});
    EXPECT_NE(report.find("assets/runner.json#/bindings/0: bindings in a cycle: a -> "
                          "Relay.PassMine on 'Runner' raises a"),
              std::string::npos)
        << report;

    // A copy raised into the shared signal's listeners is a different signal: no chain.
    json copyOnly = json::parse(R"({"template": "Runner", "root": {"name": "Runner",
        "components": [{"type": "Relay", "fields": {"mine": "a", "out": "b"}}]},
        "bindings": [{"signal": "a", "target": ":Relay", "handler": "PassMine"}]})");
    report = Check({{"runner.json", copyOnly}});
    // The relay's out field holds b, but PassMine declares only mine, so b adds no step either.
    EXPECT_EQ(report.find("cycle"), std::string::npos) << report;
}

// Walks the component types registered in this test program, so a new handler with a wrong
// declaration fails here without a test of its own.
TEST(DeclaredRaises, EveryDeclarationNamesASignalFieldOfEachTypeThatHasTheHandler) {
    for (const TypeInfo* type : TypeRegistry::Get().All()) {
        // Abstract types are passed over; a handler is checked on the concrete types that list it,
        // against the fields of each.
        if (type->kind != TypeKind::Component || type->abstract) continue;
        for (const HandlerInfo* h : type->handlers) {
            std::vector<std::string> named = h->raisesLater;
            // An undeclared handler has no list to read and is not an error here; an empty list
            // adds no names. Immediate and later raises are then checked alike.
            if (h->raises) named.insert(named.end(), h->raises->begin(), h->raises->end());
            for (const std::string& field : named) {
                const FieldInfo* f = type->FindField(field);
                // Has to be an ASSERT: it leaves the test when the field is missing, before the
                // lines below use the pointer.
                ASSERT_TRUE(f) << type->name << "." << h->name << " names no field " << field;
                // Signal, IntSignal, LocalSignal, SoundSetSignal, ...
                std::string kind = f->typeName();
                // The field must be an asset reference as well as have a type name ending in
                // Signal, so a declaration that names, say, a number field fails with the type it
                // found.
                EXPECT_TRUE(f->asset && kind.ends_with("Signal"))
                    << type->name << "." << h->name << " names " << field << ", a " << kind;
            }
        }
    }
}
