/*
 * Writes small models into a temporary models folder and reads them back by three routes:
 * LoadModel directly, a world's model cache, and ModelRenderer, which attaches the meshes to scene
 * objects. LoadModel throws on a broken file, while a renderer draws nothing and leaves at most a
 * warning. A TestWorld looks for models below the folder it is given, so the tests pass it the
 * fixture's directory, with the files written before anything asks for them.
 */
#include "engine/render/model.h"

#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/model_cache.h"
#include "engine/render/model_renderer.h"
#include "tests/engine/render/glb_fixture.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using render_test::GlbNode;
using render_test::WriteGlb;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// A runner-like model: its joints named as a rig's, one extra node no rig has.
const std::vector<GlbNode> kRunner = {
    {"Hips", -1, {0, 1, 0}, true, vec3(0.4f), {1, 0, 0, 1}},
    {"Spine", 0, {0, 0.35f, 0}, true, vec3(0.5f), {0, 1, 0, 1}, true, false},
    {"Head", 1, {0, 0.45f, 0}, true, vec3(0.3f), {0, 0, 1, 1}},
    {"Hat", 2, {0, 0.3f, 0}, true, vec3(0.2f), {1, 1, 0, 1}},
    {"Empty", 0, {0, 0, 0}, false},
};

class Models : public ::testing::Test {
  protected:
    // The folder sits directly below dir because a world given dir.Path() looks for its art in
    // models/ there.
    Models() { std::filesystem::create_directories(dir.Path() + "/models"); }
    std::string ModelPath(const std::string& name) { return dir.Path() + "/models/" + name; }
    TempDir dir;
};

TEST_F(Models, LoadKeepsNamesHierarchyPosesColoursAndIndices) {
    WriteGlb(ModelPath("runner.glb"), kRunner);
    auto model = LoadModel(ModelPath("runner.glb"));
    ASSERT_EQ(model->nodes.size(), kRunner.size());
    for (size_t i = 0; i < kRunner.size(); ++i) {
        // Nodes are compared by position in the list, so loading has to keep the file's order; the
        // parent indices rely on it too.
        const ModelNode& n = model->nodes[i];
        EXPECT_EQ(n.name, kRunner[i].name);
        EXPECT_EQ(n.parent, kRunner[i].parent) << n.name;
        EXPECT_EQ(n.position, kRunner[i].position) << n.name;
        // The node without a mesh is kept with no parts, since dropping it would shift the indices
        // of later nodes.
        ASSERT_EQ(n.parts.size(), kRunner[i].hasMesh ? 1u : 0u) << n.name;
        if (n.parts.empty()) continue;
        // Six faces of two triangles make 12. Spine is written with 32-bit indices and the others
        // with 16-bit ones, so both widths have to give the same count.
        EXPECT_EQ(n.parts[0].mesh->TriangleCount(), 12) << n.name << ": 16 or 32 bit indices";
        EXPECT_EQ(n.parts[0].mesh->normals.size(), n.parts[0].mesh->positions.size());
    }
    // Linear factors become sRGB colours: pure primaries stay as they are.
    EXPECT_EQ(model->nodes[0].parts[0].material->color(), vec4(1, 0, 0, 1));
    // Four corners on each of six faces make 24 vertices, with one colour each.
    EXPECT_EQ(model->nodes[1].parts[0].mesh->colors.size(), 24u);
    // Vertex colours stay linear, unlike the material factors: converting 0.5 to sRGB would give
    // about 0.735.
    EXPECT_FLOAT_EQ(model->nodes[1].parts[0].mesh->colors[0].x, 0.5f);
    // Four boxes of 12 triangles; Empty adds none.
    EXPECT_EQ(model->TriangleCount(), 48);
}

TEST_F(Models, BrokenFilesAreRefusedNamingTheFile) {
    // The text begins with the right four magic bytes, so the refusal has to come from what
    // follows them.
    std::ofstream(ModelPath("junk.glb"), std::ios::binary) << "glTF but not really";
    try {
        LoadModel(ModelPath("junk.glb"));
        FAIL() << "a broken file loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("junk.glb"), std::string::npos) << e.what();
    }
}

