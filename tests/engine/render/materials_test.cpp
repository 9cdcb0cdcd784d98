/*
 * Checks how materials, renderers and meshes get their values and report bad data. A material
 * reads a property from its own values first and then from its shader's defaults. A renderer draws
 * with its own copy if it has one, else with the shared material, else with the default one;
 * asking for material() is what makes the copy. The data tests load JSON into a new TestWorld and
 * read the problems back from its diagnostics or its log.
 */
#include "engine/render/material.h"

#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(Material, UnsetPropertiesReadTheShadersDefaultsAndUnknownShadersAreRefused) {
    Material fade("Hidden/FadeCameraShader");
    EXPECT_FLOAT_EQ(fade.GetFloat("_opacity"), 1.f);
    EXPECT_EQ(fade.GetColor("_Color"), vec4(0.f, 0.f, 0.f, 1.f));
    // A property that is neither set nor declared by the shader reads as zero instead of throwing;
    // only an unknown shader name throws.
    EXPECT_FLOAT_EQ(fade.GetFloat("_NotDeclared"), 0.f);
    EXPECT_EQ(fade.GetTexture("_MainTex"), nullptr);
    fade.SetFloat("_opacity", 0.25f);
    fade.SetInt("_Steps", 3);
    EXPECT_FLOAT_EQ(fade.GetFloat("_opacity"), 0.25f);
    EXPECT_EQ(fade.GetInt("_Steps"), 3);
    EXPECT_NE(Shader::Find("Hidden/FadeCameraTextureShader"), nullptr);
    EXPECT_NE(Shader::Find("UI/FadeCover")->FindProperty("_Progress"), nullptr);
    EXPECT_THROW(Material("No/Such"), std::invalid_argument);
}

TEST(Material, EveryChangeMovesTheVersionOn) {
    Material m;
    const uint64_t v0 = m.Version();
    m.SetColor(vec4(1.f, 0.f, 0.f, 1.f));
    m.SetFloat("_X", 1.f);
    // Setting a null texture counts as a change too, so three calls move the version by exactly
    // three.
    m.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(m.Version(), v0 + 3);
}

// Two renderers share one authored material: the shared one changes both, an own copy only one.
TEST(Renderer, OwnMaterialIsACopyMadeOnFirstUseAndTheSharedOneStaysShared) {
    TestWorld t;
    t.LoadAssets({{"assets",
                   {{{"type", "Material"},
                     {"name", "paint"},
                     {"fields", {{"colors", {{"_Color", {0.2, 0.4, 0.6, 1}}}}}}}}}});
    Material& paint = t.Asset<Material>("paint");
    auto& a = t.world.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = t.world.CreateObject("B").AddComponent<MeshRenderer>();
    a.sharedMaterial = &paint;
    b.sharedMaterial = &paint;

    // This call makes the copy, so it must come after sharedMaterial is set for the copy to start
    // from paint.
    Material& own = a.material();
    EXPECT_NE(&own, &paint);
    EXPECT_EQ(&a.material(), &own) << "later calls return the same copy";
    EXPECT_EQ(own.color(), vec4(0.2f, 0.4f, 0.6f, 1.f)) << "the copy starts from the shared values";
    own.SetColor(vec4(1.f));
    EXPECT_EQ(paint.color(), vec4(0.2f, 0.4f, 0.6f, 1.f));
    // DrawMaterial on b returns paint itself, since material() was never called on b.
    EXPECT_EQ(&b.DrawMaterial(), &paint);

    paint.SetFloat("_Wave", 2.f);
    EXPECT_FLOAT_EQ(b.DrawMaterial().GetFloat("_Wave"), 2.f);
    // The copy was made before _Wave was set on paint, so it has no such value and reads the zero
    // of an unset property.
    EXPECT_FLOAT_EQ(a.DrawMaterial().GetFloat("_Wave"), 0.f) << "the copy no longer follows";
}

TEST(Renderer, WithoutAnyMaterialDrawsAndCopiesTheDefaultLitOne) {
    TestWorld t;
    auto& r = t.world.CreateObject("A").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.DrawMaterial().shader().name, "Standard/Lit");
    // Were this the default material itself and not a copy, turning it green would recolour other
    // renderers that have no material.
    r.material().SetColor(vec4(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(Renderer::DefaultMaterial().color(), vec4(1.f));
}

TEST(MaterialData, ProblemsNameTheFileAndPlace) {
    struct Case {
        nlohmann::json fields;
        std::string message;
    };
    // In the colors case the braces hold a string and a number, not pairs, so they make the array
    // ["_Color", 1] where an object is needed.
    const std::vector<Case> cases = {
        {{{"shader", "Standard/Glossy"}}, "no shader named 'Standard/Glossy'"},
        {{{"floats", {{"_X", "high"}}}}, "/floats/_X"},
        {{{"colors", {"_Color", 1}}}, "expected an object of property names"},
        {{{"textures", {{"_MaskTex", 3}}}}, "expected the path of an image file"},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps one case's messages out of the next one's report.
        TestWorld t;
        t.LoadAssets({{"assets", {{{"type", "Material"}, {"name", "m"}, {"fields", c.fields}}}}},
                     true);
        EXPECT_NE(t.diag.Format().find(c.message), std::string::npos) << c.fields << "\n"
                                                                      << t.diag.Format();
    }
}

TEST(MeshFilter, NamesBuiltInShapesAndReportsAnUnknownOne) {
    TestWorld t;
    auto objects = t.LoadScene(
        {{"scene", "s"},
         {"objects",
          {{{"name", "Ball"},
            {"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Sphere"}}}}}}},
           {{"name", "Odd"},
            {"components", {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Teapot"}}}}}}}}}});
    ASSERT_EQ(objects.size(), 2u);
    const Mesh* ball = objects[0]->GetComponent<MeshFilter>()->GetMesh();
    ASSERT_NE(ball, nullptr);
    EXPECT_NO_THROW(ball->Validate());
    EXPECT_GT(ball->TriangleCount(), 100);
    // An unknown shape does not stop the scene from loading: the object and its MeshFilter exist,
    // and only the mesh is null.
    EXPECT_EQ(objects[1]->GetComponent<MeshFilter>()->GetMesh(), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Teapot")) << "the failure names the shape";
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Odd"));
}

TEST(Mesh, ValidateNamesWhatDisagrees) {
    Mesh m;
    m.name = "bad";
    m.positions = {vec3(0.f), vec3(1.f), vec3(2.f)};
    // Three positions allow indices 0 to 2, so 3 is one past the end.
    m.indices = {0, 1, 3};
    EXPECT_THROW(m.Validate(), std::invalid_argument);
    // Two indices do not make a whole triangle.
    m.indices = {0, 1};
    EXPECT_THROW(m.Validate(), std::invalid_argument);
    // The indices are made valid again, so that only the one normal for three positions is left to
    // refuse.
    m.indices = {0, 1, 2};
    m.normals = {kUp};
    EXPECT_THROW(m.Validate(), std::invalid_argument);
}

}  // namespace
