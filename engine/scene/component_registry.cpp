/*
 * Maps type names to factories, so that components can be built from a name alone and carry that
 * name afterwards.
 */
#include "engine/scene/component_registry.h"

#include <algorithm>

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registrations made during static initialization work in whatever
    // order the source files are initialized.
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto c = it->second();
    c->typeName_ = name;
    return c;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : factories_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
