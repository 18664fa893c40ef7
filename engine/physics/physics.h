// The physics module: ray casts and sphere overlaps over layer masks, and trigger contacts evaluated once per
// fixed step. There are no rigid bodies: nothing is pushed, colliders only report.
//
// Triggers: a pair of colliders is in contact while their shapes overlap and at least one is a trigger.
// Colliders on one object, or on an object and its ancestor, never make a pair. Each fixed step the module
// compares the contacts with those of the step before: ended contacts get OnTriggerExit on both sides, then
// new ones OnTriggerEnter on both sides. A collider that is disabled, deactivated or destroyed leaves its
// contacts without an exit; enabled again while still overlapping, it enters again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/object.h"

namespace eng {

class Physics : public EngineModule {
  public:
    explicit Physics(Engine& engine) : engine_(engine) {}

    // The nearest collider on the ray, within maxDistance (infinity: unlimited). `ray.direction` is
    // normalised.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Collide) const;
    // Every collider on the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::Collide) const;
    // Colliders touching the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Collide) const;

    // Trigger contacts.
    void FixedStep() override;

    size_t colliderCount() const { return colliders_.size(); }
    size_t contactCount() const { return contacts_.size(); }

  private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // The collider's shape values changed: test it again at the next step.
    void Touch(Collider& collider);
    void Touch(size_t slot);
    bool Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const;

    struct Contact {
        Handle<Collider> a, b;
        uint64_t step = 0;  // last step in which the pair overlapped
    };
    // The trigger step's view of a registered collider: the shape it was filed under in the grid.
    struct Slot {
        Collider* collider = nullptr;  // null: free
        bool filed = false;
        bool filedTrigger = false;  // filed among the triggers (the flag may change later)
        bool touched = false;       // in the list of shapes to test at the next step
        WorldShape shape;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered; empty when filed as large
        bool large = false;
        uint64_t visit = 0;  // last query that saw this slot, so a slot in several cells counts once
    };
    using CellKey = uint64_t;
    static CellKey Cell(int x, int z) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(z); }
    void File(size_t slot);
    void Unfile(size_t slot);
    // Tests one moved collider against everything it may touch and records the contacts it makes.
    void Query(size_t slot, std::vector<std::pair<Handle<Collider>, Handle<Collider>>>& enters);

    Engine& engine_;
    std::vector<Collider*> colliders_;  // enabled colliders on active objects; they leave on disable
    std::unordered_map<uint64_t, Contact> contacts_;
    uint64_t step_ = 0;

    // Trigger pairs come from a uniform grid over the ground plane (x, z): only colliders whose shape changed
    // since the step before are tested, against their cells' occupants and the few shapes too large to file.
    // A shape changes when its object's pose does (the engine reports watched objects) or its values do.
    std::vector<Slot> slots_;
    std::vector<size_t> freeSlots_;
    struct CellLists {
        std::vector<uint32_t> of[2];  // slots of plain colliders, of triggers
    };
    std::unordered_map<CellKey, CellLists> cells_;
    std::vector<uint32_t> large_[2];
    std::vector<size_t> touched_;
    std::unordered_map<const GameObject*, std::vector<size_t>>
        objectSlots_;                          // registered colliders per object
    std::vector<size_t> moved_;                // scratch of the step
    std::vector<GameObject*> changedObjects_;  // scratch of the step
    uint64_t visit_ = 0;
};

}  // namespace eng
