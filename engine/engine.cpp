/*
 * Keeps the object tree and drives the life of its components from Awake to OnDestroy. Activate
 * and Deactivate put a component on or off three hook lists, and ForEachLive walks one list per
 * pass of the frame. Lists are never shortened while a pass walks them in Frame: a removal leaves
 * a null hole, an addition waits in a pending list, and compaction comes with the destroys after
 * the passes. Destroy only queues, and FlushDestroys does the work near the end of Frame or from
 * Clear. Each component stores its own positions in these lists, so whatever moves an entry must
 * rewrite its index.
 */
#include "engine/engine.h"

#include <algorithm>

namespace eng {
namespace {
// Head of a chain: each engine remembers in previous_ the one that was current before it and puts
// it back when it goes.
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    Clear();
    // Modules go after the scene: components may still talk to them while being destroyed.
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) {
        // The slot is emptied before the module is freed, so a FindModule call from another
        // module's destructor gets null for it. Going in reverse creation order lets a module
        // still reach those created before it.
        std::replace(moduleSlots_.begin(), moduleSlots_.end(), *it, static_cast<EngineModule*>(nullptr));
        // typeid of the object yields its real class, the same key Module() stored it under. The
        // erase is what frees the module.
        auto found = modules_.find(std::type_index(typeid(**it)));
        if (found != modules_.end()) modules_.erase(found);
    }
    modules_.clear();
    moduleSlots_.clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

GameObject* Engine::CreateInactiveObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    // Cleared before the object is linked, and there is no RefreshActivity call here as there is
    // in CreateObject.
    owned->activeSelf_ = false;
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    // Comes after the linking, so that the parent is already set when activity is worked out.
    raw->RefreshActivity();
    return raw;
}

// Moves ownership to the caller instead of freeing, so the object outlives its removal from
// roots_. If the object is not a root, `out` is left as it was.
void Engine::DetachRoot(GameObject* object, std::unique_ptr<GameObject>& out) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return;
    out = std::move(*it);
    roots_.erase(it);
}

