#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/trigger_listener.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

uint64_t PairKey(const Collider& a, const Collider& b) {
    const uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
    return (hi << 32) | lo;
}

// Parts of one body (an object and its descendants) do not trigger each other.
bool SameBody(const GameObject* a, const GameObject* b) { return a->IsChildOf(b) || b->IsChildOf(a); }

void Deliver(Collider& self, Collider& other, bool enter) {
    std::vector<Handle<Component>> listeners;
    for (const GameObject* o = self.gameObject(); o && listeners.empty(); o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<TriggerListener*>(c.get()) && c->isActiveAndEnabled()) listeners.emplace_back(c.get());
    const Handle<Collider> otherHandle(&other);
    for (auto& h : listeners) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !otherHandle || !other.registered()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        if (enter) listener->OnTriggerEnter(other);
        else listener->OnTriggerExit(other);
    }
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

void Physics::Register(Collider& c) {
    if (c.registered()) return;
    c.registeredIndex_ = colliders_.size();
    colliders_.push_back(&c);
}

void Physics::Unregister(Collider& c) {
    if (!c.registered()) return;
    const size_t at = c.registeredIndex_;
    colliders_.erase(colliders_.begin() + at);
    for (size_t i = at; i < colliders_.size(); ++i) colliders_[i]->registeredIndex_ = i;
    c.registeredIndex_ = SIZE_MAX;
    // Leaving the simulation ends its contacts silently.
    std::erase_if(contacts_, [&c](const auto& entry) {
        const Contact& k = entry.second;
        return k.a.Get() == &c || k.b.Get() == &c || !k.a || !k.b;
    });
}

bool Physics::Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const {
    if (triggers == TriggerQuery::Ignore && c.isTrigger) return false;
    return (LayerBit(c.layer()) & mask) != 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      TriggerQuery triggers) const {
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, triggers)) continue;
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
        if (Accepts(*c, layerMask, triggers) && c->Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              TriggerQuery triggers) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_)
        if (Accepts(*c, layerMask, triggers) && OverlapsSphere(c->worldShape(), center, radius)) out.push_back(c);
    return out;
}

void Physics::FixedStep() {
    ++step_;
    struct Entry {
        Collider* collider;
        WorldShape shape;
    };
    std::vector<Entry> all;
    all.reserve(colliders_.size());
    for (Collider* c : colliders_) all.push_back({c, c->worldShape()});

    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> enters, exits;
    // Sweep and prune along x: a map holds thousands of colliders (every crop tile is a trigger), so testing
    // each trigger against everything would cost millions of checks a step.
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&all](size_t a, size_t b) { return all[a].shape.boundsMin.x < all[b].shape.boundsMin.x; });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const Entry& a = all[order[oi]];
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry& b = all[order[oj]];
            if (b.shape.boundsMin.x > a.shape.boundsMax.x) break;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!BoundsOverlap(a.shape, b.shape) || !Overlaps(a.shape, b.shape)) continue;
            if (SameBody(a.collider->gameObject(), b.collider->gameObject())) continue;
            // Keep the pair's orientation stable: the trigger side first, then registration order.
            const bool aFirst = a.collider->isTrigger && (!b.collider->isTrigger || order[oi] < order[oj]);
            Collider* first = aFirst ? a.collider : b.collider;
            Collider* second = aFirst ? b.collider : a.collider;
            auto [it, inserted] = contacts_.try_emplace(PairKey(*first, *second));
            it->second.step = step_;
            if (inserted) {
                it->second.a = first;
                it->second.b = second;
                enters.emplace_back(first, second);
            }
        }
    }
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.step != step_) {
            exits.emplace_back(it->second.a, it->second.b);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }

    // Listeners may disable or destroy colliders; every delivery re-checks both sides.
    auto send = [](auto& pairs, bool enter) {
        for (auto& [ha, hb] : pairs) {
            if (Collider* a = ha.Get(); a && hb && a->registered() && hb->registered()) Deliver(*a, *hb, enter);
            if (Collider* b = hb.Get(); b && ha && b->registered() && ha->registered()) Deliver(*b, *ha, enter);
        }
    };
    send(exits, false);
    send(enters, true);
}

}  // namespace eng
