/*
 * Feeds JSON documents to a test's world and turns loading errors into test failures. The loaders
 * share one diagnostics object, which CheckProblems inspects after each load.
 */
#include "tests/support/test_world.h"

#include "engine/data/scene_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

TestWorld::TestWorld(uint32_t seed, std::filesystem::path assetRoot)
    : services(seed, std::move(assetRoot)),
      world(services.View()),
      assets(std::filesystem::path(IMMUNE_SOURCE_DIR) / "assets") {}

TestWorld::~TestWorld() = default;

void TestWorld::CheckProblems(bool expectProblems) {
    // Expecting problems only switches the check off; a test must look into diag itself to require
    // one.
    if (!expectProblems) {
        EXPECT_FALSE(diag.HasErrors()) << diag.Format();
    }
}

void TestWorld::LoadAssets(const nlohmann::json& doc, bool expectProblems) {
    assets.LoadAssetDocument(doc, "test-assets.json", diag);
    CheckProblems(expectProblems);
}

void TestWorld::AddTemplate(const nlohmann::json& doc, bool expectProblems) {
    assets.AddTemplate(doc, "test-template-" + doc.value("template", std::string("?")) + ".json",
                       diag);
    CheckProblems(expectProblems);
}

std::vector<engine::Object*> TestWorld::LoadScene(const nlohmann::json& doc, bool expectProblems) {
    auto roots = engine::LoadSceneDocument(world, assets, doc, "test-scene.json", diag);
    CheckProblems(expectProblems);
    return roots;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "immune-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer with the name it created. If it fails, the
    // path is left empty.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
