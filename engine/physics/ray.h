// Rays, hit records and layer masks shared by physics queries and cameras.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace eng {

class Collider;
class GameObject;

// One bit per object layer: the mask of layer n is 1 << n.
using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask(1u) << layer : 0u;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();  // queries normalise it
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    GameObject* gameObject() const;
};

// Whether a query reports trigger colliders too (by default it does).
enum class TriggerQuery { Collide, Ignore };

}  // namespace eng
