// Component types by name, so scenes and templates can be data. Register with
//   ENG_REGISTER_COMPONENT(BoxCollider)            // name = class name
//   ENG_REGISTER_COMPONENT_AS(Building_加工区, "Building_加工区")
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();
    bool Register(const std::string& name, Factory factory);
    // A new component of that type, its TypeName set; nullptr for an unknown name.
    std::unique_ptr<Component> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    std::vector<std::string> Names() const;

  private:
    // Hashed: a scene build asks once per component, thousands of times.
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace eng

#define ENG_REGISTRY_CONCAT_INNER(a, b) a##b
#define ENG_REGISTRY_CONCAT(a, b) ENG_REGISTRY_CONCAT_INNER(a, b)
#define ENG_REGISTER_COMPONENT_AS(Type, Name)                                          \
    namespace {                                                                        \
    [[maybe_unused]] const bool ENG_REGISTRY_CONCAT(kRegisteredComponent_, __LINE__) = \
        ::eng::ComponentRegistry::Instance().Register(Name, [] {                       \
            return std::unique_ptr<::eng::Component>(std::make_unique<Type>());        \
        });                                                                            \
    }
#define ENG_REGISTER_COMPONENT(Type) ENG_REGISTER_COMPONENT_AS(Type, #Type)
