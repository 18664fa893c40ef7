// The runtime: owns the scene, the clocks and the routine scheduler, and runs one frame in a fixed order:
//   modules' FrameBegin (input) -> fixed steps (FixedUpdate hooks, modules' FixedStep: triggers, navigation,
//   routines waiting for a fixed step) -> Update hooks -> routines -> modules' AfterRoutines (tweens) ->
//   LateUpdate hooks -> modules' LateUpdate (billboards, camera follow) -> destroys -> modules' FrameEnd.
// Drawing is outside: the app draws after Frame() returns. One thread; tests drive frames themselves.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/type_slot.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"

namespace eng {

// A subsystem of the engine (tweens, physics, input, ...) with hooks at fixed points of the frame.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void FrameBegin() {}
    virtual void FixedStep() {}
    virtual void AfterRoutines() {}
    virtual void LateUpdate() {}
    virtual void FrameEnd() {}
    // The application gained or lost focus (before components hear of it).
    virtual void FocusChanged(bool /*hasFocus*/) {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently created one).
    static Engine* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    WallClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Runs one frame of `unscaledDelta` seconds.
    void Frame(double unscaledDelta);
    // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void Advance(double seconds, double frameDelta = 1.0 / 60.0);

    // Scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Created with activeSelf false, so that a whole tree can be put together before anything wakes.
    GameObject* CreateInactiveObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (OnDisable, OnDestroy, then freed; handles then read empty).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "Name" anywhere, or "Root/Child/Name" from a root; active objects only unless includeInactive.
    GameObject* Find(std::string_view pathOrName, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // Destroys every object at once (tests and shutdown).
    void Clear();

    void SetFocus(bool hasFocus);
    bool hasFocus() const { return hasFocus_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Modules are created on first use and live as long as the engine, in creation order.
    template <class T>
    T& Module() {
        if (T* found = FindModule<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        moduleOrder_.push_back(owned.get());
        const size_t slot = TypeSlot<T>();
        if (moduleSlots_.size() <= slot) moduleSlots_.resize(slot + 1, nullptr);
        moduleSlots_[slot] = owned.get();
        modules_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        const size_t slot = TypeSlot<T>();
        return slot < moduleSlots_.size() ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
    }

    size_t liveComponentCount() const;
    // Watched objects (GameObject::AddTransformWatcher) whose world pose changed since the last call, each
    // once, in the order of their first change.
    // `into` is emptied first; passing the same vector every time keeps its capacity.
    void TakeTransformChanges(std::vector<GameObject*>& into);

  private:
    friend class GameObject;
    friend class Component;

    // Runs Awake (first time), OnEnable and queues Start for a component whose object became active.
    void Activate(Component& component);
    void Deactivate(Component& component);
    void Unregister(Component& component);
    void RunPendingStarts();
    void RunModules(void (EngineModule::*hook)());
    template <class Fn>
    void ForEachLive(uint8_t hook, Fn&& fn);
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DetachRoot(GameObject* object, std::unique_ptr<GameObject>& out);

    Time time_;
    WallClock clock_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // awake components; null slots are compacted after destroys
    // Per hook (fixed, update, late) the enabled components on active objects that may override it, in awake
    // order. One that turns out not to override a hook leaves that list at its first call, and one disabled
    // or deactivated leaves them all, so a pass walks only real work. Components enabled again wait in
    // `pending` and are merged in by awake order before the hook's next pass.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
        std::vector<Component*> pending;
        std::vector<Component*> spare;  // the merge's buffer
    };
    static constexpr size_t kHookPending = SIZE_MAX - 1;
    HookList hooks_[3];
    uint64_t awakeSerial_ = 0;
    void DropFromHook(Component& c, int hook);
    void Enlist(Component& c);
    void Delist(Component& c);
    void MergePending(int hook);
    void CompactHooks();

    void ReportTransformChange(GameObject& object);
    void ForgetTransformChange(GameObject& object);
    std::vector<GameObject*> changedTransforms_;  // null where an object died before collection
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleOrder_;
    std::vector<EngineModule*> moduleSlots_;  // by TypeSlot of the module's class
    bool hasFocus_ = true;
    bool quitRequested_ = false;
    bool clearing_ = false;
    size_t liveHoles_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace eng
