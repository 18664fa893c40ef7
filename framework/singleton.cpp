#include "framework/singleton.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name; on failure it is null, which free accepts.
    std::free(demangled);
    return name;
}

SingletonRegistry::~SingletonRegistry() {
    // Newest first: a manager made later may lean on an older one while it goes.
    while (!plain_.empty()) {
        // Emptied before the destructor runs, so a lookup made meanwhile gets null, not a dying
        // object, while older managers are still found.
        std::replace(plainSlots_.begin(), plainSlots_.end(), plain_.back().get(),
                     static_cast<ISingleton*>(nullptr));
        plain_.pop_back();
    }
}

ISingleton* SingletonRegistry::AddPlain(size_t slot, std::unique_ptr<ISingleton> instance) {
    ISingleton* raw = instance.get();
    plain_.push_back(std::move(instance));
    // Slots may arrive in any order: a first manager with slot 5 grows this to six entries, 0 to 4
    // null.
    if (plainSlots_.size() <= slot) plainSlots_.resize(slot + 1, nullptr);
    plainSlots_[slot] = raw;
    return raw;
}

eng::Component* SingletonRegistry::FindComponent(size_t slot) const {
    if (slot >= componentSlots_.size()) return nullptr;
    eng::Component* c = componentSlots_[slot].Get();
    // A component awaiting destruction counts as absent, so MonoSingleton::Instance() looks for
    // another or makes one.
    return c && !c->IsPendingDestroy() ? c : nullptr;
}

void SingletonRegistry::SetComponent(size_t slot, eng::Component* component) {
    if (componentSlots_.size() <= slot) componentSlots_.resize(slot + 1);
    componentSlots_[slot] = eng::Handle<eng::Component>(component);
}

eng::Component* SingletonRegistry::FindStandIn(size_t slot) const {
    return slot < standInSlots_.size() ? standInSlots_[slot].Get() : nullptr;
}

void SingletonRegistry::SetStandIn(size_t slot, eng::Component* component) {
    if (standInSlots_.size() <= slot) standInSlots_.resize(slot + 1);
    standInSlots_[slot] = eng::Handle<eng::Component>(component);
}

void SingletonRegistry::ReportMissingScenePlaced(const std::type_info& type) {
    const std::string name = SingletonTypeName(type);
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) != reportedMissing_.end()) return;
    reportedMissing_.push_back(name);
    eng::Log::Error("场景中没有" + name + ", 它必须放在场景里");
}

SingletonRegistry& SingletonRegistry::Current() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        eng::Log::Error("单例管理器需要一个运行中的引擎");
        std::abort();
    }
    return engine->Module<SingletonRegistry>();
}
