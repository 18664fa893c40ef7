/*
 * Turns a class name and method name into a ready-made call on a component in the scene. The
 * static table holds one binder for each permitted pair. Resolve looks up the class, then the
 * method, then lets the binder climb from the target through its parents, and it reports the first
 * of these stages that failed.
 */
#include "tutorial/guide_handlers.h"

#include <map>
#include <utility>

#include "engine/scene/game_object.h"
#include "world/agents/transpot_car.h"

namespace {
// Finds the component on the object or its nearest ancestor and binds the method to it.
using Binder = std::function<std::function<void()>(eng::GameObject*)>;

template <class T, void (T::*Method)()>
Binder Bind() {
    return [](eng::GameObject* target) -> std::function<void()> {
        for (eng::GameObject* o = target; o; o = o->parent())
            if (T* c = o->GetComponent<T>()) {
                // The closure keeps a handle and tests it at call time, so a tap after the
                // component is gone does nothing.
                eng::Handle<T> handle(c);
                return [handle] {
                    if (handle) (handle.Get()->*Method)();
                };
            }
        // An empty function, also the answer for a null target, is what Resolve reports as
        // Miss::Component.
        return nullptr;
    };
}

const std::map<std::string, std::map<std::string, Binder>>& Table() {
    static const std::map<std::string, std::map<std::string, Binder>> table = {
        {"TranspotCar", {{"OnClickMouseDown", Bind<TranspotCar, &TranspotCar::OnClickMouseDown>()}}},
    };
    return table;
}
}  // namespace

bool GuideHandlers::Has(const std::string& className, const std::string& apiName) {
    auto c = Table().find(className);
    return c != Table().end() && c->second.count(apiName) != 0;
}

GuideHandlers::Resolved GuideHandlers::Resolve(const std::string& className, const std::string& apiName,
                                               eng::GameObject* target) {
    auto c = Table().find(className);
    if (c == Table().end()) return {Miss::Class, nullptr};
    auto m = c->second.find(apiName);
    if (m == c->second.end()) return {Miss::Method, nullptr};
    std::function<void()> call = m->second(target);
    if (!call) return {Miss::Component, nullptr};
    return {Miss::None, std::move(call)};
}
