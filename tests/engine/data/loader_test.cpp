/*
 * Follows JSON through the loader: assets and templates are parsed into a test world, instanced
 * into live objects, and compared with the data field by field. One component, registered below
 * with fields of many kinds and three handlers, serves as the target for all of it, and its
 * handlers write each call to a list the tests read. Broken data goes through CheckAllData
 * instead, which gathers problems in a Diagnostics whose text is searched for place and wording.
 * Templates are added before the assets that name them. The tests share the constant JSON but each
 * builds its own world.
 */
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/data/registry_dump.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/local.h"
#include "engine/vars/signal.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace probe {

enum class Mode { Slow, Fast };

// A plain struct, not a component: it shows that registered types can be nested as list items
// inside a component's field.
struct Rung {
    std::string label;
    float multiplier = 1.f;
    // References two lists deep, so object paths must be resolved inside nested values and not
    // just in a component's direct fields.
    std::vector<Ref<Object>> props;
};

class Probe : public Component {
  public:
    int count = 2;
    // The registry dump test expects this initial value as the field's default, so changing it
    // here breaks that test.
    float speed = 1.5f;
    Mode mode = Mode::Slow;
    Ref<Object> target;
    Ref<Probe> partner;
    AssetRef<IntSignal> ping;
    // Bound to a copy that belongs to the instance, unlike ping above, which refers to the one
    // shared asset.
    LocalSignal hit;
    LocalFloat ownSpeed;
    std::vector<Rung> rungs;

    // Left out of the registration, so data cannot set it; it holds the calls in the order they
    // arrived.
    std::vector<std::string> calls;
    void Hello() { calls.push_back("Hello"); }
    void Take(int v) { calls.push_back("Take " + std::to_string(v)); }
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }

  private:
    // Private but registered as a field: the registration takes its member pointer, and
    // IMMUNE_REFLECT in the class is what gives it access.
    int _secret = 0;
    IMMUNE_REFLECT(Probe);
};

}  // namespace probe

// The names follow the order of the enumerators, Slow then Fast, and are the words that data files
// and error messages use.
IMMUNE_ENUM(probe::Mode, "Slow", "Fast");

IMMUNE_REGISTER(probe::Rung) {
    type.Field("label", &probe::Rung::label)
        .Field("multiplier", &probe::Rung::multiplier)
        .Field("props", &probe::Rung::props);
}

// The strings are the names data must use, and they need not match the members. Order matters for
// the handlers: the dump test expects Take at index 1.
IMMUNE_REGISTER(probe::Probe) {
    type.Field("count", &probe::Probe::count)
        .Field("speed", &probe::Probe::speed)
        .Field("mode", &probe::Probe::mode)
        .Field("target", &probe::Probe::target)
        .Field("partner", &probe::Probe::partner)
        .Field("ping", &probe::Probe::ping)
        .Field("hit", &probe::Probe::hit)
        .Field("ownSpeed", &probe::Probe::ownSpeed)
        .Field("rungs", &probe::Probe::rungs)
        .Field("_secret", &probe::Probe::_secret)
        .Handler("Hello", &probe::Probe::Hello)
        .Handler("Take", &probe::Probe::Take)
        .Handler("Flag", &probe::Probe::Flag);
}

namespace {

// levelSet names the Runner template, so that template must be added to a world before these
// assets are loaded.
const json kAssets = json::parse(R"({"assets": [
    {"type": "IntSignal", "name": "ping"},
    {"type": "Signal", "name": "hit"},
    {"type": "SharedFloat", "name": "speed", "fields": {"value": 2.5}},
    {"type": "ObjectList", "name": "levelSet", "fields": {"items": [{"template": "Runner"}]}}
]})");

