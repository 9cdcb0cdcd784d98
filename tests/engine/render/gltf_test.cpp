// Hostile and odd glTF binaries: each is refused with one reason naming the file and the place,
// before anything is allocated for what the file only claims to hold.

#include "engine/render/model.h"

#include "engine/data/data_rules.h"
#include "engine/data/template_asset.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;
using json = nlohmann::json;
using testing_support::TempDir;

namespace {

// The lowest byte goes first, the order GLB uses whatever the host's own is. For example,
// 0x4E4F534A goes out as 4A 53 4F 4E, the letters JSON.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

// Fills up to the next multiple of four, because GLB chunks must end on a four-byte boundary. A
// length that already divides by four gains nothing, zero included, so an empty buffer stays empty
// and Glb can test for that.
std::string Padded(std::string s, char pad) {
    while (s.size() % 4) s.push_back(pad);
    return s;
}

// Builds the whole container: a 12-byte header, a JSON chunk and, when bin has bytes, a BIN chunk,
// each chunk behind 8 bytes of length and type. The version argument goes into the header alone;
// the asset version inside doc is a separate value, and the tests damage the two separately.
std::string Glb(const json& doc, const std::string& bin, uint32_t version = 2) {
    const std::string text = Padded(doc.dump(), ' ');
    const std::string data = Padded(bin, '\0');
    std::string out = "glTF";
    PutU32(out, version);
    // The total counts padded sizes: the triangle's 42 bytes become 44, giving 12 + 8 + text + 8 +
    // 44. Without a BIN chunk its 8-byte head is left out as well, or the header would promise
    // more bytes than the file has.
    PutU32(out, uint32_t(12 + 8 + text.size() + (data.empty() ? 0 : 8 + data.size())));
    PutU32(out, uint32_t(text.size()));
    PutU32(out, 0x4E4F534A);
    out += text;
    if (!data.empty()) {
        PutU32(out, uint32_t(data.size()));
        PutU32(out, 0x004E4942);
        out += data;
    }
    return out;
}

// One triangle: three positions, then three 16-bit indices.
std::string TriangleBytes() {
    // Nine floats take 36 bytes and three indices 6, so the indices start at byte 36 and the whole
    // is 42 bytes. Triangle repeats these numbers in its views and buffer length, so a change here
    // needs the same change there.
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t indices[3] = {0, 1, 2};
    std::string bin(sizeof positions + sizeof indices, '\0');
    std::memcpy(bin.data(), positions, sizeof positions);
    std::memcpy(bin.data() + sizeof positions, indices, sizeof indices);
    return bin;
}

// The intact document that the cases start from, built anew on each call so that damage done to
// one copy does not reach the next. In these braces a list whose elements are all pairs led by a
// string becomes a JSON object and any other list an array, which is why an array holding one
// object needs one more pair of braces.
json Triangle() {
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Tri"}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Tri"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}}}}}}},
        {"materials",
         {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
        {"buffers", {{{"byteLength", 42}}}},
    };
}

// A chain of nodes, each the only child of the one before.
json Chain(size_t length) {
    // The scene taken over from Triangle lists node 0 as its only root, which is the head of the
    // chain, so the hierarchy stays valid except for its size.
    json doc = Triangle();
    doc["nodes"] = json::array();
    for (size_t i = 0; i < length; ++i) {
        json node = {{"name", "N" + std::to_string(i)}};
        // The last node gets no children, since its index plus one would name a node that does not
        // exist.
        if (i + 1 < length) node["children"] = {i + 1};
        doc["nodes"].push_back(node);
    }
    return doc;
}

