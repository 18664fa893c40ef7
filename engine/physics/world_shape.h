// A collider's shape placed in the world for one query: an oriented box or a sphere, with its axis-aligned
// bounds for the quick rejection test. The geometry tests between them live here too.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace eng {

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center;
    Quat rotation;     // box only
    Vec3 halfExtents;  // box only, never negative
    float radius = 0;  // sphere only
    Vec3 boundsMin, boundsMax;

    static WorldShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static WorldShape Sphere(const Vec3& center, float radius);
};

// Distance along a unit-direction ray to the shape's surface; a ray that starts inside the shape does not hit
// it.
bool IntersectRay(const WorldShape& shape, const Ray& unitRay, float maxDistance, float& distance,
                  Vec3& normal);
// Touching counts as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b);
bool OverlapsSphere(const WorldShape& shape, const Vec3& center, float radius);
bool BoundsOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace eng