// Paths start below the template's root, so the hat is "Body/Hat" and not "Runner/Body/Hat"; a
// colon separates the object's path from the component type. Flag's binding gives a fixed argument
// because hit carries nothing, while Take gets its number from ping.
const json kRunner = json::parse(R"({
  "template": "Runner",
  "root": {"name": "Runner", "tag": "Enemy", "children": [
      {"name": "Body", "position": [1, 2, 3], "components": [
          {"type": "Probe", "fields": {"count": 5, "mode": "Fast", "target": "Body/Hat", "partner": "Sensor:Probe",
                                       "ping": "ping", "hit": "hit", "ownSpeed": "speed",
                                       "rungs": [{"label": "low", "props": ["Body/Hat"]}]}}],
       "children": [{"name": "Hat"}]},
      {"name": "Sensor", "components": [{"type": "Probe", "fields": {"hit": "hit", "ownSpeed": "speed"}}]}
  ]},
  "bindings": [
      {"signal": "hit", "local": true, "target": "Body:Probe", "handler": "Hello"},
      {"signal": "ping", "target": "Body:Probe", "handler": "Take"},
      {"signal": "hit", "local": true, "target": "Sensor:Probe", "handler": "Flag", "arg": true}
  ]})");

}  // namespace

TEST(Loader, BuildsFieldsReferencesLocalsAndBindings) {
    testing_support::TestWorld t;
    t.AddTemplate(kRunner);
    t.LoadAssets(kAssets);
    auto& levelSet = t.Asset<ObjectList>("levelSet");
    ASSERT_EQ(levelSet.Count(), 1);

    // The list item refers to the template's prototype, and each Instantiate call makes a separate
    // copy. Two copies are needed to tell what is shared from what belongs to one instance.
    Object& a = t.world.Instantiate(*levelSet[0].Get());
    Object& b = t.world.Instantiate(*levelSet[0].Get());
    auto* body = a.Find("Body")->GetComponent<probe::Probe>();
    auto* sensor = a.Find("Sensor")->GetComponent<probe::Probe>();
    ASSERT_TRUE(body && sensor);
    EXPECT_EQ(body->count, 5);
    EXPECT_EQ(body->mode, probe::Mode::Fast);
    // The path must lead to the hat inside this copy, not to the one in the prototype or in b.
    EXPECT_EQ(body->target.Get(), a.Find("Body/Hat"));
    EXPECT_EQ(body->partner.Get(), sensor);
    ASSERT_EQ(body->rungs.size(), 1u);
    EXPECT_EQ(body->rungs[0].props[0].Get(), a.Find("Body/Hat"));
    EXPECT_EQ(a.Find("Body")->transform.LocalPosition(), vec3(1, 2, 3));

    // One copy per instance, shared by the instance's components, started from the asset.
    EXPECT_EQ(body->hit.Get(), sensor->hit.Get());
    // The components must not hold the asset itself, or a raise in one runner would reach every
    // other.
    EXPECT_NE(body->hit.Get(), &t.Asset<Signal>("hit"));
    auto* otherBody = b.Find("Body")->GetComponent<probe::Probe>();
    EXPECT_NE(body->hit.Get(), otherBody->hit.Get());
    EXPECT_FLOAT_EQ(body->ownSpeed->Value(), 2.5f);
    // Writing to one instance's local value must leave the other at the asset's starting 2.5.
    body->ownSpeed->SetValue(9.f);
    EXPECT_FLOAT_EQ(otherBody->ownSpeed->Value(), 2.5f);

    // One raise of a's own signal calls Hello on the body and Flag with its fixed true on the
    // sensor, and b hears nothing.
    body->hit->Raise();
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Hello"}));
    EXPECT_EQ(sensor->calls, (std::vector<std::string>{"Flag true"}));
    EXPECT_TRUE(otherBody->calls.empty());
    // ping is not local, so one raise of the asset reaches both instances. The last call is
    // compared because body has already recorded "Hello".
    t.Asset<IntSignal>("ping").Raise(7);
    EXPECT_EQ(body->calls.back(), "Take 7");
    EXPECT_EQ(otherBody->calls.back(), "Take 7");
}

