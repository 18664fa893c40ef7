/*
 * Keeps a stream of pooled chip models moving along a fixed path. Each pass of the routine spawns
 * one chip, starts its move, waits briefly and starts the next pass. OnEnable must have filled
 * MyPath_List before a pass runs, and the owner given to Init decides which chips are shown.
 */
#include "world/factory/packer_stream.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/pool_manager.h"
#include "framework/pool_obj.h"
#include "world/factory/obj_chip_item.h"
#include "world/factory/packer.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Obj_BaoZhuang, "Obj_BaoZhuang")

namespace {
float RandomPause() {
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.05f, 0.2f)(rng);
}
}  // namespace

void Obj_BaoZhuang::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    ReadRefList(fields, "MyPointNode_List", pointPaths_);
}

void Obj_BaoZhuang::Init(EqCompontent_打包机* owner) {
    MyeqCompontent = owner;
}

void Obj_BaoZhuang::OnEnable() {
    // The way points are looked up while the list is empty, but their positions are read again on
    // each enable, so points moved in between are followed.
    if (MyPointNode_List.empty())
        for (eng::GameObject* p : ResolveSceneRefs(*gameObject(), pointPaths_))
            MyPointNode_List.emplace_back(p);
    MyPath_List.clear();
    for (const auto& p : MyPointNode_List)
        if (eng::GameObject* o = p.Get()) MyPath_List.push_back(o->position());
    // Deactivation stopped the old stream; forget it so the next delivery starts a new one.
    FakerItemCortine.Reset();
}

int Obj_BaoZhuang::ItemVariant() const {
    EqCompontent_打包机* owner = MyeqCompontent.Get();
    if (!owner) return 0;
    const std::string& name = owner->gameObject()->name();
    const std::string prefix = "EqCompontent_打包机_";
    // Exactly one digit may follow the prefix: a name ending in _3 gives 3, while _7 or _12 gives
    // 0.
    if (name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0) {
        const char d = name.back();
        if (d >= '0' && d <= '6') return d - '0';
    }
    return 0;
}

void Obj_BaoZhuang::StarItemCreatCortine() {
    eng::GameObject* parent = gameObject()->parent();
    if (parent && !parent->activeInHierarchy()) return;
    if (FakerItemCortine.IsRunning()) return;
    FakerItemCortine = StartRoutine(ItemCreatCortine());
}

void Obj_BaoZhuang::StopItemCreatCortine() {
    StopRoutine(FakerItemCortine);
}

eng::Routine Obj_BaoZhuang::ItemCreatCortine() {
    // The first point is needed below as the chip's starting place.
    if (MyPath_List.empty()) co_return;
    auto* item = PoolManager::Instance().CreateObj<Obj_ChipItem>(kItemPool, gameObject());
    // Without the item template there is nothing to show; the stream ends instead of asking every pass.
    if (!item) co_return;
    item->NewInit(ItemVariant());
    eng::GameObject* o = item->gameObject();
    o->SetPosition(MyPath_List.front());
    // The chip may be gone when the move completes; the handle then reads null and nothing is
    // recycled.
    eng::Handle<PoolObj> handle(item);
    eng::Tweens(engine())
        .Path(o, MyPath_List, 10)
        .SetSpeedBased()
        .SetEase(eng::Ease::Linear)
        .SetLookAt(0.01f)
        .OnComplete([handle] {
            if (PoolObj* p = handle.Get()) p->RecycleSelf(false);
        });
    co_await eng::WaitForSeconds(RandomPause());
    // Storing the new pass in the same handle lets IsRunning and StopItemCreatCortine act on the
    // pass now waiting.
    FakerItemCortine = StartRoutine(ItemCreatCortine());
}
