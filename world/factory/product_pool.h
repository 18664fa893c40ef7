// Taking product objects and effects from the framework's pools, in one place for the machines.
#pragma once

#include <string>

#include "framework/pool_manager.h"

namespace eng {
class GameObject;
}

// An object of pool `poolName` as T, parented to `parent` (nullptr when the pool gives none).
template <class T>
T* TakeFromPool(const std::string& poolName, eng::GameObject* parent) {
    return PoolManager::Instance().CreateObj<T>(poolName, parent);
}
