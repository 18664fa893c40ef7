/*
 * Reads clips with their timed events from JSON and delivers an event to the components of an
 * object. The registry maps a function name to a list of typed handlers; Register appends to it
 * and Dispatch searches it when an event fires. Handlers are expected to be registered before the
 * event fires, since a name without a receiver only logs a warning.
 */
#include "engine/anim/animation_event.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace eng {

// Anything but an array gives an empty list, and entries that are not objects are skipped without
// affecting their neighbours.
std::vector<AnimationClipInfo> ReadClips(const Json& array) {
    std::vector<AnimationClipInfo> out;
    if (!array.is_array()) return out;
    for (const Json& j : array) {
        if (!j.is_object()) continue;
        AnimationClipInfo clip;
        ReadField(j, "name", clip.name);
        ReadField(j, "length", clip.length);
        ReadField(j, "loop", clip.loop);
        ReadField(j, "speed", clip.speed);
        ReadField(j, "next", clip.next);
        // A negative length becomes 0, so code that plays the clip never sees a length below zero.
        clip.length = std::max(0.0f, clip.length);
        if (auto it = j.find("events"); it != j.end() && it->is_array()) {
            for (const Json& e : *it) {
                if (!e.is_object()) continue;
                AnimationEvent event;
                ReadField(e, "time", event.time);
                ReadField(e, "function", event.function);
                ReadField(e, "string", event.stringParameter);
                ReadField(e, "float", event.floatParameter);
                ReadField(e, "int", event.intParameter);
                clip.events.push_back(std::move(event));
            }
        }
        // The sort is stable, so events with the same time keep their order from the data.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        out.push_back(std::move(clip));
    }
    return out;
}

AnimationEventRegistry& AnimationEventRegistry::Instance() {
    // Created on first use, so registrations made by static initialisers in other source files
    // work in whatever order those files are initialised.
    static AnimationEventRegistry registry;
    return registry;
}

bool AnimationEventRegistry::Register(const std::string& name, std::type_index type, Handler handler) {
    // Several types can share one name. Their order of registration matters, because Dispatch
    // takes the first entry that fits. The constant true lets a static variable's initialiser make
    // the call.
    handlers_[name].push_back({type, std::move(handler)});
    return true;
}

int AnimationEventRegistry::Dispatch(GameObject& object, const AnimationEvent& event) const {
    const auto found = handlers_.find(event.function);
    int ran = 0;
    if (found != handlers_.end()) {
        // A handler may add or remove components; walk a snapshot, skipping those destroyed meanwhile.
        std::vector<Handle<Component>> components;
        for (const auto& c : object.components()) components.emplace_back(c.get());
        for (const auto& h : components) {
            Component* c = h.Get();
            if (!c || c->IsPendingDestroy()) continue;
            // This is the component's run-time type, so a derived component is not mistaken for
            // its base here.
            const std::type_index type(typeid(*c));
            const auto exact = std::find_if(found->second.begin(), found->second.end(),
                                            [&](const Entry& e) { return e.type == type; });
            if (exact != found->second.end()) {
                exact->handler(*c, event);
                ++ran;
                continue;
            }
            // Without an exact match each handler tries its own cast and answers false when the
            // component is not of its type. The loop stops at the first that accepts, so a
            // component handles an event at most once.
            for (const Entry& e : found->second)
                if (e.handler(*c, event)) {
                    ++ran;
                    break;
                }
        }
    }
    if (ran == 0)
        Log::Warning("Animation event \"" + event.function + "\" has no receiver on " + object.Path());
    return ran;
}

}  // namespace eng
