/*
 * Keeps a map from task names to factories and makes a fresh task on request.
 */
#include "engine/bt/task_registry.h"

namespace eng {

TaskRegistry& TaskRegistry::Instance() {
    // Built on first use, so static registrations in other source files can run in any order.
    static TaskRegistry registry;
    return registry;
}

bool TaskRegistry::Register(const std::string& name, Factory factory) {
    // A name registered twice keeps the later factory.
    factories_[name] = std::move(factory);
    return true;
}

std::unique_ptr<Task> TaskRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> TaskRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace eng
