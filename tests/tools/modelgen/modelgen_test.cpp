// immune-modelgen as the art pipeline and the renderer rely on it: the committed models are what
// the tool makes, the runner matches the rig the animation moves, every file keeps the contract.

#include "tests/support/process.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace testing_support;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the built immune-modelgen binary as a child process and judges it by its exit code, its
// output streams and the files it leaves. The geometry tests go through List, which has the tool
// describe a committed model as JSON, so they see a model as the tool's own reader does and not
// through a second parser. The runner test sets that listing against joint positions computed from
// the rig template. The refusal tests feed --list damaged files, some of them rebuilt from a
// committed model by EditedGlb. Tests that write do so in their own TempDir and treat kModels as
// read-only, so they can run in any order.
const fs::path kModels = fs::path(IMMUNE_SOURCE_DIR) / "assets" / "models";

ProcessResult Modelgen(const std::vector<std::string>& args) {
    return RunProcess(BinaryPath("immune-modelgen"), args);
}

// Looks at the top level of the folder only. The set makes two folders comparable whatever order
// the directory iterator yields.
std::set<std::string> GlbFiles(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".glb") names.insert(entry.path().filename().string());
    return names;
}

// The listing of one committed model, keyed by node path.
struct Listing {
    json whole;
    std::map<std::string, json> nodes;
};

// Runs --list on one file under kModels and keeps the result twice: `whole` preserves the tool's
// node order, while `nodes` is sorted by path for lookup. Callers that care about order must read
// whole["nodes"].
Listing List(const std::string& file) {
    auto r = Modelgen({"--list", (kModels / file).string()});
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one. After a failed run the parse below may throw, which
    // gtest also reports as a failure.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Listing listing;
    listing.whole = json::parse(r.out);
    for (const json& node : listing.whole["nodes"]) listing.nodes[node["path"]] = node;
    return listing;
}

glm::vec3 Vec(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

struct Slot {
    std::string joint;  // path of the joint whose Props object holds it
    glm::vec3 world;    // in the rest pose
};

// Every object of the rig template with its world position, the prop slots apart.
void RigObjects(const json& object, const std::string& parentPath, glm::vec3 parentWorld,
                std::map<std::string, glm::vec3>& joints, std::map<std::string, Slot>& slots) {
    std::string name = object["name"];
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // An object without a position sits at its parent's origin. Only translations are added up on
    // the way down; the template's other fields play no part in the world position.
    glm::vec3 position = object.contains("position") ? Vec(object["position"]) : glm::vec3(0.f);
    // Props is a holder and no joint, so it returns before reaching `joints`; otherwise the runner
    // would be expected to have a node for it. Slots are keyed by bare name, so a name must be
    // unique in the rig, and each remembers the joint above Props: the slot Crown is expected to
    // give "Rig/Hips/Spine/Head".
    if (name == "Props") {
        for (const json& slot : object["children"])
            slots[slot["name"]] = {
                parentPath,
                parentWorld + position + Vec(slot.value("position", json::array({0, 0, 0})))};
        return;
    }
    joints[path] = parentWorld + position;
    for (const json& child : object.value("children", json::array()))
        RigObjects(child, path, parentWorld + position, joints, slots);
}

// A copy of a .glb with its JSON chunk changed by `edit`; the binary chunk stays as it was.
std::string EditedGlb(const std::string& glb, const std::function<void(json&)>& edit) {
    // memcpy reads the integer at any offset without an alignment requirement. Both helpers use
    // the host's byte order, which matches the little-endian .glb format on little-endian
    // machines.
    auto u32 = [](const std::string& s, std::size_t at) {
        uint32_t v;
        std::memcpy(&v, s.data() + at, 4);
        return v;
    };
    auto put = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    // A .glb starts with a 12-byte header, followed by the JSON chunk: its length at byte 12, its
    // type at 16 and its text from 20.
    uint32_t jsonLength = u32(glb, 12);
    json doc = json::parse(glb.substr(20, jsonLength));
    edit(doc);
    std::string text = doc.dump();
    // Chunks must end on a 4-byte boundary, and JSON is padded with spaces because a parser skips
    // them. A text of 10 bytes gets 2 spaces; one of 12 gets (4 - 0) % 4 = 0.
    text.append((4 - text.size() % 4) % 4, ' ');
    // This still begins with the binary chunk's own length and type, so it can be appended
    // unchanged.
    std::string rest = glb.substr(20 + jsonLength);
    std::string out;
    put(out, 0x46546C67);
    put(out, 2);
    // The total covers the 12-byte file header, the 8 bytes of JSON chunk length and type, the
    // padded text and the rest. It must be computed after the padding, or the header would
    // disagree with the file size.
    put(out, uint32_t(12 + 8 + text.size() + rest.size()));
    put(out, uint32_t(text.size()));
    put(out, 0x4E4F534A);
    return out + text + rest;
}

}  // namespace

