/*
 * Sends pooled objects back to PoolManager under the pool name that OnCreate stored, either one
 * object or the active ones below it.
 */
#include "framework/pool_obj.h"

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/pool_manager.h"

ENG_REGISTER_COMPONENT_AS(PoolObj, "PoolObj")

void PoolObj::OnPreload() {
    gameObject()->SetActive(false);
}

void PoolObj::OnCreate(const std::string& poolName) {
    PoolName = poolName;
}

void PoolObj::RecycleSelf(bool includeChild) {
    PoolManager::Instance().Recycle(PoolName, this);
    if (includeChild) RecycleChilds();
}

void PoolObj::RecycleChilds() {
    // Collected first: recycling moves the objects under their holders while we walk.
    std::vector<PoolObj*> found = gameObject()->GetComponentsInChildren<PoolObj>(false);
    // Handles, since recycling one object may destroy another still in the list. Each goes
    // straight to the manager with its own PoolName, past any RecycleSelf override.
    std::vector<eng::Handle<PoolObj>> others;
    for (PoolObj* p : found)
        if (p != this) others.emplace_back(p);
    PoolManager& pools = PoolManager::Instance();
    for (const auto& h : others)
        if (PoolObj* p = h.Get()) pools.Recycle(p->PoolName, p);
}
