#include "engine/physics/narrow_phase.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <concepts>
#include <limits>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;
// Incident box corners this close above the reference face still count as touching.
constexpr float kContactSlop = 1e-4f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Spheres and capsules alike: the points within radius of a segment (a == b for a sphere).
struct SweptSphere {
    vec3 a;
    vec3 b;
    float radius;
};

SweptSphere Swept(const SphereShape& s) {
    return {s.center, s.center, s.radius};
}
SweptSphere Swept(const CapsuleShape& c) {
    return {c.a, c.b, c.radius};
}

template <class S>
concept Round = std::same_as<S, SphereShape> || std::same_as<S, CapsuleShape>;

// A box's frame: columns of axes are its local x, y and z in world space.
struct BoxFrame {
    explicit BoxFrame(const BoxShape& box)
        : axes(glm::mat3_cast(box.rotation)), center(box.center), half(box.halfExtents) {}
    vec3 ToLocal(vec3 p) const { return glm::transpose(axes) * (p - center); }
    vec3 Direction(vec3 local) const { return axes * local; }
    vec3 Point(vec3 local) const { return center + axes * local; }
    // Half-width of the box's shadow on a unit axis.
    float Reach(vec3 axis) const {
        return half.x * std::abs(glm::dot(axes[0], axis)) +
               half.y * std::abs(glm::dot(axes[1], axis)) +
               half.z * std::abs(glm::dot(axes[2], axis));
    }
    // The corner farthest along direction.
    vec3 Support(vec3 direction) const {
        vec3 p = center;
        for (int k = 0; k < 3; ++k)
            p += axes[k] * (glm::dot(axes[k], direction) >= 0.f ? half[k] : -half[k]);
        return p;
    }

    glm::mat3 axes;
    vec3 center;
    vec3 half;
};

ContactManifold Single(vec3 normal, float depth, vec3 point) {
    ContactManifold m;
    m.normal = normal;
    m.depth = depth;
    m.AddPoint(point);
    return m;
}

std::optional<ContactManifold> Flipped(std::optional<ContactManifold> m) {
    if (m) m->normal = -m->normal;
    return m;
}

// Closest points of the segments p1-q1 and p2-q2 (either may be a single point).
void ClosestOnSegments(vec3 p1, vec3 q1, vec3 p2, vec3 q2, vec3& c1, vec3& c2) {
    vec3 d1 = q1 - p1;
    vec3 d2 = q2 - p2;
    vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.f;
    float t = 0.f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both points
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments: any s works, start from p1.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

vec3 Perpendicular(vec3 unit) {
    vec3 other = std::abs(unit.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(unit, other));
}

// When the cores meet there is no closest direction: take centre to centre, else across both
// axes, else anything perpendicular to them.
vec3 FallbackNormal(const SweptSphere& s, const SweptSphere& t) {
    vec3 between = Normalize((t.a + t.b) * 0.5f - (s.a + s.b) * 0.5f);
    if (between != vec3(0.f)) return between;
    vec3 across = Normalize(glm::cross(s.b - s.a, t.b - t.a));
    if (across != vec3(0.f)) return across;
    vec3 axis = Normalize(s.b - s.a);
    if (axis == vec3(0.f)) axis = Normalize(t.b - t.a);
    return axis != vec3(0.f) ? Perpendicular(axis) : kUp;
}

std::optional<ContactManifold> SweptVsSwept(const SweptSphere& s, const SweptSphere& t) {
    vec3 cs;
    vec3 ct;
    ClosestOnSegments(s.a, s.b, t.a, t.b, cs, ct);
    vec3 d = ct - cs;
    float dist = glm::length(d);
    float reach = s.radius + t.radius;
    if (dist > reach) return std::nullopt;
    vec3 n = dist > kEpsilon ? d / dist : FallbackNormal(s, t);
    float depth = reach - dist;
    return Single(n, depth, cs + n * (s.radius - depth * 0.5f));
}

struct SegmentBoxNearest {
    vec3 onSegment{0.f};
    vec3 onBox{0.f};
    float distanceSq = kInfinity;
};

// Nearest points of a segment and the box [-half, half]. The squared distance is a quadratic in
// the segment parameter between the points where the segment crosses a face plane, so each piece
// is minimised exactly.
SegmentBoxNearest NearestSegmentToBox(vec3 p0, vec3 p1, vec3 half) {
    vec3 d = p1 - p0;
    std::array<float, 8> cuts{0.f, 1.f};
    size_t count = 2;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.f) continue;
        for (float bound : {-half[k], half[k]}) {
            float t = (bound - p0[k]) / d[k];
            if (t > 0.f && t < 1.f) cuts[count++] = t;
        }
    }
    // At most eight values: an insertion sort.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

    SegmentBoxNearest best;
    for (size_t i = 0; i + 1 < count; ++i) {
        float t0 = cuts[i];
        float t1 = cuts[i + 1];
        float mid = (t0 + t1) * 0.5f;
        float a = 0.f;
        float b = 0.f;
        for (int k = 0; k < 3; ++k) {
            float v = p0[k] + d[k] * mid;
            if (v >= -half[k] && v <= half[k]) continue;
            float offset = p0[k] - (v < -half[k] ? -half[k] : half[k]);
            a += d[k] * d[k];
            b += 2.f * d[k] * offset;
        }
        float t = a > 0.f ? std::clamp(-b / (2.f * a), t0, t1) : t0;
        vec3 p = p0 + d * t;
        vec3 q = glm::clamp(p, -half, half);
        float distanceSq = glm::dot(p - q, p - q);
        if (distanceSq < best.distanceSq) best = {p, q, distanceSq};
    }
    return best;
}