TEST(Modelgen, RegeneratingGivesTheCommittedFilesByteForByte) {
    TempDir dir;
    auto r = Modelgen({dir.Path()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Comparing names first catches both an added and a dropped model, and the ASSERT stops the
    // loop below from reading a file that one side lacks.
    ASSERT_EQ(GlbFiles(dir.Path()), GlbFiles(kModels))
        << "the model set changed: regenerate assets/models";
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message, which
    // then names just the file.
    for (const std::string& file : GlbFiles(kModels))
        EXPECT_TRUE(ReadFile((fs::path(dir.Path()) / file).string()) ==
                    ReadFile((kModels / file).string()))
            << file << " differs from a fresh build: run immune-modelgen assets/models";
}

TEST(Modelgen, RunnerHasOneNodePerRigJointWhereTheRigPutsIt) {
    json rig = json::parse(
        ReadFile((fs::path(IMMUNE_SOURCE_DIR) / "assets/templates/runner_rig.json").string()));
    std::map<std::string, glm::vec3> joints;
    std::map<std::string, Slot> slots;
    RigObjects(rig["root"], "", glm::vec3(0.f), joints, slots);
    // Guards against a template that parses to almost nothing, which would leave the joint loop
    // with little to check.
    ASSERT_GT(joints.size(), 5u);

    Listing runner = List("runner.glb");
    std::set<std::string> expected, found;
    for (const auto& [path, world] : joints) expected.insert(path);
    for (const auto& [path, node] : runner.nodes) found.insert(path);
    EXPECT_EQ(found, expected);
    for (const auto& [path, world] : joints) {
        // The set comparison above has already reported a missing joint. Going on would make
        // operator[] insert an empty node and fail on its absent fields.
        if (!runner.nodes.count(path)) continue;
        const json& node = runner.nodes[path];
        EXPECT_LT(glm::length(Vec(node["world"]) - world), 1e-4f) << path;
        // The root is the one path without a slash. The comparison below works both ways: the root
        // must have no primitives, and any other joint must have at least one.
        bool isRoot = path.find('/') == std::string::npos;
        EXPECT_EQ(node["primitives"].empty(), isRoot)
            << path << ": every joint but the root carries its part";
        for (const json& primitive : node["primitives"])
            EXPECT_TRUE(primitive["material"] == "body" || primitive["material"] == "trim") << path;
    }
    EXPECT_NEAR(runner.whole["min"][1].get<float>(), 0.f, 1e-3f) << "the soles stand on y = 0";
    EXPECT_GT(runner.whole["max"][1].get<float>(), 1.9f);
    EXPECT_LT(runner.whole["triangles"].get<int>(), 1500);

    // Each prop's root is named after a slot of the rig, where it is hung. What the head wears
    // hangs under Head, or the head would tip out of it in the lose pose, and sits on the head.
    struct PropCase {
        const char* file;
        std::string joint;
        bool onHead;
    };
    const std::string spine = "Rig/Hips/Spine", head = spine + "/Head";
    const std::vector<PropCase> props = {
        {"prop_mask.glb", head, true},
        {"prop_crown.glb", head, true},
        {"prop_cape.glb", spine, false},
        {"prop_shield.glb", spine, false},
    };
    const float headRadius = 0.33f;
    for (const PropCase& prop : props) {
        Listing listing = List(prop.file);
        // The first node in the tool's order is taken as the prop's root, which is why this reads
        // `whole` and not the sorted map.
        std::string root = listing.whole["nodes"][0]["path"];
        ASSERT_TRUE(slots.count(root))
            << prop.file << ": root '" << root << "' is no prop slot of the rig";
        // The ASSERT above must come first: operator[] would add a blank slot for an unknown root
        // and also upset the slot count at the end of the test.
        const Slot& slot = slots[root];
        EXPECT_EQ(slot.joint, prop.joint) << prop.file;
        if (!prop.onHead || !joints.count(head)) continue;
        // The model's bounds are relative to its root. Adding the slot's world position hangs the
        // prop on the rig in the rest pose, and subtracting the head joint gives its box as seen
        // from the head.
        glm::vec3 lo = slot.world + Vec(listing.whole["min"]) - joints[head];
        glm::vec3 hi = slot.world + Vec(listing.whole["max"]) - joints[head];
        glm::vec3 centre = (lo + hi) * 0.5f;
        EXPECT_LT(glm::length(glm::vec2(centre.x, centre.z)), 0.1f)
            << prop.file << ": off the head";
        // Together with the next check this asks that the prop's height range overlap the band
        // from -0.33 to 0.33 around the head joint. A range of 0.2 to 0.5 passes; 0.4 to 0.6 fails
        // here.
        EXPECT_LT(lo.y, headRadius) << prop.file << ": floats over the head";
        EXPECT_GT(hi.y, -headRadius) << prop.file << ": hangs under the head";
    }
    // The loop proves that each prop has a slot; this covers the other direction. A fifth slot in
    // the template fails here until a prop is listed for it.
    EXPECT_EQ(slots.size(), props.size());
}

TEST(Modelgen, EveryModelKeepsTheRendererContract) {
    // `nodes` is the exact list of paths in the tool's order, parents before children, and
    // `maxTriangles` is an exclusive limit.
    struct Case {
        std::string file;
        std::vector<std::string> nodes;
        int maxTriangles;
    };
    const std::vector<Case> cases = {
        {"prop_mask.glb", {"Mask"}, 600},
        {"prop_cape.glb", {"Cape"}, 600},
        {"prop_shield.glb", {"Shield"}, 600},
        {"prop_crown.glb", {"Crown"}, 600},
        {"health.glb", {"Health"}, 700},
        {"virus.glb", {"Virus"}, 400},
        {"finish_gate.glb",
         {"FinishGate", "FinishGate/Arch", "FinishGate/Banner", "FinishGate/Stage"},
         3000},
        {"player_marker.glb", {"PlayerMarker"}, 700},
        {"lamp_post.glb", {"LampPost", "LampPost/Lamp"}, 1000},
        {"tree_round.glb", {"TreeRound"}, 1000},
        {"tree_pine.glb", {"TreePine"}, 1000},
        {"rock.glb", {"Rock"}, 1000},
        {"bush.glb", {"Bush"}, 1000},
        {"cloud.glb", {"Cloud"}, 1000},
        {"island.glb", {"Island"}, 1000},
    };
    // The runner starts out as covered because its nodes and triangle count are checked in the
    // test above.
    std::set<std::string> covered = {"runner.glb"};
    for (const Case& c : cases) {
        covered.insert(c.file);
        Listing listing = List(c.file);
        std::vector<std::string> paths;
        for (const json& node : listing.whole["nodes"]) paths.push_back(node["path"]);
        EXPECT_EQ(paths, c.nodes) << c.file;
        EXPECT_LT(listing.whole["triangles"].get<int>(), c.maxTriangles) << c.file;
        EXPECT_GT(listing.whole["triangles"].get<int>(), 0) << c.file;
    }
    // A new .glb in assets/models fails here until it gets a row in the table, and so a node list
    // and a triangle budget.
    EXPECT_EQ(covered, GlbFiles(kModels)) << "a model without a case here";

    // This pass goes by the folder and not by the table, so the runner is held to the same vertex,
    // index and material rules.
    for (const std::string& file : GlbFiles(kModels)) {
        Listing listing = List(file);
        for (const json& node : listing.whole["nodes"])
            for (const json& primitive : node["primitives"]) {
                std::set<std::string> attributes = primitive["attributes"];
                // Further attributes, such as vertex colours, are allowed; these two are the
                // minimum.
                EXPECT_TRUE(attributes.count("POSITION") && attributes.count("NORMAL"))
                    << file << " " << node["path"];
                EXPECT_TRUE(primitive["indices"] == "uint16" || primitive["indices"] == "uint32")
                    << file;
                EXPECT_FALSE(primitive["material"].get<std::string>().empty()) << file;
            }
        for (const json& material : listing.whole["materials"])
            EXPECT_EQ(material["baseColor"].size(), 4u) << file;
    }
}

TEST(Modelgen, PickupsAreCentredAndStandingModelsStandOnTheGround) {
    for (const char* file : {"health.glb", "virus.glb"}) {
        Listing listing = List(file);
        // This is the middle of the bounding box, not a centre of mass, so one long spike can
        // shift it.
        glm::vec3 centre = (Vec(listing.whole["min"]) + Vec(listing.whole["max"])) * 0.5f;
        glm::vec3 size = Vec(listing.whole["max"]) - Vec(listing.whole["min"]);
        EXPECT_LT(glm::length(centre), 0.05f) << file;
        // Depth is left out: the larger of width and height decides.
        EXPECT_GT(std::max(size.x, size.y), 0.6f) << file << " must read at full speed";
        EXPECT_LT(std::max(size.x, size.y), 0.9f) << file << " must fit its 0.8 m trigger";
    }
    for (const char* file : {"finish_gate.glb", "tree_round.glb", "tree_pine.glb", "rock.glb",
                             "bush.glb", "lamp_post.glb"}) {
        float bottom = List(file).whole["min"][1];
        // A standing model may sink up to 0.1 into the ground but hover by less than 0.01.
        EXPECT_GT(bottom, -0.1f) << file;
        EXPECT_LT(bottom, 0.01f) << file;
    }
    json gate = List("finish_gate.glb").whole;
    EXPECT_GT(gate["max"][1].get<float>(), 3.f) << "runners with crowns pass under the arch";
    // Half of the 8 m trigger is 4 m, so the gate has to reach further than that on the negative x
    // side.
    EXPECT_GT(-gate["min"][0].get<float>(), 4.f) << "the finish trigger is 8 m wide";
}

TEST(Modelgen, BadArgumentsAndUnreadableFilesAreNamedAndNothingIsWritten) {
    TempDir dir;
    fs::path notGlb = fs::path(dir.Path()) / "notes.glb";
    WriteFile(notGlb.string(), "hello, not a model");
    fs::path truncated = fs::path(dir.Path()) / "cut.glb";
    std::string runner = ReadFile((kModels / "runner.glb").string());
    // Half a model keeps a valid start, so it gets past the check that stops notes.glb. The table
    // below pins only the path in its message, not the reason.
    WriteFile(truncated.string(), runner.substr(0, runner.size() / 2));
    fs::path plainFile = fs::path(dir.Path()) / "plain";
    WriteFile(plainFile.string(), "keep me");

    struct Case {
        std::vector<std::string> args;
        // Must follow the "immune-modelgen: " prefix directly, as the loop searches for both
        // joined together.
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "name the folder"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"a", "b"}, "one output folder only"},
        {{"--list"}, "--list needs at least one .glb file"},
        {{"--preview"}, "--preview needs exactly one output file"},
        {{"--list", notGlb.string()}, notGlb.string() + ": not a binary glTF model"},
        {{"--list", truncated.string()}, truncated.string() + ":"},
        {{"--list", (fs::path(dir.Path()) / "missing.glb").string()},
         (fs::path(dir.Path()) / "missing.glb").string() + ": cannot read the file"},
        {{plainFile.string()}, plainFile.string() + ": exists and is not a folder"},
    };
    for (const Case& c : cases) {
        auto r = Modelgen(c.args);
        std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_NE(r.err.find("immune-modelgen: " + c.message), std::string::npos) << shown << "\n"
                                                                                  << r.err;
    }
    EXPECT_EQ(ReadFile(plainFile.string()), "keep me");

    // A bad file among good ones: the good ones are still listed.
    auto mixed = Modelgen({"--list", notGlb.string(), (kModels / "rock.glb").string()});
    // One bad file is enough for exit code 2, even though the rest of the listing is printed.
    EXPECT_EQ(mixed.exitCode, 2);
    EXPECT_NE(mixed.out.find("rock.glb"), std::string::npos);
}