TEST(Loader, ReportsEveryProblemWithFileAndPointer) {
    testing_support::TestWorld t;
    t.AddTemplate(kRunner);
    t.LoadAssets(kAssets);
    // Every fault sits in one template to show that the check goes on after each. The second
    // binding is wrong in type only: hit carries nothing, Take needs an int, and no "arg" supplies
    // one.
    json broken = json::parse(R"({
      "template": "Broken",
      "root": {"name": "Root", "components": [
          {"type": "Probe", "fields": {"count": "many", "speed": 1, "nope": 1, "target": "Missing/Path",
                                       "ping": "hit", "mode": "Medium"}},
          {"type": "NoSuchType"}
      ]},
      "bindings": [{"signal": "ping", "target": ":Probe", "handler": "Vanish"},
                   {"signal": "hit", "target": ":Probe", "handler": "Take"}]
    })");
    t.AddTemplate(broken);
    Diagnostics diag;
    CheckAllData(t.assets, diag);
    std::string report = diag.Format();
    const char* expected[] = {
        "#/root/components/0/fields/count: expected a whole number, found a string",
        "#/root/components/0/fields/nope: 'Probe' has no field 'nope'",
        "#/root/components/0/fields/target: no object at path 'Missing/Path'",
        "#/root/components/0/fields/ping: asset 'hit' is a Signal, expected a IntSignal",
        "#/root/components/0/fields/mode: 'Medium' is not one of Mode (Slow|Fast)",
        "#/root/components/1/type: unknown component type 'NoSuchType'",
        "#/bindings/0/handler: 'Probe' has no handler 'Vanish'",
        "#/bindings/1/handler: handler 'Take' takes a int but the signal carries nothing",
    };
    for (const char* e : expected)
        EXPECT_NE(report.find(e), std::string::npos) << "missing: " << e << "\n" << report;
    // The texts above begin at the pointer, so the file name is checked here by itself.
    EXPECT_NE(report.find("test-template-Broken.json#"), std::string::npos);
}

TEST(Loader, RejectsSelfContainingTemplatesAndUnknownAssets) {
    testing_support::TestWorld t;
    t.AddTemplate(
        json::parse(R"({"template": "Loop", "root": {"children": [{"instance": "Loop"}]}})"));
    // The second item is an object path, but an asset has no object tree in which to look it up,
    // so it must be refused even though it is a string.
    t.LoadAssets(json::parse(R"({"assets": [{"type": "ObjectList", "name": "bad",
                                            "fields": {"items": [{"template": "Nowhere"}, "Some/Path"]}}]})"),
                 true);
    // Two reports are kept apart: this one receives the template's self-reference from the check,
    // while t.diag already holds the asset's problems from loading.
    Diagnostics diag;
    CheckAllData(t.assets, diag);
    EXPECT_NE(diag.Format().find("/root/children/0/instance: template 'Loop' contains itself"),
              std::string::npos)
        << diag.Format();
    EXPECT_NE(t.diag.Format().find("/assets/0/fields/items/0/template: unknown template 'Nowhere'"),
              std::string::npos)
        << t.diag.Format();
    EXPECT_NE(t.diag.Format().find("/assets/0/fields/items/1: object paths are not allowed here"),
              std::string::npos);
}

TEST(Loader, InstanceOverridesRetuneANestedTemplate) {
    testing_support::TestWorld t;
    t.AddTemplate(kRunner);
    t.LoadAssets(kAssets);
    // The two uses of "target" start from different places: the override's own target,
    // "Body:Probe", is looked up inside the Runner instance, while the field value "Marker" is
    // looked up from the root of Level.
    t.AddTemplate(json::parse(R"({"template": "Level", "root": {"children": [
        {"name": "Marker"},
        {"instance": "Runner", "name": "Rival1", "position": [0, 0, 4],
         "overrides": [{"target": "Body:Probe", "fields": {"count": 9, "target": "Marker"}}]}]}})"));
    Object& level = t.world.Instantiate(t.assets.FindTemplate("Level")->Prototype());
    // The instance entry's name replaces the template's own, so the object is found as Rival1 and
    // not as Runner.
    Object* rival = level.Find("Rival1");
    ASSERT_TRUE(rival);
    auto* probe = rival->Find("Body")->GetComponent<probe::Probe>();
    // The override wins over the 5 written in Runner.
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->target.Get(), level.Find("Marker"));
    EXPECT_EQ(rival->transform.LocalPosition(), vec3(0, 0, 4));
}

