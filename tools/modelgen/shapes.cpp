/*
 * Turns shape descriptions into vertices and triangles appended to the caller's Mesh, with local
 * points put through the `at` matrix first. Grid does the stitching for round and swept surfaces:
 * Lathe, SuperEllipsoid, Extrusion and Tube hand it a function from row and column to a point,
 * while Capsule, Frustum and BallBand merely build a profile for Lathe. Box, Icosphere and the
 * caps of Extrusion add their triangles directly. Winding decides which side is outside, so the
 * signs and row orders in the point functions matter. Nothing is kept between calls; the mesh is
 * the one thing they share.
 */
#include "tools/modelgen/shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace modelgen {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// The w of 1 makes the matrix's translation apply, as it must for a position rather than a
// direction.
vec3 Place(const mat4& at, vec3 p) {
    return vec3(at * vec4(p, 1.f));
}

// Signed power keeps the octant of a superellipsoid point.
float SignedPow(float v, float e) {
    // pow of a negative base with a fractional exponent is NaN, so the power is taken of the
    // magnitude and the sign put back: -0.25 with exponent 0.5 gives -0.5.
    return std::copysign(std::pow(std::abs(v), e), v);
}

// Positive when b lies counter-clockwise from a, zero when they are parallel; the size is twice
// the area of the triangle they span.
float Cross2(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, which makes Triangulate
// refuse an ear that another corner touches.
bool InTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    return Cross2(b - a, p - a) >= 0.f && Cross2(c - b, p - b) >= 0.f &&
           Cross2(a - c, p - c) >= 0.f;
}

// Ear clipping of a simple counter-clockwise polygon; triangles as index triples.
std::vector<int> Triangulate(const std::vector<vec2>& polygon) {
    // Holds the indices of the corners not yet cut off, in outline order. The polygon needs at
    // least three points, since the last step reads three entries unconditionally. A polygon of n
    // corners gives n - 2 triangles.
    std::vector<int> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = int(i);
    std::vector<int> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        // The search restarts at the first remaining corner after each cut. For a square 0, 1, 2,
        // 3 the first ear is (3, 0, 1), which leaves 1, 2, 3 as the final triangle.
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                c = left[(i + 1) % left.size()];
            vec2 pa = polygon[size_t(a)], pb = polygon[size_t(b)], pc = polygon[size_t(c)];
            // Zero is refused along with negative values: a corner on a straight line would give a
            // triangle without area.
            if (Cross2(pb - pa, pc - pb) <= 0.f) continue;  // reflex corner
            bool empty = true;
            for (int other : left) {
                if (other == a || other == b || other == c) continue;
                if (InTriangle(polygon[size_t(other)], pa, pb, pc)) {
                    empty = false;
                    break;
                }
            }
            // Another remaining corner inside means the cut from a to c could cross the outline,
            // so this corner has to wait until others are gone.
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        // A pass without an ear would repeat unchanged forever, so a clockwise or self-crossing
        // outline ends here with an exception.
        if (!clipped) throw std::logic_error("outline is not a simple counter-clockwise polygon");
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

// The outline moved inwards by `inset` along its corner normals.
std::vector<vec2> Inset(const std::vector<vec2>& outline, float inset) {
    std::vector<vec2> result(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        vec2 prev = outline[(i + outline.size() - 1) % outline.size()], here = outline[i],
             next = outline[(i + 1) % outline.size()];
        // Neighbouring points must differ, or normalising a zero-length edge gives NaN.
        vec2 e0 = glm::normalize(here - prev), e1 = glm::normalize(next - here);
        // For a counter-clockwise outline (y, -x) of an edge direction points outwards; an edge
        // along +x gives (0, -1). The sum of both edge normals is scaled to unit length, so
        // `inset` is the distance the corner travels, not the edges: a square's corner inset by
        // 0.1 moves about 0.071 in x and in y. The number and order of points stay the same, which
        // Extrusion relies on to join its rings.
        vec2 outward = glm::normalize(vec2(e0.y, -e0.x) + vec2(e1.y, -e1.x));
        result[i] = here - outward * inset;
    }
    return result;
}

// Mixes the bits with unsigned arithmetic, whose wraparound is well defined, so a given input has
// the same result on any machine. Each step is reversible, hence different inputs keep different
// outputs.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

// Computes the vertices of all rows first, then joins neighbouring rows with two triangles per
// cell. Vertices are shared between cells, so a caller that wants a hard edge must make a separate
// Grid call on either side of it.
void Grid(Mesh& mesh, const mat4& at, int rows, int columns, bool wrap,
          const std::function<vec3(int, int)>& point, vec4 colour) {
    std::vector<std::vector<uint32_t>> ids(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        vec3 first = point(r, 0);
        bool pole = true;
        // Compares with the first point in local space, before `at` is applied, so a small
        // placement scale cannot turn a ring into a pole. The loop stops at the first point that
        // differs.
        for (int c = 1; c < columns && pole; ++c) pole = glm::length(point(r, c) - first) < 1e-6f;
        if (pole) {
            // The single vertex id is repeated for the whole row, so the stitching below can index
            // a pole like an ordinary ring.
            ids[size_t(r)].assign(size_t(columns), mesh.AddVertex(Place(at, first), colour));
            continue;
        }
        for (int c = 0; c < columns; ++c)
            ids[size_t(r)].push_back(mesh.AddVertex(Place(at, point(r, c)), colour));
    }
    // With wrap the last column joins back to column 0 through the modulo below: 8 columns make 8
    // spans, against 7 without wrap.
    int spans = wrap ? columns : columns - 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < spans; ++c) {
            int n = (c + 1) % columns;
            uint32_t a = ids[size_t(r)][size_t(c)], b = ids[size_t(r)][size_t(n)],
                     d = ids[size_t(r + 1)][size_t(c)], e = ids[size_t(r + 1)][size_t(n)];
            // At a pole two corners of the cell share an id, and the triangle that would collapse
            // is dropped. With a pole in row r, a equals b and just (a, e, d) remains; with one in
            // row r + 1, d equals e and just (a, b, e) remains.
            if (a != b && b != e) mesh.AddTriangle(a, b, e);
            if (a != d && d != e) mesh.AddTriangle(a, e, d);
        }
    }
}

