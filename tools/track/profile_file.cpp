/*
 * Reads a road profile from JSON and checks it before the mesh export uses it. Faults in the
 * fields are gathered as lines of path, JSON pointer and message and thrown together as one
 * ToolError, so one run reports them all. A profile is returned only when the list of problems is
 * empty.
 */
#include "tools/track/profile_file.h"

#include "game/track/json_float.h"
#include "tools/track/atomic_file.h"
#include "tools/track/json_file.h"
#include "tools/track/tool_error.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

using nlohmann::json;

namespace {
// A road's cross-section; each point is a line of vertices along the whole track.
constexpr std::size_t kMaxProfilePoints = 1000;
}  // namespace

ProfileShape DefaultProfile() {
    ProfileShape profile;
    profile.Material = "Road";
    profile.Points = {{-2.f, 0.f}, {2.f, 0.f}};
    profile.UV = {0.f, 1.f};
    return profile;
}

ProfileShape ReadProfileFile(const std::string& path) {
    json j = ParseJsonText(path, ReadTextFile(path));
    std::vector<std::string> problems;
    auto problem = [&](const std::string& pointer, const std::string& message) {
        problems.push_back(fmt::format("{}: {}: {}", path, pointer, message));
    };
    ProfileShape profile;
    // A wrong top-level type is thrown at once, as the field checks below need an object.
    if (!j.is_object()) {
        throw ToolError(
            fmt::format("{}: a profile must be a JSON object, found {}", path, j.type_name()));
    }
    if (j.contains("Material")) {
        if (j["Material"].is_string()) {
            profile.Material = j["Material"].get<std::string>();
        } else {
            problem("/Material", "expected the material's name as a string");
        }
    }
    // The conditional yields a temporary json, kept alive by the const reference. A missing key
    // becomes null and so fails the array test below.
    const json& points = j.contains("Points") ? j["Points"] : json();
    if (!points.is_array() || points.size() < 2 || points.size() > kMaxProfilePoints) {
        problem("/Points",
                fmt::format("expected an array of 2 to {} points [x, y]", kMaxProfilePoints));
    } else {
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::string at = fmt::format("/Points/{}", i);
            if (!points[i].is_array() || points[i].size() != 2) {
                problem(at, "expected a point [x, y]");
                // The list then falls short of the input, but the recorded problem keeps it from
                // being returned.
                continue;
            }
            engine::vec2 p(0.f);
            std::string why;
            for (int k = 0; k < 2; ++k) {
                if (!ReadJsonFloat(points[i][k], p[k], why))
                    problem(fmt::format("{}/{}", at, k), why);
            }
            profile.Points.push_back(p);
        }
    }
    const json& uv = j.contains("UV") ? j["UV"] : json();
    if (!uv.is_array()) {
        problem("/UV", "expected an array of texture coordinates, one per point");
    } else {
        for (std::size_t i = 0; i < uv.size(); ++i) {
            float u = 0.f;
            std::string why;
            if (!ReadJsonFloat(uv[i], u, why)) problem(fmt::format("/UV/{}", i), why);
            profile.UV.push_back(u);
        }
        // Compared with the input array, not profile.Points: a malformed point among three still
        // counts, so three UV entries raise no second message.
        if (points.is_array() && uv.size() != points.size()) {
            problem("/UV", fmt::format("{} entries for {} points", uv.size(), points.size()));
        }
    }
    if (!problems.empty()) {
        std::string message;
        for (const auto& line : problems) message += (message.empty() ? "" : "\n") + line;
        throw ToolError(message);
    }
    return profile;
}

}  // namespace game