// The shortest move (direction and distance) that takes a segment out of the box [-half, half]:
// the box's face normals and the segment crossed with each box axis are all the candidates.
std::pair<vec3, float> SegmentOutOfBox(vec3 p0, vec3 p1, vec3 half) {
    vec3 d = p1 - p0;
    vec3 bestAxis = kUp;
    float best = kInfinity;
    auto test = [&](vec3 axis) {
        float len = glm::length(axis);
        if (len < kEpsilon) return;
        axis /= len;
        float s0 = glm::dot(p0, axis);
        float s1 = glm::dot(p1, axis);
        float reach = glm::dot(glm::abs(axis), half);
        float up = reach - std::min(s0, s1);
        float down = std::max(s0, s1) + reach;
        if (up < best) best = up, bestAxis = axis;
        if (down < best) best = down, bestAxis = -axis;
    };
    for (int k = 0; k < 3; ++k) test(vec3(k == 0, k == 1, k == 2));
    for (int k = 0; k < 3; ++k) test(glm::cross(d, vec3(k == 0, k == 1, k == 2)));
    return {bestAxis, std::max(best, 0.f)};
}

std::optional<ContactManifold> SweptVsBox(const SweptSphere& s, const BoxShape& box) {
    BoxFrame frame(box);
    vec3 p0 = frame.ToLocal(s.a);
    vec3 p1 = frame.ToLocal(s.b);
    SegmentBoxNearest near = NearestSegmentToBox(p0, p1, frame.half);
    if (near.distanceSq > kEpsilon * kEpsilon) {
        float dist = std::sqrt(near.distanceSq);
        if (dist > s.radius) return std::nullopt;
        vec3 outward = (near.onSegment - near.onBox) / dist;
        float depth = s.radius - dist;
        vec3 point = near.onBox - outward * (depth * 0.5f);
        return Single(-frame.Direction(outward), depth, frame.Point(point));
    }
    // The core reaches into the box.
    auto [outward, distance] = SegmentOutOfBox(p0, p1, frame.half);
    float depth = distance + s.radius;
    vec3 deepest = glm::dot(p0, outward) <= glm::dot(p1, outward) ? p0 : p1;
    vec3 point = deepest + outward * (depth * 0.5f - s.radius);
    return Single(-frame.Direction(outward), depth, frame.Point(point));
}

// Sutherland-Hodgman: keeps the part of polygon with dot(p, axis) <= limit.
void Clip(std::array<vec3, 8>& polygon, size_t& count, vec3 axis, float limit) {
    std::array<vec3, 8> out{};
    size_t n = 0;
    for (size_t i = 0; i < count && n < out.size(); ++i) {
        vec3 a = polygon[i];
        vec3 b = polygon[(i + 1) % count];
        float da = glm::dot(a, axis) - limit;
        float db = glm::dot(b, axis) - limit;
        if (da <= 0.f) out[n++] = a;
        bool crosses = (da < 0.f && db > 0.f) || (da > 0.f && db < 0.f);
        if (crosses && n < out.size()) out[n++] = a + (b - a) * (da / (da - db));
    }
    polygon = out;
    count = n;
}