TEST(Modelgen, BrokenModelsAreRefusedWithTheirFault) {
    TempDir dir;
    const std::string lamp = ReadFile((kModels / "lamp_post.glb").string());
    struct Case {
        std::string name;
        std::function<void(json&)> edit;
        std::string message;
    };
    // Each edit is meant to trip one check. In "loop" the child points back at node 0, which gives
    // the scene root a parent, so the tool reports it as a bad root and not as a cycle.
    const std::vector<Case> cases = {
        {"missing_mesh", [](json& d) { d["nodes"][0]["mesh"] = 7; },
         "node 'LampPost' shows mesh 7, which does not exist"},
        {"missing_child", [](json& d) { d["nodes"][0]["children"] = {9}; },
         "node 'LampPost' has child 9"},
        {"loop", [](json& d) { d["nodes"][1]["children"] = {0}; },
         "scene root 0 is no node without a parent"},
        {"missing_material", [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 5; },
         "uses material 5"},
        {"uneven_attributes", [](json& d) { d["accessors"][0]["count"] = 5; },
         "COLOR_0 has another vertex count than POSITION"},
        {"long_accessors",
         [](json& d) {
             // Raising all counts alike keeps the attributes of a primitive equal in length, so
             // the vertex count check stays quiet and the buffer bound is what fails.
             for (auto& a : d["accessors"]) a["count"] = 1000000;
         },
         "reaches past its buffer"},
        {"index_past_vertices",
         [](json& d) {
             // Capping vertices and indices at 3 stays inside the buffers and leaves one whole
             // triangle, so only the index values themselves can be at odds with the vertex count.
             for (auto& a : d["accessors"]) a["count"] = std::min(a["count"].get<int>(), 3);
         },
         "is past the 3 vertices"},
    };
    for (const Case& c : cases) {
        std::string file = (fs::path(dir.Path()) / (c.name + ".glb")).string();
        WriteFile(file, EditedGlb(lamp, c.edit));
        auto r = Modelgen({"--list", file});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_NE(r.err.find("immune-modelgen: " + file + ": "), std::string::npos)
            << c.name << "\n"
            << r.err;
        // Searched for apart from the prefix, because the tool may say where the fault lies
        // between the path and this text.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << "\n" << r.err;
    }
    // The untouched copy loads, so each fault above is the edit's.
    std::string same = (fs::path(dir.Path()) / "same.glb").string();
    WriteFile(same, EditedGlb(lamp, [](json&) {}));
    EXPECT_EQ(Modelgen({"--list", same}).exitCode, 0);
}

TEST(Modelgen, PreviewDrawsTheSheet) {
    TempDir dir;
    std::string sheet = (fs::path(dir.Path()) / "sheet.png").string();
    auto r = Modelgen({"--preview", sheet});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string png = ReadFile(sheet);
    // A PNG needs 24 bytes to reach the end of its width and height. The ASSERT also keeps substr
    // below from throwing on an empty file.
    ASSERT_GT(png.size(), 24u);
    // Byte 0 of the signature is not a letter, so the readable part starts at 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}
