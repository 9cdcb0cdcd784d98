/*
 * Draws a contact sheet in which each cell shows one posed, tinted model from a fixed view. A
 * cell's scene is walked into world-space triangles, with props hung on the joints where the pose
 * has put them. The triangles are then fitted to a square, lit per vertex and rasterised oversized
 * before being shrunk onto the sheet. Models are built on first use and shared by later cells.
 */
#include "tools/modelgen/preview.h"

#include "tools/modelgen/models.h"
#include "tools/modelgen/raster.h"
#include "tools/modelgen/rig_layout.h"
#include "tools/modelgen/scene_walk.h"
#include "tools/spritegen/png_file.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace modelgen {

namespace {

constexpr int kColumns = 6;
constexpr int kCell = 300;
// A cell is drawn at 900 by 900 and each 3 by 3 block is averaged into one sheet pixel, which
// smooths the edges.
constexpr int kSupersample = 3;

struct View {
    float yaw;    // degrees around y; 0 looks at the model's front (+z)
    float pitch;  // degrees above the horizon
};
const View kThreeQuarter{35.f, 15.f};
const View kFront{0.f, 8.f};
const View kSide{90.f, 5.f};
const View kChase{180.f, 28.f};  // the race camera: behind and above

struct Cell {
    std::string file;
    View view = kThreeQuarter;
    uint32_t tint = 0xFFFFFF;  // multiplies the "body" material
    Pose pose;
    std::vector<std::string> props;  // prop slot names, drawn from prop_<slot>.glb
};

// Poses at the peaks of the rig's walk, cheer and lose clips.
Pose Walk() {
    // Opposite signs swing each arm against the leg on its own side. The Hips value replaces the
    // joint's own translation of (0, 1, 0) rather than adding to it, so the body rises by 0.06.
    return {
        {{"LegL", {30, 0, 0}}, {"LegR", {-30, 0, 0}}, {"ArmL", {-21, 0, 0}}, {"ArmR", {21, 0, 0}}},
        {{"Hips", {0, 1.06f, 0}}}};
}
Pose Cheer() {
    // Turning a hanging arm 150 degrees around z points it mostly upwards; the opposite signs
    // mirror the two sides.
    return {{{"ArmL", {0, 0, 150}}, {"ArmR", {0, 0, -150}}}, {}};
}
Pose Lose() {
    return {
        {{"Spine", {20, 0, 0}}, {"Head", {35, 0, 0}}, {"ArmL", {0, 0, 15}}, {"ArmR", {0, 0, -15}}},
        {}};
}

std::vector<Cell> Cells() {
    const std::vector<std::string> allProps = {"Mask", "Cape", "Shield", "Crown"};
    std::vector<Cell> cells = {
        {"runner.glb", kThreeQuarter, 0x3D7BFF, {}, {}},
        {"runner.glb", kSide, 0x3D7BFF, Walk(), {}},
        {"runner.glb", kFront, 0x3D7BFF, Cheer(), {}},
        {"runner.glb", kChase, 0x3D7BFF, {}, allProps},
        {"runner.glb", kThreeQuarter, 0xFF8A3D, {}, allProps},
        {"runner.glb", kThreeQuarter, 0xA65CFF, Lose(), {"Mask", "Shield"}},
        {"runner.glb", kSide, 0x3DDC97, Lose(), {"Mask", "Crown"}},
    };
    // The runner is already covered by the posed cells above. A white tint multiplies by one, so
    // these models keep their own colours.
    for (const ModelEntry& entry : Catalogue())
        if (entry.file != "runner.glb")
            cells.push_back({entry.file, kThreeQuarter, 0xFFFFFF, {}, {}});
    return cells;
}

// Caches models by file name, so the runner's cells share one build. Returned references stay
// valid for the Library's lifetime, because a std::map does not move its elements when it grows.
class Library {
  public:
    const tinygltf::Model& Get(const std::string& file) {
        auto it = models_.find(file);
        if (it != models_.end()) return it->second;
        // The right side of the assignment is evaluated first, so a build or read that throws
        // leaves no empty model in the cache.
        for (const ModelEntry& entry : Catalogue())
            if (entry.file == file) return models_[file] = FromGlb(ToGlb(entry.build()), file);
        throw ModelError(file + ": no such model");
    }
    bool Has(const std::string& file) const {
        return std::any_of(Catalogue().begin(), Catalogue().end(),
                           [&](const ModelEntry& e) { return e.file == file; });
    }