// May be called repeatedly: awoken_ lets Awake run once in a lifetime, and enableSent_ pairs each
// OnEnable with one OnDisable.
void Engine::Activate(Component& c) {
    if (c.destroyed_ || !c.gameObject_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // All bookkeeping is done before Awake runs, so a component woken from inside this Awake
        // gets a later serial, and one destroyed inside it can be found in live_.
        c.awoken_ = true;
        c.liveIndex_ = live_.size();
        c.awakeSerial_ = ++awakeSerial_;
        live_.push_back(&c);
        c.Awake();
        // Awake may have destroyed the component or switched its object off; OnEnable must not
        // follow then.
        if (c.destroyed_ || !c.gameObject_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableSent_) {
        // Flag and lists are set before the hook, so an OnEnable that disables its own component
        // gets a matching OnDisable and leaves the lists. Its Start may still be queued below;
        // RunPendingStarts skips it while it is inactive.
        c.enableSent_ = true;
        Enlist(c);
        c.OnEnable();
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void Engine::Deactivate(Component& c) {
    if (!c.awoken_) return;
    // Routines stop even if the component is already disabled and OnDisable is not due.
    routines_.StopAll(c);
    if (c.enableSent_) {
        c.enableSent_ = false;
        Delist(c);
        c.OnDisable();
    }
}

void Engine::Unregister(Component& c) {
    // A component that never woke has no place in live_, and the comparison guards against
    // clearing another's slot. The slot is nulled rather than erased, so the other stored indexes
    // stay right and a loop over live_ is not shifted.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        ++liveHoles_;
    }
    c.liveIndex_ = SIZE_MAX;
    Delist(c);
}

void Engine::RunPendingStarts() {
    // Start may create objects that queue their own Start; those wait for the next pass.
    std::vector<Handle<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& h : batch) {
        // The handle reads empty if the component died while waiting. started_ catches one queued
        // twice, by being disabled and enabled again before this pass.
        Component* c = h.Get();
        // One deactivated before its Start is queued again by its next activation.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

template <class Fn>
void Engine::ForEachLive(uint8_t hook, Fn&& fn) {
    // Maps the hook's bit to its list: 0 fixed, 1 update, 2 late.
    const int slot = hook == Component::kFixedHook ? 0 : hook == Component::kUpdateHook ? 1 : 2;
    // Merging happens only here, before the walk. Components enabled by a hook go to `pending`, so
    // `items` does not grow under the loop.
    if (!hooks_[slot].pending.empty()) MergePending(slot);
    auto& items = hooks_[slot].items;
    const size_t n = items.size();  // components created during the pass start next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c) continue;
        if (c->unusedHooks_ & hook) {
            DropFromHook(*c, slot);
            continue;
        }
        // A listed component is enabled, on an active object and not destroyed (disabling, deactivating and
        // destroying all take it off the lists), so only Start is left to check.
        if (c->started_) {
            fn(*c);
            // The call may have destroyed it (slot already empty) or shown that it does not override the
            // hook.
            if (items[i] == c && (c->unusedHooks_ & hook)) DropFromHook(*c, slot);
        }
    }
}

// hookIndex_ holds one of three things: SIZE_MAX for not listed, a small number for a position in
// `items`, or kHookPending minus the position for an entry in `pending`. The third pending entry,
// at position 2, thus holds SIZE_MAX - 3, and the subtraction below gives 2 back. Calling this for
// an unlisted component changes nothing.
void Engine::DropFromHook(Component& c, int hook) {
    HookList& list = hooks_[hook];
    const size_t at = c.hookIndex_[hook];
    if (at >= kHookPending / 2 && at <= kHookPending) {
        // A pending entry is cleared in place (the merge drops it), so tearing down many at once stays
        // linear.
        const size_t pos = kHookPending - at;
        if (pos < list.pending.size() && list.pending[pos] == &c) list.pending[pos] = nullptr;
    } else if (at < list.items.size() && list.items[at] == &c) {
        list.items[at] = nullptr;
        ++list.holes;
    }
    c.hookIndex_[hook] = SIZE_MAX;
}

// Slot h must match bit 1 << h of unusedHooks_, in the order ForEachLive uses. Lists the component
// is already on, and hooks it is known not to override, are skipped.
void Engine::Enlist(Component& c) {
    for (int h = 0; h < 3; ++h)
        if (c.hookIndex_[h] == SIZE_MAX && !(c.unusedHooks_ & (1u << h))) {
            c.hookIndex_[h] = kHookPending - hooks_[h].pending.size();
            hooks_[h].pending.push_back(&c);
        }
}

void Engine::Delist(Component& c) {
    for (int h = 0; h < 3; ++h) DropFromHook(c, h);
}

void Engine::MergePending(int hook) {
    // Keep awake order: the lists are sorted by awake serial, and so is the merge.
    HookList& list = hooks_[hook];
    // Removes the entries DropFromHook cleared; positions in `pending` are void from here on,
    // until the renumbering below.
    std::erase(list.pending, nullptr);
    if (list.pending.empty()) return;
    auto bySerial = [](const Component* a, const Component* b) { return a->awakeSerial_ < b->awakeSerial_; };
    // Entries arrive in the order they were enabled, which can differ from awake order. With
    // serials 1, 4, 6 listed and 5, 2 pending, the result is 1, 2, 4, 5, 6.
    std::sort(list.pending.begin(), list.pending.end(), bySerial);
    // Pooled objects switch on and off every few frames: merge into the spare buffer and trade, so neither
    // list allocates again.
    std::vector<Component*>& merged = list.spare;
    merged.clear();
    merged.reserve(list.items.size() - list.holes + list.pending.size());
    auto p = list.pending.begin();
    for (Component* c : list.items) {
        if (!c) continue;
        while (p != list.pending.end() && bySerial(*p, c)) merged.push_back(*p++);
        merged.push_back(c);
    }
    merged.insert(merged.end(), p, list.pending.end());
    // Every index is rewritten, as old entries shifted and new ones still carry a pending code.
    for (size_t i = 0; i < merged.size(); ++i) merged[i]->hookIndex_[hook] = i;
    list.items.swap(merged);
    list.pending.clear();
    // The merge skipped the nulls, so it also compacted the list.
    list.holes = 0;
}

// Called from FlushDestroys, because moving entries during a pass would make its index skip some.
void Engine::CompactHooks() {
    for (int h = 0; h < 3; ++h) {
        HookList& list = hooks_[h];
        // Compacts only above 64 holes and above a quarter of the list: 100 holes among 300
        // entries are squeezed out, 100 among 400 stay.
        if (list.holes <= 64 || list.holes * 4 <= list.items.size()) continue;
        size_t w = 0;
        for (Component* c : list.items)
            if (c) {
                c->hookIndex_[h] = w;
                // The write position never passes the read position, so this works in place and
                // keeps awake order.
                list.items[w++] = c;
            }
        list.items.resize(w);
        list.holes = 0;
    }
}

void Engine::RunModules(void (EngineModule::*hook)()) {
    // A hook may create a module; walking by index keeps the walk valid, and the new one joins this pass.
    for (size_t i = 0; i < moduleOrder_.size(); ++i) (moduleOrder_[i]->*hook)();
}

void Engine::Frame(double unscaledDelta) {
    time_.BeginFrame(unscaledDelta);
    clock_.Advance(unscaledDelta);
    RunModules(&EngineModule::FrameBegin);

    // Start comes before the fixed steps, so a component does not get FixedUpdate ahead of its
    // Start.
    RunPendingStarts();
    // Can be zero, in which case the frame has no fixed pass at all.
    const int steps = time_.FixedStepsDue();
    for (int i = 0; i < steps; ++i) {
        time_.BeginFixedStep();
        ForEachLive(Component::kFixedHook, [](Component& c) { c.FixedUpdate(); });
        RunModules(&EngineModule::FixedStep);
        routines_.Resume(true);
        time_.EndFixedStep();
    }

    // Catches components woken during the fixed steps, so they start before this frame's Update.
    RunPendingStarts();
    ForEachLive(Component::kUpdateHook, [](Component& c) { c.Update(); });
    routines_.Resume(false);
    RunModules(&EngineModule::AfterRoutines);
    ForEachLive(Component::kLateHook, [](Component& c) { c.LateUpdate(); });
    RunModules(&EngineModule::LateUpdate);
    // Until here an object queued for destruction stays on the hook lists: one destroyed in Update
    // still gets its LateUpdate this frame.
    FlushDestroys();
    RunModules(&EngineModule::FrameEnd);
}

// frameDelta must be above zero, or the remaining time never shrinks. The last frame is cut to
// what is left: 1 second in frames of 0.3 runs three of 0.3 and one of about 0.1. The 1e-9 limit
// keeps a rounding remainder from adding an extra frame.
void Engine::Advance(double seconds, double frameDelta) {
    double left = seconds;
    while (left > 1e-9 && !quitRequested_) {
        const double dt = std::min(frameDelta, left);
        Frame(dt);
        left -= dt;
    }
}

void Engine::Destroy(GameObject* object) {
    // The flag makes a second request harmless, so each object is queued once.
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    // A handle is queued, not a pointer, because the object may be freed earlier together with its
    // parent.
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::FlushDestroys() {
    // Destroy hooks may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<Component>> comps;
        // The queue is swapped out first, as the hooks run below can append to it while the batch
        // is walked.
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps)
            if (Component* c = h.Get()) DestroyComponentNow(c);
        std::vector<Handle<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& h : objs)
            if (GameObject* o = h.Get()) DestroyNow(o);
    }
    // Same thresholds as CompactHooks, with liveIndex_ rewritten for each entry that moves.
    if (liveHoles_ > 64 && liveHoles_ * 4 > live_.size()) {
        size_t w = 0;
        for (Component* c : live_)
            if (c) {
                c->liveIndex_ = w;
                live_[w++] = c;
            }
        live_.resize(w);
        liveHoles_ = 0;
    }
    CompactHooks();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    // OnDisable runs while the component does not yet count as destroyed; OnDestroy runs after the
    // flag is set, and only if Awake ever ran.
    Deactivate(*c);
    c->destroyed_ = true;
    c->gameObject_->ForgetLookups();
    if (c->awoken_) c->OnDestroy();
    Unregister(*c);
    // The owner is read before the erase, which frees the component.
    GameObject* owner = c->gameObject_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
    owner->ForgetLookups();
}

