/*
 * Checks the geometry BuildRoadMesh sweeps along a Track, and the OBJ text WriteObj makes from it.
 * The profile outline is placed as a ring of vertices at each sampled step, neighbouring rings are
 * joined by two triangles per outline edge, and disabled segments split the road into separate
 * runs. The expected counts and indices follow from that layout, with vertices stored ring by
 * ring. Bad input must throw instead of giving a partial mesh.
 */
#include "game/track/road_mesh.h"
#include "game/track/obj_writer.h"
#include "tests/game/track/track_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace game {
namespace {

using engine::vec3;

// With two outline points, ring r is vertices 2r and 2r + 1, which is how the tests below pick out
// a ring.
const ProfileShape kFlat{"Road", {{-1.f, 0.f}, {1.f, 0.f}}, {0.f, 1.f}};
const ProfileShape kGutter{
    "Gutter", {{-2.f, 0.5f}, {-1.f, 0.f}, {1.f, 0.f}, {2.f, 0.5f}}, {0.f, 0.25f, 0.75f, 1.f}};

// Takes the direction from the index order, so a flipped winding flips the sign. The result is not
// normalized; callers look at its sign alone.
vec3 FaceNormal(const RoadMesh& mesh, std::size_t triangle) {
    vec3 a = mesh.positions[mesh.indices[3 * triangle]];
    vec3 b = mesh.positions[mesh.indices[3 * triangle + 1]];
    vec3 c = mesh.positions[mesh.indices[3 * triangle + 2]];
    return glm::cross(b - a, c - a);
}

TEST(RoadMesh, StraightTrackGivesAFlatStripFacingUp) {
    Track track(vec3(0.f));
    RoadMesh mesh = BuildRoadMesh(track, kFlat, 4);
    // Rings at t = 0, 1/4, 2/4, 3/4 and the closing ring at the last anchor.
    ASSERT_EQ(mesh.positions.size(), 10u);
    ASSERT_EQ(mesh.indices.size(), 4u * 6u);
    EXPECT_EQ(mesh.positions[0], vec3(-1, 0, 0));  // outline x is to the right of +z travel
    EXPECT_EQ(mesh.positions[1], vec3(1, 0, 0));
    EXPECT_EQ(mesh.positions[8], vec3(-1, 0, 2));
    EXPECT_EQ(mesh.positions[9], vec3(1, 0, 2));
    for (const vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n - vec3(0, 1, 0)), 0.f, 1e-6f);
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t)
        EXPECT_GT(FaceNormal(mesh, t).y, 0.f) << t;
    EXPECT_EQ(mesh.uvs[0], engine::vec2(0, 0));
    EXPECT_EQ(mesh.uvs[9], engine::vec2(1, 2));
}

TEST(RoadMesh, WindingAgreesWithNormalsOnACurvedTrack) {
    Track track = testing::GentleTrack(6);
    RoadMesh mesh = BuildRoadMesh(track, kGutter, 8);
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    ASSERT_EQ(mesh.positions.size(), mesh.uvs.size());
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        vec3 averaged = mesh.normals[mesh.indices[3 * t]] + mesh.normals[mesh.indices[3 * t + 1]] +
                        mesh.normals[mesh.indices[3 * t + 2]];
        EXPECT_GT(glm::dot(FaceNormal(mesh, t), averaged), 0.f) << t;
    }
    for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.positions.size());
    // v grows along the road.
    for (std::size_t i = kGutter.Points.size(); i < mesh.uvs.size(); ++i) {
        EXPECT_GE(mesh.uvs[i].y, mesh.uvs[i - kGutter.Points.size()].y);
    }
}

TEST(RoadMesh, DisabledSegmentsLeaveAGap) {
    Track track = testing::WindingTrack(3);
    track.ToggleSegmentStatus(1);
    RoadMesh mesh = BuildRoadMesh(track, kFlat, 4);
    // Two runs of one segment each: 5 rings, 4 quads apiece.
    EXPECT_EQ(mesh.positions.size(), 2u * 5u * 2u);
    EXPECT_EQ(mesh.indices.size(), 2u * 4u * 6u);
    // The first run closes at anchor 1, the second starts at anchor 2.
    EXPECT_EQ((mesh.positions[8] + mesh.positions[9]) * 0.5f, track[3]);
    // kFlat is symmetric about x = 0, so the midpoint of a ring's two vertices lies on the track
    // itself. Vertices 10 and 11 are ring 5, the first of the second run.
    EXPECT_EQ((mesh.positions[10] + mesh.positions[11]) * 0.5f, track[6]);

    // Segment 1 is already off, so this turns off the other two. A track with no road left gives
    // an empty mesh, not an error.
    track.ToggleSegmentStatus(0);
    track.ToggleSegmentStatus(2);
    EXPECT_TRUE(BuildRoadMesh(track, kFlat, 4).positions.empty());
}