// Points of the incident box's face that lie inside the reference box's face, each placed midway
// between the two surfaces. normal is the reference face's outward normal toward the incident box.
void FaceContacts(const BoxFrame& ref, int axis, vec3 normal, const BoxFrame& inc,
                  ContactManifold& m) {
    int j = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(glm::dot(inc.axes[k], normal)) > std::abs(glm::dot(inc.axes[j], normal)))
            j = k;
    float side = glm::dot(inc.axes[j], normal) > 0.f ? -1.f : 1.f;
    vec3 faceCenter = inc.center + inc.axes[j] * (side * inc.half[j]);
    vec3 u = inc.axes[(j + 1) % 3] * inc.half[(j + 1) % 3];
    vec3 v = inc.axes[(j + 2) % 3] * inc.half[(j + 2) % 3];
    std::array<vec3, 8> polygon{faceCenter + u + v, faceCenter - u + v, faceCenter - u - v,
                                faceCenter + u - v};
    size_t count = 4;
    for (int k : {(axis + 1) % 3, (axis + 2) % 3}) {
        vec3 sideAxis = ref.axes[k];
        float at = glm::dot(ref.center, sideAxis);
        Clip(polygon, count, sideAxis, at + ref.half[k]);
        Clip(polygon, count, -sideAxis, -at + ref.half[k]);
    }
    vec3 refFace = ref.center + normal * ref.half[axis];
    for (size_t i = 0; i < count; ++i) {
        float separation = glm::dot(polygon[i] - refFace, normal);
        if (separation <= kContactSlop) m.AddPoint(polygon[i] - normal * (separation * 0.5f));
    }
}

void EdgeContact(const BoxFrame& a, int i, const BoxFrame& b, int j, ContactManifold& m) {
    vec3 pa = a.Support(m.normal);
    vec3 pb = b.Support(-m.normal);
    // Back to the middle of each edge, which runs along axis i of a and axis j of b.
    pa -= a.axes[i] * (glm::dot(a.axes[i], m.normal) >= 0.f ? a.half[i] : -a.half[i]);
    pb -= b.axes[j] * (glm::dot(b.axes[j], -m.normal) >= 0.f ? b.half[j] : -b.half[j]);
    vec3 ca;
    vec3 cb;
    ClosestOnSegments(pa - a.axes[i] * a.half[i], pa + a.axes[i] * a.half[i],
                      pb - b.axes[j] * b.half[j], pb + b.axes[j] * b.half[j], ca, cb);
    m.AddPoint((ca + cb) * 0.5f);
}

std::optional<ContactManifold> BoxVsBox(const BoxShape& boxA, const BoxShape& boxB) {
    BoxFrame a(boxA);
    BoxFrame b(boxB);
    vec3 d = b.center - a.center;
    enum class Feature { FaceA, FaceB, Edges };
    struct Best {
        vec3 normal{0.f};
        float overlap = kInfinity;
        Feature feature = Feature::FaceA;
        int i = 0;
        int j = 0;
    } best;
    // Returns false when axis separates the boxes.
    auto test = [&](vec3 axis, Feature feature, int i, int j, float bias) {
        float dist = glm::dot(d, axis);
        float overlap = a.Reach(axis) + b.Reach(axis) - std::abs(dist);
        if (overlap < 0.f) return false;
        if (overlap * bias < best.overlap)
            best = {dist >= 0.f ? axis : -axis, overlap, feature, i, j};
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], Feature::FaceA, i, 0, 1.f)) return std::nullopt;
    for (int j = 0; j < 3; ++j)
        if (!test(b.axes[j], Feature::FaceB, 0, j, 1.f)) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            float len = glm::length(axis);
            if (len < kEpsilon) continue;  // parallel edges: the face axes cover them
            // Edge axes must win clearly, so that resting boxes keep a face contact.
            if (!test(axis / len, Feature::Edges, i, j, 1.05f)) return std::nullopt;
        }

    ContactManifold m;
    m.normal = best.normal;
    m.depth = best.overlap;
    switch (best.feature) {
        case Feature::FaceA:
            FaceContacts(a, best.i, m.normal, b, m);
            break;
        case Feature::FaceB:
            FaceContacts(b, best.j, -m.normal, a, m);
            break;
        case Feature::Edges:
            EdgeContact(a, best.i, b, best.j, m);
            break;
    }
    if (m.pointCount == 0) m.AddPoint((a.Support(m.normal) + b.Support(-m.normal)) * 0.5f);
    return m;
}

template <Round X, Round Y>
std::optional<ContactManifold> CollidePair(const X& x, const Y& y) {
    return SweptVsSwept(Swept(x), Swept(y));
}
template <Round X>
std::optional<ContactManifold> CollidePair(const X& x, const BoxShape& y) {
    return SweptVsBox(Swept(x), y);
}
template <Round Y>
std::optional<ContactManifold> CollidePair(const BoxShape& x, const Y& y) {
    return Flipped(SweptVsBox(Swept(y), x));
}
std::optional<ContactManifold> CollidePair(const BoxShape& x, const BoxShape& y) {
    return BoxVsBox(x, y);
}

}  // namespace

std::optional<ContactManifold> Collide(const WorldShape& a, const WorldShape& b) {
    return std::visit([](const auto& x, const auto& y) { return CollidePair(x, y); }, a, b);
}

}  // namespace engine
