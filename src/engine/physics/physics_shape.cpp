/*
 * Builds sphere, box and capsule shapes and answers geometric questions about them: enclosing
 * bounds, closest point, ray entry and overlap. Overlap with a sphere goes through ClosestPoint,
 * while the other pairs have tests of their own, picked in Overlaps. Rays, points and capsules are
 * turned into a box's own frame, where its faces line up with the axes. Overlap tests compare
 * squared distances to save roots, and the ray code relies on unit directions, so that t is a
 * distance.
 */
#include "engine/physics/physics_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Torvane::Engine {

namespace {

constexpr float kEpsilon = 1e-6f;

float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment shrunk to a point has no direction to project on, and dividing by len2 would blow
    // up.
    if (len2 < kEpsilon * kEpsilon) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) return r.sqrMagnitude();
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments denom is near zero and many s serve equally well, so s = 0 is
            // taken and t is worked out from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // t was the best match for s on the endless line. Once t is clamped to an end, the old
            // s no longer fits and is solved again for that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

float PointBoxDistanceSq(Vector3 p, Vector3 half) {
    float d = 0.0f;
    // Adds up how far the point sticks out on each axis, so a point inside gives 0. With half (1,
    // 1, 1), the point (3, 0, -2) gives 4 + 0 + 1 = 5.
    for (int i = 0; i < 3; ++i) {
        float v = Get(p, i), h = Get(half, i);
        if (v < -h) d += (v + h) * (v + h);
        else if (v > h) d += (v - h) * (v - h);
    }
    return d;
}

// Squared distance from a segment to a box centred at the origin (box frame). The squared
// distance to a convex set is convex along the segment, so a golden-section search finds
// its minimum.
float SegmentBoxDistanceSq(Vector3 p, Vector3 q, Vector3 half) {
    auto f = [&](float t) { return PointBoxDistanceSq(p + (q - p) * t, half); };
    constexpr float kGolden = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps 0.618 of the interval and reuses one of the two samples, so it costs one
    // new evaluation. After 40 rounds the interval is about 4e-9 of the segment, below what float
    // can resolve near t = 1.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search samples inside the interval and only closes in on its ends, so both ends are
    // measured directly for a minimum that lies there.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

struct Axes {
    Vector3 u[3];
};

// The rotation's columns, straight from the quaternion (cheaper than three rotations).
Axes AxesOf(Quaternion q) {
    // Needs a unit quaternion. u[i] is where the rotation takes local axis i: a quarter turn about
    // y (y = w = 0.707) sends x to (0, 0, -1).
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)),
             Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)),
             Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y))}};
}

// Separating-axis test for two oriented boxes.
bool BoxesOverlap(const PhysicsShape& A, const PhysicsShape& B) {
    Axes a = AxesOf(A.rotation), b = AxesOf(B.rotation);
    float ea[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    float eb[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.u[i], b.u[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEpsilon;  // parallel edges give a near-zero cross axis
        }
    Vector3 d = B.center - A.center;
    float t[3] = {Vector3::Dot(d, a.u[0]), Vector3::Dot(d, a.u[1]), Vector3::Dot(d, a.u[2])};
    // The face normals of A. The boxes are apart if the centres' offset along an axis exceeds the
    // sum of both half-widths there: aligned boxes with half extents 1 and centres 2.5 apart on x
    // give 2.5 > 2. Touching counts as overlap.
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
    }
    // The nine cross products of an axis of A with an axis of B. Without them, boxes that pass
    // each other edge to edge, with a gap no face normal shows, would count as overlapping.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    // The start is outside and the ray heads away from the centre, so both roots lie behind it.
    if (cc > 0.0f && b > 0.0f) return false;
    float disc = b * b - cc;
    // Written as a negation so that a NaN is a miss too.
    if (!(disc >= 0.0f)) return false;
    // The nearer root of the quadratic, whose leading factor is 1 for a unit d. Starting 5 before
    // the centre of a sphere of radius 2: b = -5, cc = 21, disc = 4, t = 3.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

}  // namespace

// Narrows the interval [0, maxDistance] by the pair of planes on each axis; it misses once the
// interval is empty. A start inside gives enter = 0. On a miss, enter and exit are left untouched.
bool Bounds::IntersectRay(const Ray& ray, float maxDistance, float& enter, float& exit) const {
    float t0 = 0.0f, t1 = maxDistance;
    Vector3 o = ray.origin(), d = ray.direction();
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), lo = Get(min, i), hi = Get(max, i);
        // A ray running along the planes never crosses them, so it is between them for its whole
        // length or not at all.
        if (std::fabs(di) < kEpsilon) {
            if (oi < lo || oi > hi) return false;
            continue;
        }
        float a = (lo - oi) / di, b = (hi - oi) / di;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    enter = t0;
    exit = t1;
    return true;
}

