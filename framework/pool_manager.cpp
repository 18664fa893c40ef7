/*
 * Hands out scene objects by pool name and takes them back for reuse. A request goes to the named
 * ObjectPool, which returns a parked instance or calls its factory, and the factory builds one
 * from the template loaded when the pool was made. Recycling deactivates the object, moves it
 * under the holder node and parks a handle to it. Pool, holder and template sit in three maps
 * under the same name, filled together by CreateNewPool.
 */
#include "framework/pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"

ENG_REGISTER_COMPONENT_AS(PoolManager, "PoolManager")

// --- ObjectPool
// ------------------------------------------------------------------------------------------------

PoolObj* ObjectPool::Get() {
    while (!parked_.empty()) {
        eng::Handle<PoolObj> h = parked_.back();
        parked_.pop_back();
        if (PoolObj* p = h.Get(); p && !p->IsPendingDestroy())
            return p;  // one destroyed while parked is gone
    }
    return factory_ ? factory_() : nullptr;
}

void ObjectPool::Release(PoolObj* object) {
    // Parking an object twice would let two later Get calls hand the same instance to two users.
    if (!object || IsParked(object)) return;
    parked_.emplace_back(object);
}

bool ObjectPool::IsParked(const PoolObj* object) const {
    return std::any_of(parked_.begin(), parked_.end(), [object](const auto& h) { return h.Get() == object; });
}

size_t ObjectPool::parkedCount() const {
    // Handles whose object was destroyed stay in the list until Get reaches them, so they are left
    // out of the count.
    return size_t(std::count_if(parked_.begin(), parked_.end(), [](const auto& h) { return bool(h); }));
}

// --- PoolManager
// -----------------------------------------------------------------------------------------------

std::vector<PoolData> PoolManager::PresetPools() {
    std::vector<PoolData> presets;
    // Seven numbers times two states give 14 pools: Obj_Chip1_StateA, Obj_Chip1_StateB,
    // Obj_Chip2_StateA and so on. At 30 each that is 420 objects.
    for (int line = 1; line <= 7; ++line)
        for (const char* state : {"A", "B"})
            presets.push_back({"Obj_Chip" + std::to_string(line) + "_State" + state, 30});
    return presets;
}

void PoolManager::OnSingletonInit() {
    if (!m_ResLoader)
        m_ResLoader = std::make_unique<eng::ResLoader>(engine().Module<eng::Platform>().assets());
    m_Pools.clear();
    m_RecycleNodes.clear();
    for (const PoolData& data : m_PoolDatas) CreateNewPool(data.PoolName, data.DefauleCount);
}

PoolObj* PoolManager::Instantiate(const std::string& poolName) {
    eng::Engine& engine = this->engine();
    eng::ResLoader* loader = m_ResLoader.get();
    const eng::Json* doc = nullptr;
    if (auto it = templates_.find(poolName); it != templates_.end()) doc = it->second.get();
    eng::GameObject* object = nullptr;
    if (doc) {
        eng::SceneLoader sceneLoader(engine, [loader](const std::string& name) -> const eng::Json* {
            return loader->LoadJson("Prefabs/" + name + ".json").get();  // the loader holds it
        });
        object = sceneLoader.Instantiate(*doc, nullptr, true);
    }
    // A template that is missing (the store logged it) still gives an object, so its users go on.
    if (!object) object = engine.CreateObject(poolName + "(Clone)");
    PoolObj* pooled = object->GetComponent<PoolObj>();
    if (!pooled) pooled = object->AddComponent<PoolObj>();
    return pooled;
}

ObjectPool& PoolManager::CreateNewPool(const std::string& poolName, int defauleCount) {
    if (!m_ResLoader)
        m_ResLoader = std::make_unique<eng::ResLoader>(engine().Module<eng::Platform>().assets());
    // Loaded before the first Get below, whose factory reads it from templates_.
    templates_[poolName] = m_ResLoader->LoadJson("Prefabs/" + poolName + ".json");
    auto it =
        m_Pools.insert_or_assign(poolName, ObjectPool([this, poolName] { return Instantiate(poolName); }))
            .first;
    // Nodes of a std::map do not move, so this reference stays valid while other pools are added.
    ObjectPool& pool = it->second;
    eng::GameObject* holder = engine().CreateObject(poolName, gameObject());
    m_RecycleNodes[poolName] = holder;

    if (defauleCount > 0) {
        // New objects are held back until all are made. Released inside the loop, the first would
        // be handed out again by the next Get, and asking for 30 would make just one.
        std::vector<eng::Handle<PoolObj>> made;
        for (int i = 0; i < defauleCount; ++i) {
            PoolObj* p = pool.Get();
            if (!p) continue;
            p->gameObject()->SetParent(holder);
            p->OnPreload();
            made.emplace_back(p);
        }
        // OnPreload is virtual and may have moved or destroyed an object, hence the handles and
        // the second SetParent.
        for (const auto& h : made)
            if (PoolObj* p = h.Get()) {
                p->gameObject()->SetParent(holder);
                pool.Release(p);
            }
    }
    return pool;
}

ObjectPool* PoolManager::GetPool(const std::string& poolName) {
    auto it = m_Pools.find(poolName);
    return it == m_Pools.end() ? nullptr : &it->second;
}

eng::GameObject* PoolManager::RecycleNode(const std::string& poolName) const {
    auto it = m_RecycleNodes.find(poolName);
    return it == m_RecycleNodes.end() ? nullptr : it->second.Get();
}

PoolObj* PoolManager::CreateObjImpl(const std::string& poolName, eng::GameObject* parent) {
    ObjectPool* pool = GetPool(poolName);
    if (!pool) pool = &CreateNewPool(poolName, 0);
    PoolObj* p = pool->Get();
    if (!p) return nullptr;
    eng::GameObject* object = p->gameObject();
    object->SetActive(true);
    if (parent) object->SetParent(parent);
    std::string name = object->name();
    // Erases the 7 characters of "(Clone)" wherever they occur, so "Chip(Clone)(Clone)" becomes
    // "Chip".
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    object->SetName(name);
    object->SetLocalScale({1, 1, 1});
    // Called last, so an override finds the object already active, parented, renamed and at scale
    // 1.
    p->OnCreate(poolName);
    return p;
}

void PoolManager::Recycle(const std::string& poolName, PoolObj* object) {
    ObjectPool* pool = GetPool(poolName);
    if (!pool) {
        eng::Log::Error("不存在对象池:" + poolName);
        return;
    }
    if (!object) return;
    object->gameObject()->SetActive(false);
    object->gameObject()->SetParent(RecycleNode(poolName));
    pool->Release(object);
    object->OnRecycle();
}
