// Scene, template and asset files through the loader, the data check and the scene load. The
// input is cut at NUL bytes into files: the first is the game scene, the others data files.

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/json_outline_scan.h"
#include "engine/data/scene_loader.h"
#include "engine/services/service_set.h"
#include "fuzz/fuzz_support.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kScene = "scenes/game.json";
constexpr size_t kMaxFiles = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

namespace {

// The quick outline scan answers only for texts the library reads, with the library's outline.
void CheckOutlineScan(const std::string& text) {
    const engine::JsonLimits limits;
    auto scanned = engine::ScanJsonOutline(text, limits);
    if (!scanned) return;
    engine::Diagnostics diag;
    auto doc = engine::ParseJsonDocument(text, "f.json", diag, limits);
    if (!doc) fuzz::Fail("the outline scan accepted a text the library refuses: " + diag.Format());
    const engine::JsonOutline library = engine::JsonOutline::Of(*doc);
    bool same =
        scanned->isObject == library.isObject && scanned->members.size() == library.members.size();
    for (const auto& [key, member] : library.members) {
        auto it = scanned->members.find(key);
        same = same && it != scanned->members.end() && it->second.kind == member.kind &&
               (member.kind != nlohmann::json::value_t::string || it->second.text == member.text);
    }
    if (!same) fuzz::Fail("the outline scan and the library disagree on a document's top level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    const auto root = scratch.Path() / "assets";
    const auto files = fuzz::SplitAtNul(data, size, kMaxFiles);
    for (const std::string& file : files) CheckOutlineScan(file);
    for (size_t i = 0; i < files.size(); ++i)
        scratch.Write(i == 0 ? root / kScene : root / ("data/" + std::to_string(i) + ".json"),
                      files[i]);

    engine::AssetDatabase db(root);
    engine::Diagnostics diag;
    db.LoadAll(diag);
    if (!diag.HasErrors()) engine::CheckAllData(db, diag, kScene);
    if (!diag.HasErrors()) {
        engine::ServiceSet services(1);
        engine::World world(services.View());
        engine::LoadScene(world, db, kScene, diag);
    }
    (void)diag.Format();
    return 0;
}
