// The floor under `immune-run --headless --frames 1`, timed from outside as a whole process: a
// plain program that reads the level the game's first frame builds (the saved index 0 of a fresh
// save: level_01.json) with the same JSON library, takes its track, pickups and rivals into arrays,
// builds the track's distance table as the followers do, and exits. No objects, components,
// registry or other files. Run: bench_plain_startup [LEVEL_FILE].

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr int kSamplesPerSegment = 64;

const json* Child(const json& node, const char* name) {
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const json& c : *children)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

glm::vec3 Vec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

glm::vec3 Bezier(const glm::vec3* p, float t) {
    const float u = 1.f - t;
    return u * u * u * p[0] + 3.f * u * u * t * p[1] + 3.f * u * t * t * p[2] + t * t * t * p[3];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file =
        argc > 1 ? argv[1] : std::string(IMMUNE_SOURCE_DIR) + "/assets/levels/level_01.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const json level = json::parse(text);
    const json& root = level.at("root");

    std::vector<glm::vec3> points;
    if (const json* track = Child(root, "Track"))
        for (const json& p : track->at("components").at(0).at("fields").at("Track").at("_points"))
            points.push_back(Vec3(p));
    std::vector<glm::vec3> pickups;
    if (const json* list = Child(root, "Pickups"))
        for (const json& p : list->at("children")) pickups.push_back(Vec3(p.at("position")));
    const json* rivals = Child(root, "Rivals");
    const size_t rivalCount =
        rivals && rivals->contains("children") ? rivals->at("children").size() : 0;

    // Distance along the track at every sample, as the followers' table holds it.
    std::vector<float> distances{0.f};
    for (size_t s = 0; s + 3 < points.size(); s += 3) {
        glm::vec3 last = points[s];
        for (int j = 1; j <= kSamplesPerSegment; ++j) {
            const glm::vec3 at = Bezier(&points[s], float(j) / kSamplesPerSegment);
            distances.push_back(distances.back() + glm::length(at - last));
            last = at;
        }
    }
    std::printf("track %.2f units, %zu pickups, %zu rivals\n", distances.back(), pickups.size(),
                rivalCount);
    return 0;
}