TEST(Registry, DumpListsFieldsDefaultsAndHandlers) {
    json dump = RegistryToJson();
    // Points into dump, so dump must stay alive and unchanged while the pointer is used.
    const json* probeType = nullptr;
    for (const auto& t : dump["types"])
        if (t["name"] == "Probe") probeType = &t;
    ASSERT_TRUE(probeType);
    // Without this flag a dump lacking the field would pass, since the checks inside the loop
    // would never run.
    bool sawSpeed = false;
    for (const auto& f : (*probeType)["fields"])
        if (f["name"] == "speed") {
            sawSpeed = true;
            EXPECT_EQ(f["type"], "float");
            EXPECT_FLOAT_EQ(f["default"].get<float>(), 1.5f);
        }
    EXPECT_TRUE(sawSpeed);
    EXPECT_EQ((*probeType)["handlers"][1]["arg"], "int");
    EXPECT_NE(RegistryToText().find("handler Take(int)"), std::string::npos);
}

TEST(Loader, WholeNumbersBeyondAnIntAreRefusedNotWrapped) {
    struct Case {
        const char* name;
        json node;
        json bindings;
    };
    // A pattern with an empty fields object; withField changes a copy of it, so no case sees
    // another's value.
    const json probe = {{"type", "Probe"}, {"fields", json::object()}};
    auto withField = [&](const char* field, json value) {
        json p = probe;
        p["fields"][field] = value;
        return json{{"name", "Root"}, {"components", {p}}};
    };
    // Each number would turn into an ordinary int if its high bits were dropped: 2^64 - 1 becomes
    // -1, 2147483648 becomes -2147483648, -2147483649 becomes 2147483647, and 4294967296 becomes
    // 0. The last would then be passed to Take as a valid argument, with no sign that the data was
    // wrong.
    const Case cases[] = {
        {"layer above 2^63", {{"name", "Root"}, {"layer", 18446744073709551615ull}}, nullptr},
        {"layer below an int", {{"name", "Root"}, {"layer", -2147483649ll}}, nullptr},
        {"field above an int", withField("count", 2147483648ll), nullptr},
        {"enumeration above 2^63", withField("mode", 18446744073709551615ull), nullptr},
        {"handler argument above an int",
         withField("count", 1),
         {{{"signal", "hit"}, {"target", ":Probe"}, {"handler", "Take"}, {"arg", 4294967296ll}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld t;
        // Here hit carries an int, which suits Take, so the size of the argument is the only thing
        // wrong with that binding.
        t.LoadAssets(json::parse(R"({"assets": [{"type": "IntSignal", "name": "hit"}]})"));
        json doc = {{"template", "Numbers"}, {"root", c.node}};
        // Null marks a case without bindings; the key is then left out and not written as null,
        // which could be an error of its own.
        if (!c.bindings.is_null()) doc["bindings"] = c.bindings;
        t.AddTemplate(doc);
        Diagnostics diag;
        CheckAllData(t.assets, diag);
        EXPECT_TRUE(diag.HasErrors());
        std::string report = diag.Format();
        // Layers, enumerations and plain ints are refused in different words, so any of the three
        // will do.
        EXPECT_TRUE(report.find("out of range") != std::string::npos ||
                    report.find("is not one of") != std::string::npos ||
                    report.find("expected one of") != std::string::npos)
            << report;
    }
}
