#pragma once
// A headless world for tests: fixed frame step, memory settings, captured log, data from strings.

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/diagnostics.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class TestWorld {
  public:
    TestWorld();
    ~TestWorld();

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