TEST(RoadMesh, AControlOnItsAnchorStillGivesAFrame) {
    // The first control equals its anchor, so the curve's derivative at t = 0, 3 * (P1 - P0), is
    // zero. The direction must still come out as +z for the ring to sit at x = -1 and 1.
    Track track = testing::TrackOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 3}});
    RoadMesh mesh = BuildRoadMesh(track, kFlat, 4);
    EXPECT_EQ(mesh.positions[0], vec3(-1, 0, 0));
    EXPECT_EQ(mesh.positions[1], vec3(1, 0, 0));
}

TEST(RoadMesh, RejectsBadInput) {
    Track track(vec3(0.f));
    EXPECT_THROW(BuildRoadMesh(track, kFlat, 0), std::invalid_argument);
    EXPECT_THROW(BuildRoadMesh(track, ProfileShape{"", {{0, 0}}, {0}}, 4), std::invalid_argument);
    EXPECT_THROW(BuildRoadMesh(track, ProfileShape{"", {{0, 0}, {1, 0}}, {0}}, 4),
                 std::invalid_argument);
    // Segments without a flag: whether they are road is not known.
    Track shortFlags({vec3(0.f), vec3(0, 0, 1), vec3(0, 0, 2), vec3(0, 0, 3), vec3(0, 0, 4),
                      vec3(0, 0, 5), vec3(0, 0, 6)},
                     false, {}, 0.f, {true});
    EXPECT_THROW(BuildRoadMesh(shortFlags, kFlat, 4), std::invalid_argument);
}

TEST(RoadMesh, AMeshOverTheVertexLimitIsRefusedBeforeAnythingIsBuilt) {
    // 4096 rings plus the closing one: the limit falls between 244 and 245 outline points.
    Track track(vec3(0.f));
    auto profileOf = [](int points) {
        ProfileShape p{"Road", {}, {}};
        for (int i = 0; i < points; ++i) {
            p.Points.push_back({static_cast<float>(i), 0.f});
            p.UV.push_back(static_cast<float>(i) / static_cast<float>(points));
        }
        return p;
    };
    // 4097 * 244 = 999668 fits under the limit of 1000000, while 4097 * 245 = 1003765 does not.
    EXPECT_EQ(BuildRoadMesh(track, profileOf(244), 4096).positions.size(), 4097u * 244u);
    try {
        BuildRoadMesh(track, profileOf(245), 4096);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "the road mesh would have 4097 rings of 245 profile points, over the limit "
                     "of 1000000 vertices: use a lower resolution or a profile with fewer points");
    }
}

TEST(ObjWriter, WritesVerticesAndOneBasedFaces) {
    RoadMesh mesh = BuildRoadMesh(Track(vec3(0.f)), kFlat, 1);
    std::ostringstream out;
    WriteObj(out, mesh, "Level01", "Road");
    const std::string text = out.str();
    EXPECT_NE(text.find("o Level01\nusemtl Road\n"), std::string::npos);
    EXPECT_NE(text.find("v -1 0 0\nv 1 0 0\nv -1 0 2\nv 1 0 2\n"), std::string::npos);
    EXPECT_NE(text.find("vt 1 2\n"), std::string::npos);
    EXPECT_NE(text.find("vn 0 1 0\n"), std::string::npos);
    // Mesh triangles 0 2 3 and 0 3 1 become 1 3 4 and 1 4 2, since OBJ counts from one. Position,
    // uv and normal share one index.
    EXPECT_NE(text.find("f 1/1/1 3/3/3 4/4/4\nf 1/1/1 4/4/4 2/2/2\n"), std::string::npos);

    std::ostringstream bare;
    WriteObj(bare, mesh, "Level01", "");
    EXPECT_EQ(bare.str().find("usemtl"), std::string::npos);
}

}  // namespace
}  // namespace game
