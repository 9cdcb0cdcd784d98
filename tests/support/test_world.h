#pragma once
// A headless world for tests: services of its own (the defaults of engine::ServiceSet: settings in
// memory, silent audio, logged haptics, no analytics, a seeded random stream, a portrait screen,
// art from the project's assets folder unless told, a model cache of its own), fixed frame step,
// captured log, data from strings.

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/diagnostics.h"
#include "engine/services/service_set.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TestWorld {
  public:
    explicit TestWorld(uint32_t seed = 1,
                       std::filesystem::path assetRoot = std::filesystem::path(IMMUNE_SOURCE_DIR) /
                                                         "assets");
    ~TestWorld();

    engine::ServiceSet services;
    engine::World world;
    engine::AssetDatabase assets;
    engine::Diagnostics diag;
    engine::LogCapture log;

    // Adds assets from {"assets": [...]}; fails the test on problems unless expectProblems.
    void LoadAssets(const nlohmann::json& doc, bool expectProblems = false);
    void AddTemplate(const nlohmann::json& doc, bool expectProblems = false);
    // Builds and activates a scene document; returns its roots.
    std::vector<engine::Object*> LoadScene(const nlohmann::json& doc, bool expectProblems = false);
    void Step(int frames = 1);

    // Gives the world another service before the scene loads; returns it as given.
    template <class T>
    T& Use(std::unique_ptr<T> service) {
        T* given = services.Use(std::move(service));
        world.SetServices(services.View());
        return *given;
    }

    template <class T>
    T& Asset(const std::string& name) {
        T* a = assets.Find<T>(name);
        if (!a) throw std::runtime_error("no asset " + name);
        return *a;
    }

  private:
    void CheckProblems(bool expectProblems);
};

// A fresh empty folder under the system temp folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace testing_support
