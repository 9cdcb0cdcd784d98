/*
 * Turns a track and an outline into road triangles. BuildRoadMesh checks its input and counts the
 * rings before building; then CollectRuns samples position and velocity per ring, RingForward
 * turns them into a heading, and the outline with its normals is placed in that frame. Heading and
 * travelled distance carry over from ring to ring, also across gaps. RingCount has to follow the
 * same rules as CollectRuns, because the vertex limit is checked against its result.
 */
#include "game/track/road_mesh.h"

#include "game/track/bezier.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace game {

using engine::vec2;
using engine::vec3;

namespace {

struct RingSample {
    vec3 position;
    vec3 velocity;
};

// One normal per outline point: the mean of the left-hand normals of its two edges.
std::vector<vec2> OutlineNormals(const ProfileShape& profile) {
    auto edgeNormal = [&](int from) {
        // A quarter turn to the left gives the edge's normal: (1, 0) becomes (0, 1).
        vec2 e = engine::Normalize(profile.Points[from + 1] - profile.Points[from]);
        return vec2(-e.y, e.x);
    };
    std::vector<vec2> normals;
    int last = profile.Count() - 1;
    for (int i = 0; i <= last; ++i) {
        vec2 sum(0.f);
        // The first and last points have a single edge and take its normal alone.
        if (i > 0) sum += edgeNormal(i - 1);
        if (i < last) sum += edgeNormal(i);
        normals.push_back(engine::Normalize(sum));
    }
    return normals;
}

// Runs of rings along consecutive enabled segments, each closed by a ring at its last anchor.
// Sampled at the table's local parameters, evaluated in the segment itself for precision.
std::vector<std::vector<RingSample>> CollectRuns(const Track& track, int resolution) {
    std::vector<std::vector<RingSample>> runs;
    std::vector<RingSample> run;
    std::array<vec3, 4> p{};
    auto closeRun = [&] {
        if (run.empty()) return;
        // p still holds the last enabled segment, since a disabled one is skipped before p is
        // assigned. Its end at t = 1 is the anchor the sampling loop never reaches.
        run.push_back({p[3], Bezier::EvaluateVelocity(p[0], p[1], p[2], p[3], 1.f)});
        runs.push_back(std::move(run));
        // A moved-from vector has unspecified content, so it is cleared before the next run fills
        // it.
        run.clear();
    };
    for (int s = 0; s < track.SegmentCount(); ++s) {
        if (!track.GetSegmentStatus(s)) {
            closeRun();
            continue;
        }
        p = track.GetPointsInSegment(s);
        for (int j = 0; j < resolution; ++j) {
            float t = Track::SampleParameter(j, resolution);
            run.push_back({Bezier::EvaluateSpace(p[0], p[1], p[2], p[3], t),
                           Bezier::EvaluateVelocity(p[0], p[1], p[2], p[3], t)});
        }
    }
    // A run reaching the end of the track meets no disabled segment that would close it.
    closeRun();
    return runs;
}

// Rings CollectRuns makes: resolution per enabled segment, one more closing each run.
std::size_t RingCount(const Track& track, int resolution) {
    // At resolution 4, the flags on, on, off, on give 8 + 1 + 4 + 1 = 14 rings.
    std::size_t rings = 0;
    bool inRun = false;
    for (int s = 0; s < track.SegmentCount(); ++s) {
        bool enabled = track.GetSegmentStatus(s);
        if (enabled) rings += static_cast<std::size_t>(resolution);
        if (inRun && !enabled) ++rings;
        inRun = enabled;
    }
    return rings + (inRun ? 1 : 0);
}

// Direction of travel at ring k; where the curve stops (a control on its anchor) the chord
// through the neighbouring rings stands in.
vec3 RingForward(const std::vector<RingSample>& run, std::size_t k, vec3 previous) {
    vec3 forward = engine::Normalize(run[k].velocity);
    if (forward != vec3(0.f)) return forward;
    // Clamped at both ends of the run, where the chord reaches to one side only. If the neighbours
    // coincide too, the previous heading is kept.
    vec3 next = run[std::min(k + 1, run.size() - 1)].position;
    vec3 prev = run[k == 0 ? 0 : k - 1].position;
    forward = engine::Normalize(next - prev);
    return forward != vec3(0.f) ? forward : previous;
}

}  // namespace

RoadMesh BuildRoadMesh(const Track& track, const ProfileShape& profile, int resolution) {
    if (resolution < 1) throw std::invalid_argument("road mesh resolution must be at least 1");
    if (profile.Count() < 2) throw std::invalid_argument("road profile needs at least 2 points");
    if (profile.UV.size() != profile.Points.size()) {
        throw std::invalid_argument("road profile needs one UV entry per point");
    }
    if (track.SegmentStatus().size() < static_cast<std::size_t>(track.SegmentCount())) {
        throw std::invalid_argument("the track has " +
                                    std::to_string(track.SegmentStatus().size()) +
                                    " segment flags for " + std::to_string(track.SegmentCount()) +
                                    " segments: whether the others are road is not known");
    }
    const std::size_t rings = RingCount(track, resolution);
    const auto outline = static_cast<std::size_t>(profile.Count());
    // Dividing the limit avoids an overflow in rings * outline; with 2 profile points up to 500000
    // rings pass.
    if (rings > kMaxRoadVertices / outline) {
        throw std::invalid_argument(
            "the road mesh would have " + std::to_string(rings) + " rings of " +
            std::to_string(outline) + " profile points, over the limit of " +
            std::to_string(kMaxRoadVertices) +
            " vertices: use a lower resolution or a profile with fewer points");
    }
    const std::vector<vec2> outlineNormals = OutlineNormals(profile);
    const auto ringSize = static_cast<std::uint32_t>(profile.Count());

    RoadMesh mesh;
    float travelled = 0.f;
    vec3 lastCentre(0.f);
    bool haveCentre = false;
    // Serves as the previous heading until a ring has a direction of its own.
    vec3 forward = engine::kForward;
    for (const auto& run : CollectRuns(track, resolution)) {
        // Indices of a run start after the vertices already written, so no triangle bridges the
        // gap between runs.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (std::size_t k = 0; k < run.size(); ++k) {
            // The jump from one run to the next counts as a straight line, so v does not restart
            // after a gap.
            if (haveCentre) travelled += glm::length(run[k].position - lastCentre);
            lastCentre = run[k].position;
            haveCentre = true;
            forward = RingForward(run, k, forward);
            engine::quat frame = engine::LookRotation(forward, engine::kUp);
            for (int i = 0; i < profile.Count(); ++i) {
                mesh.positions.push_back(run[k].position + frame * profile[i]);
                mesh.normals.push_back(frame * vec3(outlineNormals[i], 0.f));
                mesh.uvs.emplace_back(profile.UV[i], travelled);
            }
        }
        for (std::uint32_t k = 0; k + 1 < run.size(); ++k) {
            for (std::uint32_t i = 0; i + 1 < ringSize; ++i) {
                // a and b lie on ring k, d and c opposite them on ring k + 1. With 2 outline
                // points and base 0, the first quad is a = 0, b = 1, d = 2, c = 3, split into 0,
                // 2, 3 and 0, 3, 1.
                std::uint32_t a = base + k * ringSize + i;
                std::uint32_t b = a + 1;
                std::uint32_t d = a + ringSize;
                std::uint32_t c = d + 1;
                mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
            }
        }
    }
    return mesh;
}

}  // namespace game
