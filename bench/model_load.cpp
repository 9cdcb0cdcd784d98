// Loading a model and dressing a rig with it, by node count: both should grow with the nodes,
// not with their square (a rig search per node once made 4,000 nodes take seconds).

#include "engine/core/world.h"
#include "engine/render/model.h"
#include "engine/render/model_renderer.h"
#include "engine/services/service_set.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Appends the lowest byte first whatever the host's byte order, as the GLB container wants: 36
// goes out as 24 00 00 00 in hex.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

// Nodes in a tree four wide, each showing one shared triangle.
std::string ModelWith(int nodes) {
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Nine floats of four bytes give the 36 bytes that both byteLength entries below state;
    // already a multiple of four, so this chunk needs no padding.
    std::string bin(reinterpret_cast<const char*>(positions), sizeof positions);
    nlohmann::json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scenes", {{{"nodes", {0}}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteLength", 36}}}},
        {"buffers", {{{"byteLength", 36}}}},
        {"nodes", nlohmann::json::array()},
    };
    for (int i = 0; i < nodes; ++i) {
        nlohmann::json node = {
            {"name", "N" + std::to_string(i)}, {"mesh", 0}, {"children", nlohmann::json::array()}};
        // Node 0 gets children 1 to 4 and node 1 gets 5 to 8, so every node but the root has
        // exactly one parent. The second bound cuts the last family short: with 500 nodes, node
        // 124 gets only 497 to 499.
        for (int c = 4 * i + 1; c <= 4 * i + 4 && c < nodes; ++c) node["children"].push_back(c);
        doc["nodes"].push_back(node);
    }
    // GLB chunks end on four-byte boundaries, so the text is padded with spaces, which JSON
    // ignores, before its length is written below.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::string out = "glTF";
    PutU32(out, 2);
    // The whole file's length: a 12-byte header, then two chunks, each with 8 bytes of length and
    // type before its data.
    PutU32(out, uint32_t(12 + 8 + text.size() + 8 + bin.size()));
    PutU32(out, uint32_t(text.size()));
    PutU32(out, 0x4E4F534A);
    out += text;
    PutU32(out, uint32_t(bin.size()));
    PutU32(out, 0x004E4942);
    return out + bin;
}

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "immune-bench-models";
        std::filesystem::create_directories(f / "models");
        return f;
    }();
    return folder;
}

std::string Write(int nodes) {
    const std::string name = "tree_" + std::to_string(nodes) + ".glb";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // name is returned.
    std::ofstream(Folder() / "models" / name, std::ios::binary) << ModelWith(nodes);
    return name;
}

// Models of 500 to 4,000 nodes: the times should grow in a line.
void NodeCounts(benchmark::internal::Benchmark* b) {
    b->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);
}

void BM_LoadModel(benchmark::State& state) {
    // Written before the timed loop, so the timing covers LoadModel and not the building of the
    // file.
    const auto file = Folder() / "models" / Write(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::LoadModel(file));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadModel)->Apply(NodeCounts);

void BM_DressRig(benchmark::State& state) {
    const std::string name = Write(int(state.range(0)));
    engine::ServiceSet services(1, Folder());
    // Looked up once ahead of the loop, so that the first lookup's cost stays out of the timing.
    services.models.Find(name);
    for (auto _ : state) {
        // A fresh world each round gives Awake an undressed rig; creating and destroying that
        // world counts in the measured time.
        engine::World world(services.View());
        auto& renderer = world.CreateObject("Rig").AddComponent<engine::ModelRenderer>();
        renderer.model = name;
        renderer.Awake();
        benchmark::DoNotOptimize(renderer.AttachedCount());
    }
    // The node count is what Complexity() fits the times against.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DressRig)->Apply(NodeCounts);

}  // namespace

BENCHMARK_MAIN();
