#include "framework/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.h"

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

SingletonRegistry::~SingletonRegistry() {
    // Newest first: a manager made later may lean on an older one while it goes.
    for (auto it = plainOrder_.rbegin(); it != plainOrder_.rend(); ++it) plain_.erase(*it);
}

ISingleton* SingletonRegistry::FindPlain(std::type_index type) const {
    auto it = plain_.find(type);
    return it == plain_.end() ? nullptr : it->second.get();
}

ISingleton* SingletonRegistry::AddPlain(std::type_index type, std::unique_ptr<ISingleton> instance) {
    ISingleton* raw = instance.get();
    plain_[type] = std::move(instance);
    plainOrder_.push_back(type);
    return raw;
}

eng::Component* SingletonRegistry::FindComponent(std::type_index type) const {
    auto it = components_.find(type);
    if (it == components_.end()) return nullptr;
    eng::Component* c = it->second.Get();
    return c && !c->IsPendingDestroy() ? c : nullptr;
}

void SingletonRegistry::SetComponent(std::type_index type, eng::Component* component) {
    components_[type] = eng::Handle<eng::Component>(component);
}

SingletonRegistry& SingletonRegistry::Current() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        eng::Log::Error("单例管理器需要一个运行中的引擎");
        std::abort();
    }
    return engine->Module<SingletonRegistry>();
}