// Splits the profile at its creases and makes one Grid per run. The crease point belongs to the
// run before it and the run after it, so its ring is added twice and the two sides share no
// vertices there.
void Lathe(Mesh& mesh, const mat4& at, const std::vector<ProfilePoint>& profile, int segments,
           vec4 colour, Shading shading) {
    // Remembers where this shape's indices begin, so that Facet is told where to start and
    // geometry already in the mesh lies before that mark.
    std::size_t first = mesh.indices.size();
    std::size_t start = 0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        // The last point closes a run whether or not it is a crease. A crease flag on the first
        // point has no effect, as the loop starts at 1.
        if (!profile[i].crease && i + 1 < profile.size()) continue;
        std::vector<ProfilePoint> run(profile.begin() + std::ptrdiff_t(start),
                                      profile.begin() + std::ptrdiff_t(i) + 1);
        Grid(
            mesh, at, int(run.size()), segments, true,
            [&](int r, int c) {
                float angle = kTau * float(c) / float(segments);
                const ProfilePoint& p = run[size_t(r)];
                // The minus on z turns the columns so that, with the profile going up, d(column) x
                // d(row) points away from the axis. At angle 0 that is (0, 0, -1) x (0, 1, 0) =
                // (1, 0, 0).
                return vec3(p.radius * std::cos(angle), p.y, -p.radius * std::sin(angle));
            },
            colour);
        start = i;
    }
    if (shading == Shading::Faceted) Facet(mesh, first);
}