  private:
    std::map<std::string, tinygltf::Model> models_;
};

// The main model has to be walked before the props, since that walk fills in the joint matrices
// the props are placed by.
std::vector<WorldTriangle> Gather(Library& library, const Cell& cell) {
    std::vector<WorldTriangle> triangles;
    vec4 tint = Linear(cell.tint);
    std::map<std::string, mat4> worlds;
    auto add = [&](const WorldTriangle& t) {
        WorldTriangle tinted = t;
        if (t.material == "body")
            for (vec4& c : tinted.colour) c *= tint;
        triangles.push_back(tinted);
    };
    WalkScene(
        library.Get(cell.file), mat4(1.f), cell.pose,
        [&](const WalkedNode& n) { worlds[n.node->name] = n.world; }, add);
    for (const std::string& slot : cell.props) {
        // The slot "Mask" becomes "prop_mask.glb".
        std::string file = "prop_" + slot + ".glb";
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // A slot without a catalogue model is left out of the picture; Get would throw for it.
        if (!library.Has(file)) continue;
        // The slot offset is applied in the joint's posed frame, so a prop tilts and moves with
        // its joint. On an unposed runner the head is at y = 1 + 0.35 + 0.45 = 1.8, which puts the
        // crown's origin at 2.1.
        const PropSlot& s = FindPropSlot(slot);
        WalkScene(library.Get(file), glm::translate(worlds.at(s.joint), s.position), {}, nullptr,
                  add);
    }
    return triangles;
}

void DrawCell(Raster& sheet, const std::vector<WorldTriangle>& triangles, View view, int x, int y) {
    float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
    // Unit vector from the model towards the viewer: yaw 0 gives +z and yaw 180 gives -z. Pitch
    // must stay short of 90 degrees, where the cross product below would vanish and leave no right
    // vector.
    vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    vec3 right = glm::normalize(glm::cross(vec3(0, 1, 0), toEye));
    vec3 up = glm::cross(toEye, right);
    // Fixed in world space, so the light does not turn with the view.
    const vec3 light = glm::normalize(vec3(0.4f, 0.85f, 0.6f));

    // Inverted limits, so the first projected point sets both corners.
    vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const WorldTriangle& t : triangles)
        for (vec3 p : t.position) {
            vec2 s(glm::dot(p, right), glm::dot(p, up));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
    int size = kCell * kSupersample;
    Raster cell(size, size);
    cell.Clear(Linear(0x7EC8F8), Linear(0xFCE6F2));
    // The larger extent fills 86% of the square: a model 2 units high gets 0.86 * 900 / 2 = 387
    // pixels per unit. The small minimum avoids dividing by zero when the extent has no size.
    float scale = 0.86f * float(size) / std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f});
    vec2 centre = (lo + hi) * 0.5f;
    for (const WorldTriangle& t : triangles) {
        std::array<vec3, 3> screen, colours;
        for (size_t k = 0; k < 3; ++k) {
            vec3 p = t.position[k];
            screen[k] =
                vec3((glm::dot(p, right) - centre.x) * scale + float(size) / 2.f,
                     (glm::dot(p, up) - centre.y) * scale + float(size) / 2.f, glm::dot(p, toEye));
            // Half-Lambert wraps light past the edge: the factor is 1.1 facing the light, about
            // 0.54 side-on and 0.35 facing away. Emissive is added unshaded.
            float half = 0.5f * glm::dot(t.normal[k], light) + 0.5f;
            colours[k] = vec3(t.colour[k]) * (0.35f + 0.75f * half * half) + t.emissive;
        }
        cell.Triangle(screen, colours);
    }
    sheet.Blit(cell, kSupersample, x, y);
}

}  // namespace

void WritePreview(const std::filesystem::path& png) {
    Library library;
    std::vector<Cell> cells = Cells();
    // Rounds up, so 13 cells need (13 + 5) / 6 = 3 rows. Unfilled places in the last row keep the
    // white background.
    int rows = (int(cells.size()) + kColumns - 1) / kColumns;
    Raster sheet(kColumns * kCell, rows * kCell);
    sheet.Clear(Linear(0xFFFFFF), Linear(0xFFFFFF));
    for (std::size_t i = 0; i < cells.size(); ++i)
        DrawCell(sheet, Gather(library, cells[i]), cells[i].view, int(i % kColumns) * kCell,
                 int(i / kColumns) * kCell);
    spritegen::WritePng(png, sheet.Width(), sheet.Height(), sheet.Rgba());
}

}  // namespace modelgen
