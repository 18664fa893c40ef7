// Timed animation events and the registry that turns an event's function name into a call on a component.
// A handler runs on every component of the animated object whose type registered that name:
//   void Transform_Arm::ZhuangHuo() { ... }
//   ENG_ANIMATION_EVENT(Transform_Arm, ZhuangHuo)              // in the .cpp; the method must be public
// Handlers may take no argument or the event (const eng::AnimationEvent&) for its parameters.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class GameObject;

struct AnimationEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // the handler's name
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// One clip or animator state: its length, whether it loops, its own speed and its events.
struct AnimationClipInfo {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::string next;  // animator states: the state that follows when a non-looping one ends ("": hold)
};

// Reads { "name", "length", "loop", "speed", "next", "events": [ { "time", "function", "string", "float",
// "int" } ] } entries; events are kept in time order.
std::vector<AnimationClipInfo> ReadClips(const nlohmann::json& array);

class AnimationEventRegistry {
  public:
    // Calls the handler when the component is of its type; false when it is not.
    using Handler = std::function<bool(Component&, const AnimationEvent&)>;

    static AnimationEventRegistry& Instance();

    bool Register(const std::string& name, std::type_index type, Handler handler);
    template <class T>
    bool Register(const std::string& name, void (T::*method)()) {
        return Register(name, typeid(T), [method](Component& c, const AnimationEvent&) {
            T* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <class T>
    bool Register(const std::string& name, void (T::*method)(const AnimationEvent&)) {
        return Register(name, typeid(T), [method](Component& c, const AnimationEvent& e) {
            T* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)(e);
            return t != nullptr;
        });
    }

    // Runs the event on each component of the object that has a handler for it (the handler registered for
    // its exact type first, else the first for a base type); answers how many ran. None: a warning.
    int Dispatch(GameObject& object, const AnimationEvent& event) const;

  private:
    struct Entry {
        std::type_index type;
        Handler handler;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> handlers_;
};

}  // namespace eng

#define ENG_ANIM_EVENT_CONCAT_INNER(a, b) a##b
#define ENG_ANIM_EVENT_CONCAT(a, b) ENG_ANIM_EVENT_CONCAT_INNER(a, b)
#define ENG_ANIMATION_EVENT(Type, Method)                                           \
    namespace {                                                                     \
    [[maybe_unused]] const bool ENG_ANIM_EVENT_CONCAT(kAnimationEvent_, __LINE__) = \
        ::eng::AnimationEventRegistry::Instance().Register(#Method, &Type::Method); \
    }