void SuperEllipsoid(Mesh& mesh, const mat4& at, vec3 radii, float exponent, int segments, int rings,
                    vec4 colour, Shading shading) {
    std::size_t first = mesh.indices.size();
    Grid(
        mesh, at, rings + 1, segments, true,
        [&](int r, int c) {
            // Latitude runs from -90 degrees at row 0 to +90 degrees at row `rings`, so rows go
            // upwards as Grid's outside rule needs here.
            float lat = std::numbers::pi_v<float> * (float(r) / float(rings) - 0.5f);
            float lon = kTau * float(c) / float(segments);
            float ring = SignedPow(std::cos(lat), exponent);
            // In float the cosine at a pole is about 4e-8 rather than 0, and an exponent of 0.2
            // would raise that to about 0.03. Grid would then see a small ring instead of a pole,
            // leaving a hole, so the radius is forced to zero.
            if (r == 0 || r == rings) ring = 0.f;
            return vec3(radii.x * ring * SignedPow(std::cos(lon), exponent),
                        radii.y * SignedPow(std::sin(lat), exponent),
                        -radii.z * ring * SignedPow(std::sin(lon), exponent));
        },
        colour);
    if (shading == Shading::Faceted) Facet(mesh, first);
}

void Ellipsoid(Mesh& mesh, const mat4& at, vec3 radii, int segments, int rings, vec4 colour,
               Shading shading) {
    SuperEllipsoid(mesh, at, radii, 1.f, segments, rings, colour, shading);
}

void Capsule(Mesh& mesh, const mat4& at, float radius, float length, int segments, vec4 colour) {
    // Steps of 30 degrees per cap: 0, 30, 60 and 90.
    constexpr int kCapRings = 3;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= kCapRings; ++i) {
        float a = std::numbers::pi_v<float> * 0.5f * float(i) / float(kCapRings);
        profile.push_back({radius * std::sin(a), radius - radius * std::cos(a)});
    }
    // Runs backwards from the equator to the tip so the profile keeps climbing. With radius 1 and
    // length 3 the lower cap ends at (1, 1) and this one starts at (1, 2); the step between those
    // two points is the straight wall. No point is a crease, so caps and wall shade as one smooth
    // surface.
    for (int i = kCapRings; i >= 0; --i) {
        float a = std::numbers::pi_v<float> * 0.5f * float(i) / float(kCapRings);
        profile.push_back({radius * std::sin(a), length - radius + radius * std::cos(a)});
    }
    Lathe(mesh, at, profile, segments, colour);
}

void Frustum(Mesh& mesh, const mat4& at, float r0, float r1, float height, int segments,
             vec4 colour, Shading shading) {
    // The two creases split this into bottom disc, wall and top disc, with hard rims. A zero r0 or
    // r1 makes a cone: the disc on that side lies between two poles and yields no triangles.
    Lathe(mesh, at, {{0.f, 0.f}, {r0, 0.f, true}, {r1, height, true}, {0.f, height}}, segments,
          colour, shading);
}

void BallBand(Mesh& mesh, const mat4& at, float radius, float y0, float y1, float depth,
              int segments, vec4 colour) {
    constexpr int kSteps = 3;
    // The clamp keeps the root real when y lies at or just past the top or bottom of the ball.
    auto ringRadius = [&](float y) { return std::sqrt(std::max(radius * radius - y * y, 0.f)); };
    std::vector<ProfilePoint> profile = {{ringRadius(y0) - depth, y0}};
    for (int i = 0; i <= kSteps; ++i) {
        float y = y0 + (y1 - y0) * float(i) / float(kSteps);
        // The creases at both ends separate the curved outer face from the flat lips leading
        // inwards to radius minus `depth`. y0 must be the lower height, or the faces turn inside
        // out.
        profile.push_back({ringRadius(y), y, i == 0 || i == kSteps});
    }
    profile.push_back({ringRadius(y1) - depth, y1});
    Lathe(mesh, at, profile, segments, colour);
}