class Gltf : public ::testing::Test {
  protected:
    Gltf() { std::filesystem::create_directories(models); }
    // The stream is a temporary that is closed at the end of its statement, so the bytes are
    // written out before a caller loads the path. An existing file is truncated, which lets the
    // loops reuse one name.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = models + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The reason a file is refused; empty when it loads.
    std::string Refusal(const std::string& path) {
        // Only std::runtime_error counts as a refusal. The JSON library's own exceptions do not
        // derive from it, so one that got out of LoadModel would fail the test instead of passing
        // as a reason.
        try {
            LoadModel(path);
            return {};
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
    TempDir dir;
    // Must stay declared after dir, whose path it uses: members are initialised in declaration
    // order, and the constructor's body then creates the folder.
    std::string models = dir.Path() + "/assets/models";
};

// Shows that the undamaged triangle loads, so a refusal in the tests below comes from the one
// thing each of them changes.
TEST_F(Gltf, TheTriangleLoads) {
    auto model = LoadModel(Write("tri.glb", Glb(Triangle(), TriangleBytes())));
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(model->TriangleCount(), 1);
    EXPECT_EQ(model->nodes[0].parts[0].material->name, "Red");
}

TEST_F(Gltf, DamagedFilesAreRefusedWithTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* reason;
    };
    // The two huge offsets are picked to wrap in 64-bit sums. 2^64 - 4 plus the 36 bytes of three
    // positions gives 32, which seems to fit the view, and 2^64 - 6 plus 6 gives 0. A check that
    // adds before it compares would let both through. The 44 bytes in the chunk case are the
    // triangle's 42 after padding.
    const Case cases[] = {
        {"offset near 2^64",
         [](json& d) { d["accessors"][0]["byteOffset"] = 18446744073709551612ull; },
         "accessors/0: 3 elements from byteOffset 18446744073709551612 do not fit the 36 bytes of "
         "buffer view 0"},
        {"count beyond the file", [](json& d) { d["accessors"][0]["count"] = 120000000; },
         "accessors/0: 120000000 elements from byteOffset 0 do not fit"},
        {"view past the buffer",
         [](json& d) { d["bufferViews"][1]["byteOffset"] = 18446744073709551610ull; },
         "bufferViews/1: byteOffset 18446744073709551610 and byteLength 6 reach past the 42 bytes "
         "of buffer 0"},
        {"buffer longer than the chunk", [](json& d) { d["buffers"][0]["byteLength"] = 4000000; },
         "buffers/0/byteLength: 4000000 bytes, but the buffer holds 44"},
        {"material 1000", [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 1000; },
         "meshes/0/primitives/0/material: 1000 is not one of the 1 materials"},
        {"default scene 9", [](json& d) { d["scene"] = 9; }, "scene: 9 is not one of the 1 scenes"},
        {"mesh out of range", [](json& d) { d["nodes"][0]["mesh"] = 5; },
         "nodes/0/mesh: 5 is not one of the 1 meshes"},
        {"negative index", [](json& d) { d["meshes"][0]["primitives"][0]["indices"] = -1; },
         "meshes/0/primitives/0/indices: expected a whole number of at least 0"},
        {"indices of floats", [](json& d) { d["meshes"][0]["primitives"][0]["indices"] = 0; },
         "meshes/0/primitives/0/indices: accessor 0 must hold unsigned 8, 16 or 32 bit scalars"},
        {"a node its own child", [](json& d) { d["nodes"][0]["children"] = {0}; },
         "nodes/0/children: node 0 is its own child"},
        {"two parents",
         [](json& d) {
             // The new nodes 1 and 2 both claim node 0; the first claim stands and the second is
             // refused. Node 0 is also still a root of the scene, so the expected reason requires
             // parents to be checked before roots.
             d["nodes"].push_back({{"children", {0}}});
             d["nodes"].push_back({{"children", {0}}});
         },
         "nodes/2/children: node 0 is already a child of node 1"},
        {"a child listed as a root",
         [](json& d) {
             // Node 1 becomes the parent of node 0, and the scene then lists both, so node 0 would
             // be reached twice.
             d["nodes"].push_back({{"children", {0}}});
             d["scenes"][0]["nodes"] = {0, 1};
         },
         "scenes/0/nodes: node 0 is a child of node 1, not a root"},
        {"root twice",
         [](json& d) {
             d["scenes"][0]["nodes"] = {0, 0};
         },
         "scenes/0/nodes: node 0 is listed twice"},
        {"glTF 1", [](json& d) { d["asset"]["version"] = "1.0"; },
         "asset/version: glTF '1.0' is not read"},
        {"no asset", [](json& d) { d.erase("asset"); }, "\"asset\" is missing"},
        {"points", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 0; },
         "mode 0 is not triangles"},
        {"sparse", [](json& d) { d["accessors"][0]["sparse"] = json::object(); },
         "sparse accessors are not read"},
        {"index past the vertices", [](json& d) { d["accessors"][0]["count"] = 2; },
         "index 2 past its 2 positions"},
        {"an extension it needs",
         [](json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "extensionsRequired: the model needs \"KHR_draco_mesh_compression\""},
        {"an infinite translation",
         [](json& d) {
             // 1e300 is finite as a double but far above the largest float, about 3.4e38, so it
             // would turn infinite only when narrowed.
             d["nodes"][0]["translation"] = {1e300, 0, 0};
         },
         "nodes/0/translation: a number too large for a float"},
        {"a string for a count", [](json& d) { d["accessors"][0]["count"] = "3"; },
         "accessors/0/count: expected a whole number of at least 0, found a string"},
        {"deep chain", [](json& d) { d = Chain(100); }, "nodes/64: nodes nest more than 64 deep"},
        {"100,000 nodes", [](json& d) { d = Chain(100000); },
         "nodes: 100000 nodes is more than the 8192 a model may have"},
    };
    for (const Case& c : cases) {
        json doc = Triangle();
        c.damage(doc);
        const std::string path = Write("bad.glb", Glb(doc, TriangleBytes()));
        const std::string why = Refusal(path);
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to begin with the path. An empty reason, meaning that the file loaded, fails
        // here and in the next check.
        EXPECT_EQ(why.rfind(path + ": ", 0), 0u) << c.what << ": " << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(Gltf, TheContainerIsChecked) {
    const std::string good = Glb(Triangle(), TriangleBytes());
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string longer = good;
    // Bytes 8 to 11 hold the total length, lowest byte first. The total is a multiple of four, so
    // its low byte is at most 0xfc and writing 0xff raises it past the real size.
    longer[8] = char(0xff);
    std::string chunkPastEnd = good;
    // Bytes 12 to 15 hold the JSON chunk's length. Setting the lowest and highest gives
    // 0x7f....f0, over two billion yet still a multiple of four, while the header's total stays
    // right, so the chunk's own bound has to catch it.
    chunkPastEnd[12] = char(0xf0);
    chunkPastEnd[15] = char(0x7f);
    const Case cases[] = {
        {"version 1", Glb(Triangle(), TriangleBytes(), 1), "GLB version 1; only version 2"},
        {"not a glb", "hello", "not a glTF binary"},
        {"empty", "", "not a glTF binary"},
        {"length past the file", longer, "the header gives"},
        {"JSON chunk past the end", chunkPastEnd, "runs past the end of the file"},
        {"no BIN chunk", Glb(Triangle(), ""),
         "buffers/0: has no uri, and is not the file's BIN chunk"},
        {"cut short", good.substr(0, good.size() - 10), "the header gives"},
    };
    for (const Case& c : cases) {
        const std::string why = Refusal(Write("bad.glb", c.bytes));
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(Gltf, BuffersComeOnlyFromBesideTheModel) {
    json doc = Triangle();
    // With an empty bin the file has no BIN chunk, so the buffer can come only from this uri.
    doc["buffers"][0]["uri"] = "tri.bin";
    Write("tri.bin", TriangleBytes());
    EXPECT_EQ(Refusal(Write("beside.glb", Glb(doc, ""))), "")
        << "a buffer beside the model is read";

    // The same good bytes lie two folders above the models, so a loader that followed a path to
    // them would succeed. It is where the file lies that must get it refused.
    std::ofstream(dir.Path() + "/big.bin", std::ios::binary) << TriangleBytes();
    // The link's name looks like a file beside the model; only resolving it shows that it leads
    // outside.
    std::filesystem::create_symlink(dir.Path() + "/big.bin", models + "/link.bin");
    for (const std::string& uri : std::vector<std::string>{
             "../../big.bin", "../../../big.bin", dir.Path() + "/big.bin", "link.bin",
             "data:application/octet-stream;base64,AAAA", "%2e%2e/big.bin"}) {
        doc["buffers"][0]["uri"] = uri;
        const std::string why = Refusal(Write("outside.glb", Glb(doc, "")));
        EXPECT_NE(why.find("buffers/0/uri"), std::string::npos) << uri << ": " << why;
    }
}

TEST_F(Gltf, OnlyRegularFilesAreRead) {
    const std::string fifo = models + "/fifo.glb";
    // Opening a pipe that has no writer normally blocks, so a loader that opened it before
    // checking its kind could hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(Refusal(fifo).find("not a regular file"), std::string::npos);
    // Reading /dev/zero never reaches an end. The link has a plain .glb name, so the kind of its
    // target is what has to be checked.
    std::filesystem::create_symlink("/dev/zero", models + "/zero.glb");
    EXPECT_NE(Refusal(models + "/zero.glb").find("not a regular file"), std::string::npos);
    EXPECT_NE(Refusal(models).find("not a regular file"), std::string::npos) << "a folder";
}

// The shipped shapes: a thousand nodes side by side, each showing one shared mesh.
TEST_F(Gltf, ManyNodesShareTheirMeshes) {
    json doc = Triangle();
    doc["nodes"] = json::array();
    // The root list is emptied along with the nodes: the one from Triangle already holds 0, and
    // adding 0 again would be refused as a root listed twice.
    doc["scenes"][0]["nodes"] = json::array();
    for (int i = 0; i < 1000; ++i) {
        doc["nodes"].push_back({{"name", "N" + std::to_string(i)}, {"mesh", 0}});
        doc["scenes"][0]["nodes"].push_back(i);
    }
    auto model = LoadModel(Write("many.glb", Glb(doc, TriangleBytes())));
    ASSERT_EQ(model->nodes.size(), 1000u);
    // Compares the pointers, not the contents: a thousand equal copies of the mesh would fail.
    EXPECT_EQ(model->nodes[0].parts[0].mesh, model->nodes[999].parts[0].mesh);
}

TEST(ModelNames, OnlyPlainGlbNamesNameAModel) {
    for (const char* good : {"runner.glb", "tree_pine.glb"})
        EXPECT_EQ(ModelNameProblem(good), "") << good;
    // The list includes a bare extension with no name before it, and paths that end in a good name
    // but pass through a folder.
    for (const char* bad : {"", ".", "..", ".glb", "../runner.glb", "sub/runner.glb", "/etc/passwd",
                            "runner.gltf", "runner"})
        EXPECT_NE(ModelNameProblem(bad), "") << bad;
}

}  // namespace

namespace {

TEST(ModelNames, TheDataCheckRefusesModelsThatAreNotThere) {
    testing_support::TestWorld t;
    t.AddTemplate(json::parse(R"({"template": "Decor", "root": {"name": "Decor", "children": [
        {"name": "Good", "components": [{"type": "ModelRenderer", "fields": {"model": "rock.glb"}}]},
        {"name": "Dot", "components": [{"type": "ModelRenderer", "fields": {"model": "."}}]},
        {"name": "Missing", "components": [{"type": "ModelRenderer", "fields": {"model": "nosuch.glb"}}]},
        {"name": "Folder", "components": [{"type": "ModelRenderer", "fields": {"model": "../models"}}]}]}})"));
    AuthoredPlaces places;
    DataCheck check(t.assets, places, t.diag, t.assets.FindTemplate("Decor"));
    Object& root = t.world.Instantiate(t.assets.FindTemplate("Decor")->Prototype());
    DataRules::Run(root, check);
    const std::string report = t.diag.Format();
    // Four children but three errors: rock.glb has to be found in the models folder, so this count
    // depends on that file being there.
    EXPECT_EQ(t.diag.ErrorCount(), 3) << report;
    EXPECT_NE(report.find("ModelRenderer.model '.' is not the file name of a .glb in models/"),
              std::string::npos)
        << report;
    // This name is well formed, so it gets past the name check and fails on the missing file, with
    // a different message from the other two.
    EXPECT_NE(report.find("ModelRenderer.model 'nosuch.glb' is not a file in models/"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("ModelRenderer.model '../models' is not the file name"),
              std::string::npos)
        << report;
}

}  // namespace