void Engine::DestroyNow(GameObject* object) {
    // Hooks first, depth first, while the whole subtree still exists.
    struct Walk {
        Engine& e;
        // An object's own components are handled before those of its children. Setting destroyed_
        // keeps a component from getting its hooks twice.
        void Hooks(GameObject* o) {
            for (auto& c : o->components_) {
                if (c->destroyed_) continue;
                e.Deactivate(*c);
                c->destroyed_ = true;
                o->ForgetLookups();
                if (c->awoken_) c->OnDestroy();
                e.Unregister(*c);
            }
            // Walked by index, so children added by a hook do not break the loop and are torn down
            // as well.
            for (size_t i = 0; i < o->children_.size(); ++i) Hooks(o->children_[i].get());
        }
    } walk{*this};
    walk.Hooks(object);
    std::unique_ptr<GameObject> owned;
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Ownership is taken out of the parent's list first, so the list is already consistent
            // when the subtree is freed at the end.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        DetachRoot(object, owned);
    }
    owned.reset();
}

void Engine::Clear() {
    // A hook run by the flush may call Clear again; the outer call finishes the work.
    if (clearing_) return;
    clearing_ = true;
    // Repeats because an OnDestroy may create new roots. Destroy only queues, so roots_ does not
    // change under the inner loop.
    while (!roots_.empty()) {
        for (auto& r : roots_) Destroy(r.get());
        FlushDestroys();
    }
    pendingStart_.clear();
    clearing_ = false;
}

