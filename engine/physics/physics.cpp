/*
 * Answers ray and sphere queries by walking the registered colliders, and finds trigger contacts
 * through a grid over x and z. Registration gives each collider a slot and queues it through
 * Touch. FixedStep drains that queue, refreshes and refiles the queued slots, then has Query stamp
 * each overlapping pair with the step number. Contacts left with an older stamp are carried over
 * or become exits. Slots hold the shape as of their last test, whereas ray and sphere queries ask
 * the collider for its current one.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/trigger_listener.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// The order of the arguments does not matter: serials 3 and 7 give 7 in the high half and 3 in the
// low half either way.
uint64_t PairKey(const Collider& a, const Collider& b) {
    const uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
    return (hi << 32) | lo;
}

// Parts of one body (an object and its descendants) do not trigger each other.
bool SameBody(const GameObject* a, const GameObject* b) {
    return a->IsChildOf(b) || b->IsChildOf(a);
}

// Climbs from the collider's object towards the root and stops at the first object with an active
// listener, so ancestors above it are not told. Listeners are gathered as handles before the first
// call, because a callback may destroy components.
void Deliver(Collider& self, Collider& other, bool enter) {
    std::vector<Handle<Component>> listeners;
    for (const GameObject* o = self.gameObject(); o && listeners.empty(); o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<TriggerListener*>(c.get()) && c->isActiveAndEnabled())
                listeners.emplace_back(c.get());
    const Handle<Collider> otherHandle(&other);
    for (auto& h : listeners) {
        Component* c = h.Get();
        // Checked again for each listener, as the one before may have disabled this listener or
        // the other collider.
        if (!c || !c->isActiveAndEnabled() || !otherHandle || !other.registered()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        if (enter)
            listener->OnTriggerEnter(other);
        else
            listener->OnTriggerExit(other);
    }
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

void Physics::Register(Collider& c) {
    if (c.registered()) return;
    c.registeredIndex_ = colliders_.size();
    colliders_.push_back(&c);
    size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slots_.size();
        slots_.emplace_back();
    }
    // A reused slot still holds its former owner's data, so it is reset before the new collider
    // moves in.
    slots_[slot] = Slot{};
    slots_[slot].collider = &c;
    c.slot_ = slot;
    c.gameObject()->AddTransformWatcher();
    objectSlots_[c.gameObject()].push_back(slot);
    // Queued at once, so a collider that never moves is still tested at the next step.
    Touch(slot);
}

void Physics::Touch(Collider& c) {
    if (c.registered() && c.slot_ < slots_.size() && slots_[c.slot_].collider == &c) Touch(c.slot_);
}

void Physics::Touch(size_t slot) {
    // The flag keeps a slot from being queued twice when both its pose and its values change
    // between steps.
    if (slots_[slot].touched) return;
    slots_[slot].touched = true;
    touched_.push_back(slot);
}

void Physics::Unregister(Collider& c) {
    if (!c.registered()) return;
    const size_t at = c.registeredIndex_;
    colliders_.erase(colliders_.begin() + at);
    // Later entries shift down by one and need new indices; swapping in the last entry would break
    // the registration order that overlap results and pair orientation follow.
    for (size_t i = at; i < colliders_.size(); ++i) colliders_[i]->registeredIndex_ = i;
    c.registeredIndex_ = SIZE_MAX;
    c.gameObject()->RemoveTransformWatcher();
    if (auto it = objectSlots_.find(c.gameObject()); it != objectSlots_.end()) {
        std::erase(it->second, c.slot_);
        if (it->second.empty()) objectSlots_.erase(it);
    }
    // Must come before slot_ is cleared and the slot is handed back, or its index would stay in
    // the cell lists and point at the next owner.
    Unfile(c.slot_);
    slots_[c.slot_].collider = nullptr;
    freeSlots_.push_back(c.slot_);
    c.slot_ = SIZE_MAX;
    // Leaving the simulation ends its contacts silently.
    std::erase_if(contacts_, [&c](const auto& entry) {
        const Contact& k = entry.second;
        return k.a.Get() == &c || k.b.Get() == &c || !k.a || !k.b;
    });
}

bool Physics::Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const {
    if (triggers == TriggerQuery::Ignore && c.isTrigger()) return false;
    // A layer outside 0 to 31 has no bit, so it matches no mask, not even kAllLayers.
    return (LayerBit(c.layer()) & mask) != 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      TriggerQuery triggers) const {
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, triggers)) continue;
        // Each hit shortens the reach for the rest: after a hit at 9 and then one at 4, later
        // colliders are asked only up to 4. On a tie the collider registered first wins.
        if (c->Raycast(ray, candidate, found ? std::min(hit.distance, maxDistance) : maxDistance) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    for (const Collider* c : colliders_)
        if (Accepts(*c, layerMask, triggers) && c->Raycast(ray, candidate, maxDistance))
            hits.push_back(candidate);
    // Stable, so hits at equal distance stay in registration order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              TriggerQuery triggers) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (Accepts(*c, layerMask, triggers) && OverlapsSphere(c->worldShape(), center, radius))
            out.push_back(c);
    return out;
}

namespace {
// Cells are 8 units wide and floor handles negatives: bounds from -1 to 9 cover cells -1, 0 and 1.
constexpr float kCellSize = 8;
// A shape covering more cells than this is kept aside and tested against every moved collider instead.
constexpr int64_t kMaxFiledCells = 64;
}  // namespace

namespace {
// The cells a shape covers; `large` when it covers too many (or its bounds are not finite).
struct CellRange {
    // The defaults describe a large shape with an empty range, so loops over its cells do nothing.
    bool large = true;
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
};

CellRange CellsOf(const WorldShape& w) {
    const float x0 = std::floor(w.boundsMin.x / kCellSize), x1 = std::floor(w.boundsMax.x / kCellSize);
    const float z0 = std::floor(w.boundsMin.z / kCellSize), z1 = std::floor(w.boundsMax.z / kCellSize);
    const bool finite = std::isfinite(x0) && std::isfinite(x1) && std::isfinite(z0) && std::isfinite(z1);
    // Counted in double so that huge bounds cannot overflow the product. 8 by 8 cells is still
    // filed; 9 by 8 makes 72 and counts as large.
    if (!finite || (double(x1) - x0 + 1) * (double(z1) - z0 + 1) > double(kMaxFiledCells)) return {};
    return {false, int(x0), int(x1), int(z0), int(z1)};
}
}  // namespace

void Physics::File(size_t index) {
    Slot& s = slots_[index];
    s.filed = true;
    // Remembers the flag used for filing, because Unfile must search the same lists even after
    // isTrigger has changed.
    s.filedTrigger = s.collider->isTrigger();
    const int kind = s.filedTrigger ? 1 : 0;
    const CellRange r = CellsOf(s.shape);
    s.large = r.large;
    s.x0 = r.x0, s.x1 = r.x1, s.z0 = r.z0, s.z1 = r.z1;
    if (s.large) {
        large_[kind].push_back(uint32_t(index));
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) cells_[Cell(x, z)].of[kind].push_back(uint32_t(index));
}

void Physics::Unfile(size_t index) {
    Slot& s = slots_[index];
    if (!s.filed) return;
    s.filed = false;
    const int kind = s.filedTrigger ? 1 : 0;
    if (s.large) std::erase(large_[kind], uint32_t(index));
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (auto it = cells_.find(Cell(x, z)); it != cells_.end())
                std::erase(it->second.of[kind], uint32_t(index));
    s.large = false;
    // Leaves the range empty, matching a slot that is filed nowhere. Emptied cells stay in the map
    // for reuse.
    s.x1 = s.z1 = -1;
}

void Physics::Query(size_t index, std::vector<std::pair<Handle<Collider>, Handle<Collider>>>& enters) {
    // Incremented first, so the number differs from the 0 a fresh slot carries.
    const uint64_t visit = ++visit_;
    slots_[index].visit = visit;
    Collider& a = *slots_[index].collider;
    auto consider = [&](uint32_t j) {
        Slot& other = slots_[j];
        if (other.visit == visit || !other.collider) return;
        other.visit = visit;
        // The bounds, kept in the slot, rule out most candidates before the collider itself is read.
        const WorldShape& sa = slots_[index].shape;
        if (!BoundsOverlap(sa, other.shape)) return;
        Collider& b = *other.collider;
        // Two colliders that both moved are tested once, from the lower slot.
        if (b.movedStep_ == step_ && j < index) return;
        // Needed for large plain shapes, whose scan over all slots also meets other plain
        // colliders.
        if (!a.isTrigger() && !b.isTrigger()) return;
        if (!Overlaps(sa, other.shape)) return;
        if (SameBody(a.gameObject(), b.gameObject())) return;
        // Keep the pair's orientation stable: the trigger side first, then registration order.
        const bool aFirst = a.isTrigger() && (!b.isTrigger() || a.registeredIndex_ < b.registeredIndex_);
        Collider* first = aFirst ? &a : &b;
        Collider* second = aFirst ? &b : &a;
        // A known pair only gets its stamp renewed, which keeps it from being taken for an exit;
        // only a newly inserted pair is reported as an enter.
        auto [it, inserted] = contacts_.try_emplace(PairKey(*first, *second));
        it->second.step = step_;
        if (inserted) {
            it->second.a = first;
            it->second.b = second;
            enters.emplace_back(first, second);
        }
    };
    const Slot& s = slots_[index];
    if (s.large) {
        // Walking the slots directly avoids looking up a great many cells; free slots are skipped
        // inside consider.
        for (size_t j = 0; j < slots_.size(); ++j) consider(uint32_t(j));
        return;
    }
    // A plain collider can only pair with triggers; a trigger with anything.
    const int firstKind = a.isTrigger() ? 0 : 1;
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (auto it = cells_.find(Cell(x, z)); it != cells_.end())
                for (int kind = firstKind; kind < 2; ++kind)
                    for (uint32_t j : it->second.of[kind]) consider(j);
    for (int kind = firstKind; kind < 2; ++kind)
        for (uint32_t j : large_[kind]) consider(j);
}

void Physics::FixedStep() {
    // Steps count from 1, so a movedStep_ of 0 means the collider has not been through a step yet.
    ++step_;
    // A map holds about a thousand colliders (every crop tile is a trigger) of which a handful move in a
    // step: refile the moved ones, then test only those. Pairs where neither side moved keep their state.
    engine_.TakeTransformChanges(changedObjects_);
    for (GameObject* o : changedObjects_)
        if (auto it = objectSlots_.find(o); it != objectSlots_.end())
            for (size_t slot : it->second) Touch(slot);
    std::vector<size_t>& moved = moved_;
    moved.clear();
    moved.swap(touched_);                   // the two lists trade buffers, so neither allocates again
    std::sort(moved.begin(), moved.end());  // slot order, whatever order the changes came in
    // Drops slots freed since they were queued. Clearing the flag here lets a change made by a
    // listener later in this step queue the slot for the next one.
    std::erase_if(moved, [this](size_t i) {
        slots_[i].touched = false;
        return slots_[i].collider == nullptr;
    });
    // All moved slots are refreshed and stamped before the first Query, which reads other slots'
    // shapes and skips a lower moved slot because that slot's own query has already tested the
    // pair.
    for (size_t i : moved) {
        Slot& s = slots_[i];
        const WorldShape& shape = s.collider->worldShape();
        s.shape = shape;
        const CellRange r = CellsOf(shape);
        // A move within the same cells, say x bounds from 1..2 to 3..4, needs no refiling. A
        // changed trigger flag does, since it selects the list.
        const bool sameCells = s.filed && !s.large && !r.large && s.filedTrigger == s.collider->isTrigger() &&
                               r.x0 == s.x0 && r.x1 == s.x1 && r.z0 == s.z0 && r.z1 == s.z1;
        if (!sameCells) {
            Unfile(i);
            File(i);
        }
        s.collider->movedStep_ = step_;
    }

    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> enters, exits;
    for (size_t i : moved) Query(i, enters);
    // Renewed stamps stay. An old stamp means either that neither side was tested, so the contact
    // is carried over, or that a side moved and the overlap was not found again, so it ends.
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& k = it->second;
        if (k.step == step_) {
            ++it;
        } else if (k.a && k.b && k.a->movedStep_ != step_ && k.b->movedStep_ != step_) {
            k.step = step_;  // neither side moved: still overlapping
            ++it;
        } else {
            exits.emplace_back(k.a, k.b);
            it = contacts_.erase(it);
        }
    }

    // Listeners may disable or destroy colliders; every delivery re-checks both sides.
    auto send = [](auto& pairs, bool enter) {
        for (auto& [ha, hb] : pairs) {
            // The second side is checked afresh, because the first delivery may have disabled or
            // destroyed either collider.
            if (Collider* a = ha.Get(); a && hb && a->registered() && hb->registered())
                Deliver(*a, *hb, enter);
            if (Collider* b = hb.Get(); b && ha && b->registered() && ha->registered())
                Deliver(*b, *ha, enter);
        }
    };
    // Sent only after the contact table is complete: a listener that disables a collider erases
    // contacts, which would disturb the loop above.
    send(exits, false);
    send(enters, true);
}

}  // namespace eng
