// Single-instance managers. `Instance()` answers the one instance of the running engine
// (eng::Engine::Current()), creating it on first use and running its `OnSingletonInit` once before returning.
// A test that makes a fresh engine therefore gets fresh managers.
//   Singleton<T>      a plain manager, owned by the engine's SingletonRegistry module.
//   MonoSingleton<T>  a manager that is a scene component: the first access finds it in the scene (inactive
//                     objects included) or adds it to a new root object named after the class. Every T
//                     notes itself while it exists, so finding one asks those few, not the whole scene
//                     (which is searched only to pick the first in scene order when there are several).
//                     A manager the scene must carry (its fields are set there) declares
//                     `static constexpr bool kScenePlaced = true;`: when the scene has none, the access logs
//                     an error and answers an inert stand-in (never woken, never initialised, not the
//                     instance), so a too-early access cannot shadow the scene's object, which later accesses
//                     still find.
// Usage: class EventManager : public Singleton<EventManager> { ... void OnSingletonInit() override; };
//        class GameManager : public eng::Component, public MonoSingleton<GameManager> { ... };
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/type_slot.h"
#include "engine/engine.h"

// The readable class name of a type ("GameManager").
std::string SingletonTypeName(const std::type_info& type);

class ISingleton {
  public:
    virtual ~ISingleton() = default;
    // Runs once, right after the instance is made (or first found in the scene).
    virtual void OnSingletonInit() {}
};

// Per-engine bookkeeping of the managers; plain managers are owned here and die with the engine.
class SingletonRegistry : public eng::EngineModule {
  public:
    explicit SingletonRegistry(eng::Engine& engine) : engine_(engine) {}
    ~SingletonRegistry() override;

    eng::Engine& engine() const { return engine_; }

    // Lookups by the manager class's eng::TypeSlot; they run on every Instance() call.
    ISingleton* FindPlain(size_t slot) const {
        return slot < plainSlots_.size() ? plainSlots_[slot] : nullptr;
    }
    // Takes ownership; the caller runs OnSingletonInit afterwards.
    ISingleton* AddPlain(size_t slot, std::unique_ptr<ISingleton> instance);

    // Scene managers already initialised for this engine (a destroyed one reads empty and is found again).
    eng::Component* FindComponent(size_t slot) const;
    void SetComponent(size_t slot, eng::Component* component);

    // The inert stand-in answered for a scene-placed manager the scene lacks; never the registered instance.
    eng::Component* FindStandIn(size_t slot) const;
    void SetStandIn(size_t slot, eng::Component* component);
    // Logs the missing scene manager once per class and engine.
    void ReportMissingScenePlaced(const std::type_info& type);

    // Class names of the managers in the order they were made (start-up order checks, diagnostics).
    const std::vector<std::string>& creationOrder() const { return creationOrder_; }
    void NoteCreated(const std::type_info& type) { creationOrder_.push_back(SingletonTypeName(type)); }

    // The registry of the current engine; aborts with a log line when no engine exists (a programming fault).
    static SingletonRegistry& Current();

  private:
    eng::Engine& engine_;
    std::vector<std::unique_ptr<ISingleton>> plain_;  // in creation order
    std::vector<ISingleton*> plainSlots_;
    std::vector<eng::Handle<eng::Component>> componentSlots_;
    std::vector<eng::Handle<eng::Component>> standInSlots_;
    std::vector<std::string> reportedMissing_;
    std::vector<std::string> creationOrder_;
};

template <class T>
class Singleton : public ISingleton {
  public:
    static T& Instance() {
        SingletonRegistry& reg = SingletonRegistry::Current();
        if (ISingleton* found = reg.FindPlain(eng::TypeSlot<T>())) return static_cast<T&>(*found);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        reg.AddPlain(eng::TypeSlot<T>(), std::move(owned));
        reg.NoteCreated(typeid(T));
        ref.OnSingletonInit();
        return ref;
    }
    // The instance if it was made already, else nullptr; never creates.
    static T* Existing() {
        eng::Engine* engine = eng::Engine::Current();
        if (!engine) return nullptr;
        auto* reg = engine->FindModule<SingletonRegistry>();
        return reg ? static_cast<T*>(reg->FindPlain(eng::TypeSlot<T>())) : nullptr;
    }
};

template <class T>
class MonoSingleton : public ISingleton {
  protected:
    MonoSingleton() { Made().push_back(this); }
    ~MonoSingleton() override { std::erase(Made(), this); }

  public:
    static T& Instance() {
        SingletonRegistry& reg = SingletonRegistry::Current();
        const size_t slot = eng::TypeSlot<T>();
        if (eng::Component* found = reg.FindComponent(slot)) return static_cast<T&>(*found);
        eng::Engine& engine = reg.engine();
        T* placed = FindPlaced(engine, reg.FindStandIn(slot));
        if (!placed) {
            if constexpr (ScenePlaced()) {
                reg.ReportMissingScenePlaced(typeid(T));
                if (eng::Component* standIn = reg.FindStandIn(slot)) return static_cast<T&>(*standIn);
                T* standIn = engine.CreateInactiveObject(ClassName())->template AddComponent<T>();
                reg.SetStandIn(slot, standIn);
                return *standIn;
            }
            placed = engine.CreateObject(ClassName())->template AddComponent<T>();
            // Its Awake may already have asked for the instance (and found it in the scene): init only once.
            if (eng::Component* again = reg.FindComponent(slot)) return static_cast<T&>(*again);
        }
        reg.SetComponent(slot, placed);
        reg.NoteCreated(typeid(T));
        placed->OnSingletonInit();
        return *placed;
    }
    static T* Existing() {
        eng::Engine* engine = eng::Engine::Current();
        if (!engine) return nullptr;
        auto* reg = engine->FindModule<SingletonRegistry>();
        return reg ? static_cast<T*>(reg->FindComponent(eng::TypeSlot<T>())) : nullptr;
    }

  private:
    static constexpr bool ScenePlaced() {
        if constexpr (requires { T::kScenePlaced; })
            return T::kScenePlaced;
        else
            return false;
    }
    // Every T alive in the process, this engine's or another's, attached or still being made. Never freed, so
    // a component outliving the statics at exit can still take itself off.
    static std::vector<MonoSingleton*>& Made() {
        static auto* made = new std::vector<MonoSingleton*>();
        return *made;
    }
    // The first T in scene order (inactive objects included) that is not the stand-in. The engine makes every
    // object inside its tree, so a T attached to one of this engine's objects and not destroyed is in the
    // scene: with one such T there is nothing to search.
    static T* FindPlaced(eng::Engine& engine, const eng::Component* standIn) {
        T* only = nullptr;
        for (MonoSingleton* made : Made()) {
            // One still being made is not attached yet, and one being torn down is marked destroyed.
            T* t = dynamic_cast<T*>(made);
            if (!t || t == standIn || t->destroyed()) continue;
            const eng::GameObject* object = t->gameObject();
            if (!object || &object->engine() != &engine) continue;
            if (only) return SearchScene(engine, standIn);
            only = t;
        }
        return only;
    }
    static T* SearchScene(eng::Engine& engine, const eng::Component* standIn) {
        if (!standIn) return engine.template FindObjectOfType<T>(true);
        for (T* candidate : engine.template FindObjectsOfType<T>(true))
            if (candidate != standIn) return candidate;
        return nullptr;
    }
    // The new object is named after the class ("GameManager"); a manager may set `static constexpr const
    // char* kObjectName` instead.
    static std::string ClassName() {
        if constexpr (requires { T::kObjectName; })
            return T::kObjectName;
        else
            return SingletonTypeName(typeid(T));
    }
};
