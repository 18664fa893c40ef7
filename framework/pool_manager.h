// Named pools of scene objects. A pool bears its template's name: new instances are made from
// "Prefabs/<pool name>.json", and taking from a pool that does not exist yet creates it (empty). Parked
// objects are inactive under the pool's holder node, a child of the manager named after the pool. Pools never
// shrink. At creation the manager fills the fourteen chip-model pools "Obj_Chip1_StateA" ..
// "Obj_Chip7_StateB" with 30 instances each.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/pool_obj.h"
#include "framework/singleton.h"

struct PoolData {
    std::string PoolName;
    int DefauleCount = 0;
};

// The simple pool: parked instances and a factory for when none is parked.
class ObjectPool {
  public:
    explicit ObjectPool(std::function<PoolObj*()> factory) : factory_(std::move(factory)) {}
    // A parked instance when there is one (the most recently parked), else a new one (may be nullptr).
    PoolObj* Get();
    // Parks the object; one already parked is not parked twice.
    void Release(PoolObj* object);
    size_t parkedCount() const;
    bool IsParked(const PoolObj* object) const;

  private:
    std::function<PoolObj*()> factory_;
    std::vector<eng::Handle<PoolObj>> parked_;
};

class PoolManager : public GameBehaviour, public MonoSingleton<PoolManager> {
  public:
    static constexpr const char* kObjectName = "PoolManager";

    // Makes the preset pools in preset order.
    void OnSingletonInit() override;

    ObjectPool& CreateNewPool(const std::string& poolName, int defauleCount);

    // Takes an object: active, under `parent` when given, its name without "(Clone)", local scale 1, then its
    // OnCreate. nullptr when the object is not a T (or the template makes nothing).
    template <class T = PoolObj>
    T* CreateObj(const std::string& poolName, eng::GameObject* parent = nullptr) {
        return dynamic_cast<T*>(CreateObjImpl(poolName, parent));
    }
    // Deactivates the object, parks it under the pool's holder node, then calls its OnRecycle. An unknown
    // pool is logged ("不存在对象池:" + name) and the object is left as it is.
    void Recycle(const std::string& poolName, PoolObj* object);

    bool HasPool(const std::string& poolName) const { return m_Pools.count(poolName) != 0; }
    ObjectPool* GetPool(const std::string& poolName);
    eng::GameObject* RecycleNode(const std::string& poolName) const;
    const std::vector<PoolData>& poolDatas() const { return m_PoolDatas; }

    static std::vector<PoolData> PresetPools();

  private:
    PoolObj* CreateObjImpl(const std::string& poolName, eng::GameObject* parent);
    PoolObj* Instantiate(const std::string& poolName);

    std::map<std::string, ObjectPool> m_Pools;
    std::map<std::string, eng::Handle<eng::GameObject>> m_RecycleNodes;
    std::map<std::string, std::shared_ptr<const eng::Json>> templates_;  // none for a missing template
    std::vector<PoolData> m_PoolDatas = PresetPools();
};
