/*
 * Turns delivered corn into cobs that travel to the peeler. AddGetNum raises the stock and keeps
 * one stream running, the stream routine of the base class spawns the objects, and LetCropsMove
 * carries one along its path and hands its CurValue over on arrival. Efficiency, object level and
 * pace all come from the same efficiency skill.
 */
#include "world/factory/corn_washer.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/crop_machine_links.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/peeler.h"
#include "world/factory/product_pool.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_玉米清洗装置, "EqCompontent_玉米清洗装置")

float EqCompontent_玉米清洗装置::CurEfficen() {
    return crop_machines::Efficiency(EquipSkillID::玉米清洗装置效率);
}

float EqCompontent_玉米清洗装置::CurCreatObjLv() {
    return crop_machines::ObjectLevel(EquipSkillID::玉米清洗装置效率);
}

float EqCompontent_玉米清洗装置::FakerSpeed() {
    const EquipSkillData* skill = crop_machines::Skill(EquipSkillID::玉米清洗装置效率);
    // A missing record counts as level 1 and so gives the slowest pace. The limits are exclusive:
    // level 9 gives 2 s, level 10 gives 1.5 s.
    const int level = skill ? skill->CurLevel() : 1;
    if (level < 10) return 2.0f;
    if (level < 20) return 1.5f;
    if (level < 30) return 1.0f;
    if (level < 40) return 0.8f;
    return 0.5f;
}

void EqCompontent_玉米清洗装置::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    NextEqCompontent = GetNextEqcompontent(kPeelerName);
}

EqCompontent_刮皮机器* EqCompontent_玉米清洗装置::Peeler() const {
    // Gives nullptr if no next machine was found or it is of another type, so callers must test
    // the result.
    return dynamic_cast<EqCompontent_刮皮机器*>(NextEqCompontent.Get());
}

void EqCompontent_玉米清洗装置::AddGetNum(float amount, CropsType /*type*/) {
    CurGetNum += amount;
    // The stock is raised first, so a new stream already finds the load; a load that arrives
    // during a running stream only adds to the stock.
    if (!CreatCropstine.IsRunning())
        CreatCropstine = StartRoutine(IECreatCropsCortine(kPoolName, MyPath, {}));
}

void EqCompontent_玉米清洗装置::UseGetNum(float amount, CropsType /*type*/) {
    const float left = CurGetNum - amount;
    // Taking more than is left stops at zero: 3 in stock minus 5 gives 0, not -2.
    CurGetNum = left <= 0 ? 0 : left;
}

void EqCompontent_玉米清洗装置::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path,
                                             CompleteAction complete) {
    if (!obj) return;
    // The move ends later, so the callback holds handles instead of pointers. If the cob or the
    // washer is gone by then, nothing is handed over and complete is not called.
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_玉米清洗装置> self(this);
    MoveAlongPath(*obj, path, kPathSpeed).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_玉米清洗装置* me = self.Get();
        if (!o || !me) return;
        if (EqCompontent_刮皮机器* peeler = me->Peeler()) {
            // The units are credited before the start check, so the peeler decides with this cob
            // already counted.
            peeler->AddCornsNum(o->CurValue);
            peeler->CheckBoolStarCortine();
            peeler->PlayGuapiVfx(true);
        }
        // The effect copies the cob's position before the cob is recycled. This and the steps
        // below also run without a peeler, so the cob is still cleared away.
        if (auto* boom = TakeFromPool<PoolObj>(kBoomPool, me->Content.Get()))
            boom->gameObject()->SetLocalPosition(o->gameObject()->localPosition());
        me->RemoveUnderWay(o);
        o->RecycleSelf(false);
        if (complete) complete();
    });
}
