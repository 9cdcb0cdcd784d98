// Material properties driven from scene data: the shader-parameter animator over a group of
// renderers, and the float and int setters; every change goes to each renderer's own copy.

#include "engine/backend/game_systems.h"
#include "engine/core/errors.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/vars/signal.h"
#include "game/presentation/material_float_property_setter.h"
#include "game/presentation/material_int_property_setter.h"
#include "game/presentation/shader_animator.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// Changes material properties through components and compares what each renderer draws with
// against the shared material asset, which must keep its values. One fixture puts an animator over
// two child renderers with a bystander outside; the other puts a float and an int setter on an
// object with a renderer and on one without. Animated values move only as the world steps, at 1/60
// s each, while the immediate setters show their result without a step. Both fixtures build on the
// same base, which adds the game systems before it loads assets.
struct Materials : testing_support::TestWorld {
    Materials() {
        AddGameSystems(world);
        LoadAssets(json::parse(R"({"assets": [
          {"type": "Material", "name": "glowMaterial", "fields": {"shader": "Standard/Lit"}},
          {"type": "Signal", "name": "done"}]})"));
    }
    // Reads the material the renderer draws with, so a change made for one renderer shows here and
    // not in Shared. The path must name an object that has a renderer, as neither pointer is
    // checked.
    float Float(const std::string& path, const char* property) {
        return world.Find(path)->GetComponent<MeshRenderer>()->DrawMaterial().GetFloat(property);
    }
    float Shared(const char* property) {
        return Asset<Material>("glowMaterial").GetFloat(property);
    }
};

// A blob with two shaded parts below it, and a bystander sharing their material.
struct Blob : Materials {
    explicit Blob(const char* meshes = nullptr) {
        json animator = {{"type", "ShaderAnimator"},
                         {"fields",
                          {{"shaderParams",
                            {{{"param", "_Glow"}, {"finalValue", 2}},
                             {{"param", "_Dissolve"}, {"finalValue", -1}}}}}}};
        // Takes a JSON array of object paths. Left out, the animator drives the renderers it finds
        // on its own.
        if (meshes) animator["fields"]["meshes"] = json::parse(meshes);
        const json part = {{"type", "MeshRenderer"}, {"fields", {{"material", "glowMaterial"}}}};
        LoadScene({{"scene", "blob"},
                   {"objects",
                    {{{"name", "Blob"},
                      {"components", {animator}},
                      {"children",
                       {{{"name", "Core"}, {"components", {part}}},
                        {{"name", "Shell"}, {"components", {part}}}}}},
                     {{"name", "Bystander"}, {"components", {part}}}}}});
        // Gives the animator one frame with nothing running, after which it is disabled.
        Step();
    }
    game::ShaderAnimator& Animator() {
        return *world.Find("Blob")->GetComponent<game::ShaderAnimator>();
    }
};

}  // namespace

TEST(ShaderAnimator, SleepsUntilAskedThenDrivesEveryPartsOwnMaterialToTheFinalValue) {
    Blob t;
    EXPECT_FALSE(t.Animator().enabled()) << "nothing runs: it switches itself off";
    t.Animator().StartTransition("_Glow");
    EXPECT_TRUE(t.Animator().enabled());
    t.Step(60);
    for (const char* part : {"Blob/Core", "Blob/Shell"})
        EXPECT_NEAR(t.Float(part, "_Glow"), 1.f, 1e-3f);
    // The value climbs by 1/60 a step and completes only once it has passed 2, which takes 121
    // steps in all. It is then set to the final value itself, so the comparison can be exact.
    t.Step(61);
    for (const char* part : {"Blob/Core", "Blob/Shell"}) EXPECT_EQ(t.Float(part, "_Glow"), 2.f);
    EXPECT_EQ(t.Animator().RunningCount(), 0);
    // The running count is 0 as soon as the entry completes; the animator is seen to be off one
    // step later.
    t.Step();
    EXPECT_FALSE(t.Animator().enabled());
    // Shared in the data, changed apart.
    EXPECT_EQ(t.Shared("_Glow"), 0.f);
    EXPECT_EQ(t.Float("Bystander", "_Glow"), 0.f);
}

TEST(ShaderAnimator, ANegativeFinalValueIsPassedInMagnitudeFirst) {
    Blob t;
    t.Animator().StartTransition("_Dissolve");
    // Completion compares magnitudes: the value climbs to +1 in 60 steps and jumps to -1 in the
    // 61st.
    t.Step(60);
    EXPECT_NEAR(t.Float("Blob/Core", "_Dissolve"), 1.f, 1e-3f);
    t.Step();
    EXPECT_EQ(t.Float("Blob/Core", "_Dissolve"), -1.f);
}

TEST(ShaderAnimator, StartingTheSameEntryTwiceRunsItTwiceAsFast) {
    Blob t;
    t.Animator().StartTransition("_Glow");
    t.Animator().StartTransition("_Glow");
    // Both starts advance the same value in each step, so 30 steps give 2 × 30/60 = 1 instead of
    // 0.5.
    t.Step(30);
    EXPECT_NEAR(t.Float("Blob/Core", "_Glow"), 1.f, 1e-3f);
}

TEST(ShaderAnimator, AnUnknownNameOrACaseMismatchDoesNothing) {
    Blob t;
    // Names must match exactly, with case and leading underscore; one that doesn't is ignored
    // without an exception.
    for (const char* name : {"_glow", "Glow", ""}) t.Animator().StartTransition(name);
    EXPECT_EQ(t.Animator().RunningCount(), 0);
    t.Step(10);
    EXPECT_EQ(t.Float("Blob/Core", "_Glow"), 0.f);
}