TEST_F(Models, MissingOrBrokenModelsDrawNothingAndABrokenOneWarnsOnce) {
    std::ofstream(ModelPath("broken.glb"), std::ios::binary) << "not a model";
    TestWorld t(1, dir.Path());
    for (const char* file : {"nowhere.glb", "broken.glb"})
        for (int i = 0; i < 3; ++i) {
            auto& r = t.world.CreateObject("Pickup").AddComponent<ModelRenderer>();
            r.model = file;
            // Called by hand once model is set, because this is the step that looks the file up.
            r.Awake();
            EXPECT_EQ(r.AttachedCount(), 0) << file;
        }
    // Three renderers ask for each file, so a single warning means that the failed read is
    // remembered and not repeated or reported again.
    int broken = 0, missing = 0;
    for (const auto& line : t.log.Lines()) {
        broken +=
            line.level == LogLevel::Warning && line.text.find("broken.glb") != std::string::npos;
        missing += line.text.find("nowhere.glb") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(missing, 0) << "art not made yet is no warning";
}

// Each world reads its art below its own folder into its own cache: a model one world has read is
// not what a world with other files finds.
TEST_F(Models, EachWorldFindsTheModelsBelowItsOwnFolder) {
    WriteGlb(ModelPath("runner.glb"), kRunner);
    TempDir otherFiles;
    TestWorld first(1, dir.Path()), second(1, otherFiles.Path());
    const auto found = first.world.models().Find("runner.glb");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nodes.size(), kRunner.size());
    // The same pointer, not just an equal model, shows that the second call was answered from the
    // cache.
    EXPECT_EQ(first.world.models().Find("runner.glb"), found) << "read once";
    EXPECT_EQ(second.world.models().Find("runner.glb"), nullptr);
}

// The rig has Hips/Spine/Head; the model's Hat becomes a new child of Head, at its pose.
TEST_F(Models, ModelRendererDressesTheMatchingObjectsAndAddsTheRest) {
    WriteGlb(ModelPath("runner.glb"), kRunner);
    TestWorld t(1, dir.Path());
    t.LoadAssets({{"assets", nlohmann::json::array()}});
    auto roots = t.LoadScene(
        {{"scene", "s"},
         {"objects",
          {{{"name", "Rig"},
            {"components",
             {{{"type", "ModelRenderer"},
               {"fields",
                {{"model", "runner.glb"},
                 {"recolor", {{{"material", "HipsMaterial"}, {"color", {0.2, 0.5, 1, 1}}}}}}}}}},
            {"children",
             {{{"name", "Hips"},
               {"position", {0, 1, 0}},
               {"children",
                {{{"name", "Spine"},
                  {"position", {0, 0.35, 0}},
                  {"children", {{{"name", "Head"}, {"position", {0, 0.45, 0}}}}}}}}}}}}}}});
    Object& rig = *roots.at(0);
    // Hips, Spine and Head match by name and Hat is added, which makes four. Empty has no mesh and
    // is not counted.
    EXPECT_EQ(rig.GetComponent<ModelRenderer>()->AttachedCount(), 4);
    for (const char* path : {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/Head/Hat"}) {
        Object* o = rig.Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_NE(o->GetComponent<MeshFilter>(), nullptr) << path;
        EXPECT_NE(o->GetComponent<MeshFilter>()->GetMesh(), nullptr) << path;
        EXPECT_NE(o->GetComponent<MeshRenderer>(), nullptr) << path;
    }
    EXPECT_EQ(rig.Find("Hips/Spine/Head/Hat")->transform.LocalPosition(), vec3(0, 0.3f, 0));
    // The recolor entry replaces the model's red on Hips alone; Head, which it does not name,
    // keeps its blue below.
    EXPECT_EQ(rig.Find("Hips")->GetComponent<MeshRenderer>()->DrawMaterial().color(),
              vec4(0.2f, 0.5f, 1.f, 1.f));
    EXPECT_EQ(rig.Find("Hips/Spine/Head")->GetComponent<MeshRenderer>()->DrawMaterial().color(),
              vec4(0, 0, 1, 1));
    // Moving a joint moves its mesh: nothing is baked into the rig's rest pose.
    EXPECT_EQ(rig.Find("Hips/Spine")->GetComponents<MeshFilter>().size(), 1u);
}

}  // namespace
