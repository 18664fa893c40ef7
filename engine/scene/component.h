// Behaviour attached to a scene object. Hooks run in this order over a component's life:
//   Awake      once, the first time its object is active in the hierarchy (at once if it already is)
//   OnEnable   after Awake, and each time the component or its object becomes active again
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  when the component or its object becomes inactive, and before OnDestroy
//   OnDestroy  once, when the object or component is destroyed (only if Awake ran)
//   OnApplicationFocus(bool)   when the application gains or loses focus
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace eng {

class Engine;
class GameObject;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Set while its object is torn down, before it is freed; finds and lookups pass over it from then on.
    bool destroyed() const { return destroyed_; }

    // The type name the component registry knows this class by ("" when unregistered).
    const std::string& TypeName() const { return typeName_; }

    // Reads the component's fields from scene or template data. Unknown members are ignored.
    virtual void Deserialize(const nlohmann::json& fields);

    // Routines run while the object is active in the hierarchy; deactivating or destroying it stops them.
    // The first step runs before StartRoutine returns; a routine that ends there leaves an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Runs `action` after `seconds` of game time, as a routine of this component.
    RoutineHandle Invoke(std::function<void()> action, float seconds);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only tell the engine the hook is not overridden, so idle components cost nothing per
    // frame; an override never needs to call them.
    virtual void FixedUpdate() { unusedHooks_ |= kFixedHook; }
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;

    GameObject* gameObject_ = nullptr;
    // The flags the frame's hook passes read sit with the vtable pointer, in the component's first cache
    // line.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    static constexpr uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4;
    uint8_t unusedHooks_ = 0;
    std::string typeName_;
    size_t liveIndex_ = SIZE_MAX;                           // slot in the engine's list of awake components
    size_t hookIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // slots in the engine's per-hook lists
    uint64_t awakeSerial_ = 0;                              // the order of Awake, which updates follow
};

}  // namespace eng
