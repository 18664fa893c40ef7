// The tap handlers that a finger step may name in its tree ("className" + "apiName"). Only the pairs listed
// here can be reached: a tree cannot call into anything by a name of its choosing.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {
class GameObject;
}

class GuideHandlers {
  public:
    enum class Miss { None, Class, Method, Component };
    struct Resolved {
        Miss miss = Miss::None;
        std::function<void()> call;
    };
    // The handler of that class and method on the component of that class found on `target` or its nearest
    // ancestor.
    static Resolved Resolve(const std::string& className, const std::string& apiName,
                            eng::GameObject* target);
    static bool Has(const std::string& className, const std::string& apiName);
};