void Box(Mesh& mesh, const mat4& at, vec3 size, vec4 colour) {
    vec3 h = size * 0.5f;
    // Each face: its outward axis and two in-plane axes with u x v = outward.
    const vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : axes) {
        uint32_t ids[4];
        const vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            vec3 p = face[0] + face[1] * corners[i].x + face[2] * corners[i].y;
            // Four vertices per face, 24 in total, so no two faces share a corner and the edges
            // stay hard. The corners are at plus or minus 1 and scaled by the half size.
            ids[i] = mesh.AddVertex(Place(at, p * h), colour);
        }
        mesh.AddTriangle(ids[0], ids[1], ids[2]);
        mesh.AddTriangle(ids[0], ids[2], ids[3]);
    }
}

void Extrusion(Mesh& mesh, const mat4& at, const std::vector<vec2>& outline,
               const std::vector<ExtrusionRing>& rings, vec4 colour) {
    std::vector<std::vector<vec2>> shapes;
    // Insets are measured from the original outline for each ring and do not add up from ring to
    // ring.
    for (const ExtrusionRing& ring : rings) shapes.push_back(Inset(outline, ring.inset));
    int columns = int(outline.size());
    Grid(
        mesh, at, int(rings.size()), columns, true,
        [&](int r, int c) { return vec3(shapes[size_t(r)][size_t(c)], rings[size_t(r)].z); },
        colour);
    // Gives the cap its own vertices, apart from those of the side wall, which keeps the rim hard.
    // Triangulate returns counter-clockwise triples that face +z, so the back cap swaps two
    // corners to face -z.
    auto cap = [&](const std::vector<vec2>& shape, float z, bool front) {
        std::vector<uint32_t> ids;
        for (vec2 p : shape) ids.push_back(mesh.AddVertex(Place(at, vec3(p, z)), colour));
        std::vector<int> tris = Triangulate(shape);
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            uint32_t b = ids[size_t(tris[i + 1])], c = ids[size_t(tris[i + 2])];
            if (!front) std::swap(b, c);
            mesh.AddTriangle(ids[size_t(tris[i])], b, c);
        }
    };
    cap(shapes.front(), rings.front().z, false);
    cap(shapes.back(), rings.back().z, true);
}

void Tube(Mesh& mesh, const mat4& at, const std::vector<vec3>& path, float radius, int segments,
          vec4 colour, vec3 up) {
    // Uses the direction from the previous to the next point, so a ring at a bend stands midway
    // between both segments; the ends use their one neighbour. The path needs at least two points,
    // and the two points compared must differ.
    auto tangent = [&](std::size_t i) {
        vec3 a = path[i == 0 ? 0 : i - 1], b = path[std::min(i + 1, path.size() - 1)];
        return glm::normalize(b - a);
    };
    auto ring = [&](std::size_t i, int c) {
        vec3 t = tangent(i);
        // A path direction parallel to `up` makes this cross product zero and the normalised
        // result NaN.
        vec3 side = glm::normalize(glm::cross(t, up));
        vec3 across = glm::cross(side, t);
        float angle = kTau * float(c) / float(segments);
        // `across` is the part of `up` at right angles to the path. Subtracting it makes the
        // columns turn the way Grid needs to put the outside away from the path.
        return path[i] + radius * (std::cos(angle) * side - std::sin(angle) * across);
    };
    // Rows: the start cap's centre, the rings, the end cap's centre; caps get their own vertices.
    std::size_t last = path.size() - 1;
    Grid(
        mesh, at, 2, segments, true, [&](int r, int c) { return r == 0 ? path[0] : ring(0, c); },
        colour);
    Grid(
        mesh, at, int(path.size()), segments, true,
        [&](int r, int c) { return ring(size_t(r), c); }, colour);
    // Here the ring comes first and the centre last, the reverse of the start cap, so that this
    // disc faces forwards along the path and the other one backwards.
    Grid(
        mesh, at, 2, segments, true,
        [&](int r, int c) { return r == 0 ? ring(last, c) : path[last]; }, colour);
}