PhysicsShape PhysicsShape::Sphere(Vector3 center, float radius) {
    PhysicsShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

PhysicsShape PhysicsShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    PhysicsShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

// a and b are the centres of the end spheres, not the tips: ends at y = 0.5 and 1.5 with radius
// 0.5 span y from 0 to 2.
PhysicsShape PhysicsShape::Capsule(Vector3 a, Vector3 b, float radius) {
    PhysicsShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

Bounds PhysicsShape::bounds() const {
    switch (kind) {
        case ShapeKind::Sphere: {
            Vector3 r(radius, radius, radius);
            return {center - r, center + r};
        }
        case ShapeKind::Box: {
            Axes ax = AxesOf(rotation);
            Vector3 e;
            // Each half extent adds its axis's share in this direction, with signs dropped to
            // reach the farthest corner. Half extents (2, 1, 1) turned 45 degrees about y give e.x
            // = 1.41 + 0 + 0.71 = 2.12.
            e.x = std::fabs(ax.u[0].x) * halfExtents.x + std::fabs(ax.u[1].x) * halfExtents.y +
                  std::fabs(ax.u[2].x) * halfExtents.z;
            e.y = std::fabs(ax.u[0].y) * halfExtents.x + std::fabs(ax.u[1].y) * halfExtents.y +
                  std::fabs(ax.u[2].y) * halfExtents.z;
            e.z = std::fabs(ax.u[0].z) * halfExtents.x + std::fabs(ax.u[1].z) * halfExtents.y +
                  std::fabs(ax.u[2].z) * halfExtents.z;
            return {center - e, center + e};
        }
        case ShapeKind::Capsule: {
            Vector3 r(radius, radius, radius);
            Vector3 lo(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
            Vector3 hi(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
            return {lo - r, hi + r};
        }
    }
    return {center, center};
}

Vector3 PhysicsShape::ClosestPoint(Vector3 point) const {
    switch (kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            Vector3 core = kind == ShapeKind::Sphere ? center : ClosestOnSegment(point, a, b);
            Vector3 d = point - core;
            float dist2 = d.sqrMagnitude();
            // A point inside is its own closest point. This also keeps a zero dist2 away from the
            // division below.
            if (dist2 <= radius * radius) return point;
            return core + d * (radius / std::sqrt(dist2));
        }
        case ShapeKind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (point - center);
            Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                            std::clamp(local.y, -halfExtents.y, halfExtents.y),
                            std::clamp(local.z, -halfExtents.z, halfExtents.z));
            if (clamped == local) return point;
            return center + rotation * clamped;
        }
    }
    return point;
}

bool PhysicsShape::OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const {
    // A centre inside the shape is at distance 0, so it overlaps even with radius 0.
    return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

// A start strictly inside the shape is a miss. distance and normal are written only on a hit.
bool PhysicsShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Vector3 o = ray.origin(), d = ray.direction();
    switch (kind) {
        case ShapeKind::Sphere: {
            if ((o - center).sqrMagnitude() < radius * radius) return false;
            float t;
            if (!RaySphere(o, d, center, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (ray.GetPoint(t) - center).normalized();
            return true;
        }
        case ShapeKind::Box: {
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 lo = inv * (o - center), ld = inv * d;
            if (std::fabs(lo.x) < halfExtents.x && std::fabs(lo.y) < halfExtents.y && std::fabs(lo.z) < halfExtents.z)
                return false;
            // Beginning at minus infinity rather than 0 lets the first axis the ray moves along
            // set n, even when the ray starts on a face and t1 is 0.
            float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
            Vector3 n;
            for (int i = 0; i < 3; ++i) {
                float oi = Get(lo, i), di = Get(ld, i), h = Get(halfExtents, i);
                if (std::fabs(di) < kEpsilon) {
                    if (oi < -h || oi > h) return false;
                    continue;
                }
                float t1 = (-h - oi) / di, t2 = (h - oi) / di;
                float side = -1.0f;  // entering through the -h face when moving towards +
                if (t1 > t2) {
                    std::swap(t1, t2);
                    side = 1.0f;
                }
                // The ray is inside once it has entered all three slabs, so the latest entry
                // decides both the distance and the face. With half extents of 1, a start at x =
                // -5 going towards +x gives t1 = 4, t2 = 6 and normal (-1, 0, 0).
                if (t1 > tEnter) {
                    tEnter = t1;
                    n = Vector3(i == 0 ? side : 0.0f, i == 1 ? side : 0.0f, i == 2 ? side : 0.0f);
                }
                tExit = std::min(tExit, t2);
                if (tEnter > tExit) return false;
            }
            if (tExit < 0.0f || tEnter > maxDistance) return false;
            distance = std::max(0.0f, tEnter);
            normal = rotation * n;
            return true;
        }
        case ShapeKind::Capsule: {
            if ((o - ClosestOnSegment(o, a, b)).sqrMagnitude() < radius * radius) return false;
            // The capsule is two end spheres joined by a cylinder; from outside, the first
            // entry into the union is the first entry into any part (a flat cylinder end
            // lies inside an end sphere, so only the side counts).
            float best = std::numeric_limits<float>::infinity();
            float t;
            if (RaySphere(o, d, a, radius, t)) best = std::min(best, t);
            if (RaySphere(o, d, b, radius, t)) best = std::min(best, t);
            Vector3 ba = b - a, oa = o - a;
            float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
            float A = baba - bard * bard;
            // A is near zero when the ray runs along the axis; it then cannot enter through the
            // side, and the end spheres alone decide.
            if (baba > kEpsilon && A > kEpsilon * baba) {
                float B = baba * Vector3::Dot(d, oa) - baoa * bard;
                float C = baba * oa.sqrMagnitude() - baoa * baoa - radius * radius * baba;
                float h = B * B - A * C;
                if (h >= 0.0f) {
                    float tc = (-B - std::sqrt(h)) / A;
                    // How far along the axis the hit lies, scaled so that 0 is at a and baba is at
                    // b; beyond that the endless cylinder was hit, not the capsule. For a = (0, 0,
                    // 0), b = (0, 2, 0), radius 0.5 and a ray from (-3, 1, 0) towards +x: A = 4, B
                    // = -12, C = 35, h = 4, tc = 2.5, y = 2 of 4.
                    float y = baoa + tc * bard;
                    if (tc >= 0.0f && y >= 0.0f && y <= baba) best = std::min(best, tc);
                }
            }
            // With an infinite maxDistance, inf <= inf holds, so the isinf test is what rejects a
            // miss.
            if (std::isinf(best) || !(best <= maxDistance)) return false;  // inf: missed every part
            distance = best;
            Vector3 p = ray.GetPoint(best);
            normal = (p - ClosestOnSegment(p, a, b)).normalized();
            return true;
        }
    }
    return false;
}

bool PhysicsShape::Overlaps(const PhysicsShape& s, const PhysicsShape& t) {
    // Swapping handles each mixed pair once. The cases below need the kinds ordered sphere, box,
    // capsule: the box case takes any t that is not a box for a capsule.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return Overlaps(t, s);
    switch (s.kind) {
        case ShapeKind::Sphere:
            return t.OverlapsSphere(s.center, s.radius);
        case ShapeKind::Box:
            if (t.kind == ShapeKind::Box) return BoxesOverlap(s, t);
            {
                // Turning and shifting keep lengths, so the capsule's axis can be measured against
                // the box in the box's frame.
                Quaternion inv = Quaternion::Inverse(s.rotation);
                Vector3 p = inv * (t.a - s.center), q = inv * (t.b - s.center);
                return SegmentBoxDistanceSq(p, q, s.halfExtents) <= t.radius * t.radius;
            }
        case ShapeKind::Capsule: {
            // Capsules touch when their axes come within the sum of the radii: with radii of 0.5,
            // axes 0.9 apart give 0.81 <= 1.
            float r = s.radius + t.radius;
            return SegmentSegmentDistanceSq(s.a, s.b, t.a, t.b) <= r * r;
        }
    }
    return false;
}

}  // namespace Torvane::Engine