GameObject* Engine::Find(std::string_view pathOrName, bool includeInactive) const {
    const bool isPath = pathOrName.find('/') != std::string_view::npos;
    if (isPath) {
        std::string_view rest = pathOrName;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        // "Menu/Panel/Close" splits into root name "Menu" and "Panel/Close", which that root
        // resolves itself. "/Menu" has no slash left, so the root itself is the hit. Roots sharing
        // a name are tried in turn until one fits.
        const size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        for (const auto& r : roots_) {
            if (r->name() != rootName || r->IsPendingDestroy()) continue;
            GameObject* hit = slash == std::string_view::npos ? r.get() : r->Find(rest.substr(slash + 1));
            if (hit && (includeInactive || hit->activeInHierarchy())) return hit;
        }
        // Not from a root: a relative path below any object.
        struct Search {
            static GameObject* In(GameObject* o, std::string_view p, bool inactive) {
                // Nothing below an inactive object is active, so the whole branch can be skipped.
                if (!inactive && !o->activeInHierarchy()) return nullptr;
                if (GameObject* hit = o->Find(p); hit && (inactive || hit->activeInHierarchy())) return hit;
                for (auto& c : o->children())
                    if (GameObject* hit = In(c.get(), p, inactive)) return hit;
                return nullptr;
            }
        };
        for (const auto& r : roots_)
            if (GameObject* hit = Search::In(r.get(), rest, includeInactive)) return hit;
        return nullptr;
    }
    struct Search {
        static GameObject* In(GameObject* o, std::string_view name, bool inactive) {
            // Leaves out the whole branch under an object waiting to be destroyed. The search goes
            // depth first, an object before its children, so the first match in tree order wins.
            if (o->IsPendingDestroy() || (!inactive && !o->activeInHierarchy())) return nullptr;
            if (o->name() == name) return o;
            for (auto& c : o->children())
                if (GameObject* hit = In(c.get(), name, inactive)) return hit;
            return nullptr;
        }
    };
    for (const auto& r : roots_)
        if (GameObject* hit = Search::In(r.get(), pathOrName, includeInactive)) return hit;
    return nullptr;
}

void Engine::SetFocus(bool hasFocus) {
    if (hasFocus_ == hasFocus) return;
    hasFocus_ = hasFocus;
    for (EngineModule* m : moduleOrder_) m->FocusChanged(hasFocus);
    // The count is fixed up front: components woken by a callback are not told of this change.
    // Indexing stays valid if live_ grows meanwhile.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
}

size_t Engine::liveComponentCount() const {
    return live_.size() - liveHoles_;
}

void Engine::ReportTransformChange(GameObject& object) {
    // The flag keeps an object from being listed twice, but it is not tested here, so the caller
    // must check it.
    object.transformReported_ = true;
    changedTransforms_.push_back(&object);
}

void Engine::ForgetTransformChange(GameObject& object) {
    // Nulled in place, which keeps the order of first changes; TakeTransformChanges drops the
    // nulls.
    std::replace(changedTransforms_.begin(), changedTransforms_.end(), &object,
                 static_cast<GameObject*>(nullptr));
    object.transformReported_ = false;
}

void Engine::TakeTransformChanges(std::vector<GameObject*>& into) {
    into.clear();
    // The swap hands over the list and leaves the caller's emptied vector to collect the next
    // changes.
    into.swap(changedTransforms_);
    // Nulls must go before the loop, which dereferences each entry.
    std::erase(into, nullptr);
    for (GameObject* o : into) o->transformReported_ = false;
}

}  // namespace eng