std::vector<vec3> IcosahedronCorners() {
    // The golden ratio. The order of the corners below is fixed by the face table in Icosphere,
    // which refers to them by index.
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<vec3> corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                 {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                 {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (vec3& c : corners) c = glm::normalize(c);
    return corners;
}

void Icosphere(Mesh& mesh, const mat4& at, float radius, int subdivisions, float jitter,
               uint32_t seed, vec4 colour, Shading shading) {
    std::vector<vec3> points = IcosahedronCorners();
    std::vector<int> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                              4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                              6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int level = 0; level < subdivisions; ++level) {
        // Maps an edge to the point made for it at this level. Both faces at an edge find the same
        // midpoint, so the surface stays joined: 12 points become 42, then 162.
        std::map<std::pair<int, int>, int> middles;
        auto middle = [&](int a, int b) {
            // Sorting the pair matters because the two faces may name the edge in opposite
            // directions.
            auto key = std::minmax(a, b);
            auto it = middles.find(key);
            if (it != middles.end()) return it->second;
            // Normalising pushes the midpoint out from the flat edge onto the unit sphere.
            points.push_back(glm::normalize(points[size_t(a)] + points[size_t(b)]));
            return middles[key] = int(points.size() - 1);
        };
        std::vector<int> next;
        for (std::size_t i = 0; i < faces.size(); i += 3) {
            int a = faces[i], b = faces[i + 1], c = faces[i + 2];
            int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            // Three corner triangles and the middle one replace the face, in the same winding: 20
            // faces become 80, then 320.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces = std::move(next);
    }
    std::vector<uint32_t> ids;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Gives -1 to 1 in steps of 0.001. A remainder of 1500 gives 0.5, which with a jitter of
        // 0.2 scales the radius by 1.1. The noise belongs to the point, not to a face, so
        // neighbouring faces move together and no cracks open.
        float noise = float(Hash(uint32_t(i) * 2654435761U ^ seed) % 2001U) / 1000.f - 1.f;
        ids.push_back(
            mesh.AddVertex(Place(at, points[i] * radius * (1.f + jitter * noise)), colour));
    }
    std::size_t first = mesh.indices.size();
    for (std::size_t i = 0; i < faces.size(); i += 3) {
        vec3 a = points[size_t(faces[i])], b = points[size_t(faces[i + 1])],
             c = points[size_t(faces[i + 2])];
        uint32_t ib = ids[size_t(faces[i + 1])], ic = ids[size_t(faces[i + 2])];
        // The face table does not have to be wound consistently: a normal pointing towards the
        // centre is turned around here. The test uses the unit points, so jitter has no influence
        // on it.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.f) std::swap(ib, ic);
        mesh.AddTriangle(ids[size_t(faces[i])], ib, ic);
    }
    if (shading == Shading::Faceted) Facet(mesh, first);
}

mat4 At(vec3 position) {
    return glm::translate(mat4(1.f), position);
}

mat4 At(vec3 position, vec3 eulerDegrees, vec3 scale) {
    // The engine's order: z first, then x, then y.
    vec3 r = glm::radians(eulerDegrees);
    glm::quat q = glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
                  glm::angleAxis(r.z, vec3(0, 0, 1));
    // Read from the right: scale along the shape's own axes, then rotate, then move, so the scale
    // does not stretch the offset.
    return glm::translate(mat4(1.f), position) * glm::mat4_cast(q) * glm::scale(mat4(1.f), scale);
}

mat4 Along(vec3 position, vec3 direction) {
    vec3 d = glm::normalize(direction);
    // Its length is the sine of the angle between +y and d, and d.y is the cosine, which is why
    // atan2 of the two gives the angle. For direction (1, 0, 0) the axis is (0, 0, -1) and the
    // angle 90 degrees. The direction must not be zero.
    vec3 axis = glm::cross(vec3(0, 1, 0), d);
    float s = glm::length(axis);
    // When d is parallel to y the axis vanishes and cannot be divided by its length. Straight up
    // then needs no turn, and straight down a half turn about x.
    glm::quat q = s > 1e-6f
                      ? glm::angleAxis(std::atan2(s, d.y), axis / s)
                      : glm::angleAxis(d.y > 0.f ? 0.f : std::numbers::pi_v<float>, vec3(1, 0, 0));
    return glm::translate(mat4(1.f), position) * glm::mat4_cast(q);
}

}  // namespace modelgen
