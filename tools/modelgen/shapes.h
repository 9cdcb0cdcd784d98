#pragma once
// Low-poly shape builders. Each adds one closed (or stated open) shape to a mesh, placed by `at`
// (its local frame: y up, +z forward), in one colour.

#include "tools/modelgen/mesh.h"

#include <functional>
#include <vector>

namespace modelgen {

enum class Shading { Smooth, Faceted };

// Rows of points around an axis: `point(row, column)`; columns wrap around when `wrap` is set.
// A row whose points all coincide becomes one vertex (a pole). The outside is the side that
// d(column) x d(row) points to.
void Grid(Mesh& mesh, const mat4& at, int rows, int columns, bool wrap,
          const std::function<vec3(int row, int column)>& point, vec4 colour);

// Profile of a surface of revolution around y: radius and height, walked from the bottom of the
// axis outwards and up. A crease point ends one smooth run and starts the next (a hard edge).
struct ProfilePoint {
    float radius;
    float y;
    bool crease = false;
};
void Lathe(Mesh& mesh, const mat4& at, const std::vector<ProfilePoint>& profile, int segments,
           vec4 colour, Shading shading = Shading::Smooth);

// exponent 1 is an ellipsoid; smaller values square it off towards a rounded box.
void SuperEllipsoid(Mesh& mesh, const mat4& at, vec3 radii, float exponent, int segments, int rings,
                    vec4 colour, Shading shading = Shading::Smooth);
void Ellipsoid(Mesh& mesh, const mat4& at, vec3 radii, int segments, int rings, vec4 colour,
               Shading shading = Shading::Smooth);

// A capsule along y from y=0 to y=length (length >= 2 radius), its ends half spheres.
void Capsule(Mesh& mesh, const mat4& at, float radius, float length, int segments, vec4 colour);

// A capped frustum along y from y=0 (radius r0) to y=height (radius r1).
void Frustum(Mesh& mesh, const mat4& at, float r0, float r1, float height, int segments,
             vec4 colour, Shading shading = Shading::Smooth);

// The surface of a ball of `radius` between heights y0 and y1 from its centre, `depth` thick
// inwards, open on the inside: bands and straps laid on a round head.
void BallBand(Mesh& mesh, const mat4& at, float radius, float y0, float y1, float depth,
              int segments, vec4 colour);

// An axis-aligned box centred on the origin, flat faces.
void Box(Mesh& mesh, const mat4& at, vec3 size, vec4 colour);

// An outline (counter-clockwise seen from +z) swept along z through rings {inset, z} from back to
// front, each ring the outline moved inwards by inset; both ends capped.
struct ExtrusionRing {
    float inset;
    float z;
};
void Extrusion(Mesh& mesh, const mat4& at, const std::vector<vec2>& outline,
               const std::vector<ExtrusionRing>& rings, vec4 colour);

// A round tube through the points of `path`, its ends capped. `up` picks the roll of the rings
// and must not be parallel to the path.
void Tube(Mesh& mesh, const mat4& at, const std::vector<vec3>& path, float radius, int segments,
          vec4 colour, vec3 up = vec3(0.f, 0.f, 1.f));

// A faceted ball from a subdivided icosahedron, each corner pushed in or out by up to `jitter`
// (a fraction of the radius) from a fixed seed: rocks, bushes, clouds.
void Icosphere(Mesh& mesh, const mat4& at, float radius, int subdivisions, float jitter,
               uint32_t seed, vec4 colour, Shading shading = Shading::Faceted);

// The twelve corner directions of an icosahedron, unit length.
std::vector<vec3> IcosahedronCorners();

// Placement helpers.
mat4 At(vec3 position);
mat4 At(vec3 position, vec3 eulerDegrees, vec3 scale = vec3(1.f));
// Rotation taking +y to `direction`, then a move to `position`.
mat4 Along(vec3 position, vec3 direction);

}  // namespace modelgen