TEST(ShaderAnimator, AuthoredRenderersAreTheOnlyOnesDrivenAndMoreCanBeAdded) {
    // Listed paths replace the animator's own search, so Shell is left out although it is a child.
    Blob t(R"(["Blob/Core"])");
    t.Animator().StartTransition("_Glow");
    t.Step(30);
    EXPECT_NEAR(t.Float("Blob/Core", "_Glow"), 0.5f, 1e-3f);
    EXPECT_EQ(t.Float("Blob/Shell", "_Glow"), 0.f);
    // Joins in the middle of a transition. It reads 1 after 30 more steps, not 0.5, because the
    // value belongs to the parameter and each renderer is handed the current one.
    t.Animator().AddRenderer(*t.world.Find("Bystander")->GetComponent<MeshRenderer>());
    t.Step(30);
    EXPECT_NEAR(t.Float("Bystander", "_Glow"), 1.f, 1e-3f);
}

TEST(ShaderAnimator, TransitionsAreStartedByNameFromABinding) {
    Materials t;
    t.LoadScene(json::parse(R"({"scene": "blob", "objects": [{"name": "Blob", "components": [
        {"type": "MeshRenderer"}, {"type": "ShaderAnimator", "fields": {"shaderParams": [
          {"param": "_Glow", "duration": 1, "initialValue": 0, "finalValue": 0.5}]}}]}],
      "bindings": [{"signal": "done", "target": "Blob:ShaderAnimator", "handler": "StartTransition",
                    "arg": "_Glow"}]})"));
    t.Step();
    t.Asset<Signal>("done").Raise();
    // A climb to 0.5 takes about 31 steps; 40 leave a margin, and the final value holds after
    // that.
    t.Step(40);
    EXPECT_EQ(t.Float("Blob", "_Glow"), 0.5f);
}

namespace {

// Lamp has a renderer that both setters refer to by name; Loose has no renderer and its setters
// name none, for the cases with an empty reference. The listener captures this fixture, so the
// fixture must stay where it is while the signal can be raised.
struct Setters : Materials {
    Setters() {
        LoadScene(json::parse(R"({"scene": "setters", "objects": [
          {"name": "Lamp", "components": [{"type": "MeshRenderer", "fields": {"material": "glowMaterial"}},
            {"type": "MaterialFloatPropertySetter", "fields": {"propertyName": "_Glow", "duration": 0.5,
              "ease": "Linear", "renderer": "Lamp", "onComplete": "done"}},
            {"type": "MaterialIntPropertySetter", "fields": {"propertyName": "_Mode", "renderer": "Lamp"}}]},
          {"name": "Loose", "components": [{"type": "MaterialFloatPropertySetter", "fields": {
            "propertyName": "_Glow"}}, {"type": "MaterialIntPropertySetter", "fields": {"propertyName": "_Mode"}}]}]})"));
        Asset<Signal>("done").AddListener([this] { ++completions; });
    }
    game::MaterialFloatPropertySetter& FloatSetter(const char* path) {
        return *world.Find(path)->GetComponent<game::MaterialFloatPropertySetter>();
    }
    game::MaterialIntPropertySetter& IntSetter(const char* path) {
        return *world.Find(path)->GetComponent<game::MaterialIntPropertySetter>();
    }
    int completions = 0;
};

}  // namespace

TEST(MaterialPropertySetters, SetTheRenderersOwnCopyAtOnce) {
    Setters t;
    t.FloatSetter("Lamp").SetFloat(0.75f);
    t.IntSetter("Lamp").SetInt(3);
    // Both values are read from one material, so the float and int setters write to the same copy.
    const Material& own = t.world.Find("Lamp")->GetComponent<MeshRenderer>()->DrawMaterial();
    EXPECT_EQ(own.GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(own.GetInt("_Mode"), 3);
    EXPECT_EQ(t.Shared("_Glow"), 0.f);
    EXPECT_EQ(t.Asset<Material>("glowMaterial").GetInt("_Mode"), 0);
}

TEST(MaterialPropertySetters, WithoutARendererTheImmediateSettersDoNothing) {
    Setters t;
    t.FloatSetter("Loose").SetFloat(1.f);
    t.IntSetter("Loose").SetInt(1);
    // The missing renderer is passed over in silence: neither an exception nor a log line.
    EXPECT_TRUE(t.log.Lines().empty());
}

TEST(MaterialPropertySetters, TheTweenRunsFromTheCurrentValueAndSignalsItsEnd) {
    Setters t;
    t.FloatSetter("Lamp").SetFloat(1.f);
    t.FloatSetter("Lamp").SetFloatTween(3.f);
    // The linear tween from 1 to 3 lasts 0.5 s, or 30 steps, so 15 steps reach 2. Had it started
    // from 0 it would read 1.5 here.
    t.Step(15);
    EXPECT_NEAR(t.Float("Lamp", "_Glow"), 2.f, 1e-3f);
    EXPECT_EQ(t.completions, 0);
    t.Step(15);
    EXPECT_EQ(t.Float("Lamp", "_Glow"), 3.f);
    EXPECT_EQ(t.completions, 1);
    // Further steps show that the signal is raised once and not in each frame after the end.
    t.Step(5);
    EXPECT_EQ(t.completions, 1);
}

TEST(MaterialPropertySetters, TheTweenNeedsARenderer) {
    Setters t;
    // Unlike the immediate setters, the tween throws from the call itself, before any step.
    EXPECT_THROW(t.FloatSetter("Loose").SetFloatTween(1.f), MissingReferenceError);
}
