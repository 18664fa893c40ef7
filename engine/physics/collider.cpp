/*
 * Keeps one cached world shape per collider and ties the collider's enabled state to the physics
 * module. OnEnable registers and OnDisable unregisters, while setters and Deserialize funnel
 * through ShapeChanged, which drops the cache and queues a trigger test. Pose changes take another
 * path: worldShape compares transform versions when it is asked.
 */
#include "engine/physics/collider.h"

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {
// Serials are unique because creation alone draws them, and physics builds its contact keys from
// them.
uint32_t g_nextSerial = 1;
}

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    // OnDisable normally takes it out; this covers a collider freed without its hooks.
    if (physics_ && registered()) physics_->Unregister(*this);
}

void Collider::OnEnable() {
    physics_ = &engine().Module<Physics>();
    physics_->Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

const WorldShape& Collider::worldShape() const {
    const GameObject& o = *gameObject();
    ShapeCache& k = cache_;
    if (!k.valid || k.transformVersion != o.transformVersion()) {
        k.shape = ComputeWorldShape();
        // Read after computing: computing cleans the object's world pose, and the version names that pose.
        k.transformVersion = o.transformVersion();
        k.valid = true;
    }
    return k.shape;
}

void Collider::ShapeChanged() {
    // The flag is needed besides the version, since a new centre or size leaves the transform
    // version as it was.
    cache_.valid = false;
    if (physics_ && registered()) physics_->Touch(*this);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

int Collider::layer() const {
    return gameObject()->layer();
}
const std::string& Collider::tag() const {
    return gameObject()->tag();
}
bool Collider::CompareTag(std::string_view tag) const {
    return gameObject()->CompareTag(tag);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // With a unit direction the distance is in world units: direction (0, 0, 2) and a hit 5 units
    // away give 5, not 2.5.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    if (Length(unit.direction) == 0) return false;
    float distance;
    Vec3 normal;
    if (!IntersectRay(worldShape(), unit, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = unit.GetPoint(distance);
    hit.normal = normal;
    return true;
}

void Collider::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "center", center_);
    ReadField(fields, "isTrigger", isTrigger_);
    ShapeChanged();
}

}  // namespace eng
