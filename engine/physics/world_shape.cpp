/*
 * Places boxes and spheres in world space and answers ray and overlap questions about them. The
 * two factories make sizes non-negative and work out the axis-aligned bounds once, so code that
 * edits a finished shape must refresh its bounds too. BoundsOverlap compares those bounds cheaply,
 * while Overlaps tests the exact shapes: a pair with a sphere goes to OverlapsSphere, two boxes to
 * the separating-axis test.
 */
#include "engine/physics/world_shape.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kEpsilon = 1e-6f;

float Component(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

void BoxAxes(const WorldShape& box, Vec3 axes[3]) {
    axes[0] = box.rotation * Vec3::Right();
    axes[1] = box.rotation * Vec3::Up();
    axes[2] = box.rotation * Vec3::Forward();
}

// The point of the box nearest to p.
Vec3 ClosestPointOnBox(const WorldShape& box, const Vec3& p) {
    // In the box's own frame the nearest point is a per-axis clamp; a point inside is left where
    // it is, so its distance comes out as zero.
    const Vec3 local = box.rotation.Inverse() * (p - box.center);
    const Vec3 clamped{std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                       std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y),
                       std::clamp(local.z, -box.halfExtents.z, box.halfExtents.z)};
    return box.center + box.rotation * clamped;
}

// Separating-axis test for two oriented boxes (face axes of both, then the nine edge cross products).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vec3 A[3], B[3];
    BoxAxes(a, A);
    BoxAxes(b, B);
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cosine between axis i of a and axis j of b; with it the tests below need just t and
            // the half extents.
            R[i][j] = Dot(A[i], B[j]);
            absR[i][j] = std::fabs(R[i][j]) + kEpsilon;  // parallel edges make the cross axes near zero
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Dot(d, A[0]), Dot(d, A[1]), Dot(d, A[2])};

    for (int i = 0; i < 3; ++i) {
        // How far b reaches along a's axis i. With ea[i] = 1 and rb = 1.4, centres 2.5 apart on
        // this axis prove a gap, while 2.3 leaves the question to the remaining axes.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis A[i] x B[j] is perpendicular to both edges, so each box contributes two
            // terms, not three. It need not be normalised, since both sides of the comparison
            // scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float tt = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tt > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    Vec3 axes[3];
    BoxAxes(s, axes);
    const float h[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
    // Sums the projections of the three half axes: half extents of 1 turned 45 degrees about y
    // reach about 0.707 + 0.707 = 1.414 in x but still 1 in y.
    Vec3 extent;
    for (int i = 0; i < 3; ++i) {
        extent.x += std::fabs(axes[i].x) * h[i];
        extent.y += std::fabs(axes[i].y) * h[i];
        extent.z += std::fabs(axes[i].z) * h[i];
    }
    s.boundsMin = center - extent;
    s.boundsMax = center + extent;
    return s;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    const Vec3 r{s.radius, s.radius, s.radius};
    s.boundsMin = center - r;
    s.boundsMax = center + r;
    return s;
}

bool IntersectRay(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const Vec3 m = ray.origin - shape.center;
        // Sets up t*t + 2*b*t + c = 0, which holds for a unit direction. Aimed from 5 units away
        // at the centre of a sphere of radius 1: c = 24, b = -5, disc = 1, t = 4.
        const float c = Dot(m, m) - shape.radius * shape.radius;
        if (c <= 0) return false;  // starts inside
        const float b = Dot(m, ray.direction);
        if (b > 0) return false;  // outside and pointing away
        const float disc = b * b - c;
        if (disc < 0) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = Normalized(ray.GetPoint(t) - shape.center);
        return true;
    }

    // Slabs in the box's own frame.
    const Quat inv = shape.rotation.Inverse();
    const Vec3 o = inv * (ray.origin - shape.center);
    const Vec3 d = inv * ray.direction;
    float tNear = -kInfinity, tFar = kInfinity;
    int nearAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float oi = Component(o, i), di = Component(d, i), hi = Component(shape.halfExtents, i);
        if (std::fabs(oi) > hi) inside = false;
        // A ray parallel to this slab cannot cross its planes: it misses when it starts outside
        // them, and otherwise the axis sets no limit. Skipping also avoids a division by almost
        // zero.
        if (std::fabs(di) < kEpsilon) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The slab entered last holds the face that is hit. With half extents of 1, a start at z =
        // -5 and direction +z, t1 = 4 and t2 = 6, so the distance is 4 and the normal -z.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // A negative tNear puts the box behind the start. The outputs are written after this check, so
    // a miss leaves them untouched.
    if (inside || nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    Vec3 localNormal;
    const float sign = Component(d, nearAxis) > 0 ? -1.0f : 1.0f;
    if (nearAxis == 0)
        localNormal.x = sign;
    else if (nearAxis == 1)
        localNormal.y = sign;
    else
        localNormal.z = sign;
    distance = tNear;
    normal = shape.rotation * localNormal;
    return true;
}

bool OverlapsSphere(const WorldShape& shape, const Vec3& center, float radius) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float r = shape.radius + radius;
        const Vec3 d = shape.center - center;
        return Dot(d, d) <= r * r;
    }
    const Vec3 d = ClosestPointOnBox(shape, center) - center;
    return Dot(d, d) <= radius * radius;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Kind::Sphere) return OverlapsSphere(b, a.center, a.radius);
    if (b.kind == WorldShape::Kind::Sphere) return OverlapsSphere(a, b.center, b.radius);
    return BoxesOverlap(a, b);
}

bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    // Inclusive like the exact tests, so pairs that merely touch are not rejected early.
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
           a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
           a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

}  // namespace eng
