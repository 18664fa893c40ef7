/*
 * Holds the fried stock and sends it to the packer as a stream of objects. AddGetNum raises the
 * stock and starts the stream if it is idle; each pass creates one object, takes its load off the
 * stock, waits and starts the next pass until nothing is left. UseGetNum also lowers the heap that
 * belongs to the fryer, so this machine and the fryer share that object. The packer is credited
 * only when an object arrives, not when it is sent.
 */
#include "world/factory/gas_tank.h"

#include "engine/anim/material_values.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/enum_names.h"
#include "framework/pool_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/fryer.h"
#include "world/factory/line_machine_links.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/packer.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_煤气罐, "EqCompontent_煤气罐")

using namespace line_machines;

namespace {
// LetCropsMove fades the main colour from white to this tint in a fixed time, whatever the length
// of the path.
const eng::Color kFriedTint{0.77f, 0.36f, 0.36f, 1};
constexpr float kTintSeconds = 2.0f;
}  // namespace

// The fryer divides its capacity by this value; the stream's own pace comes from FakerSpeed and
// FakerEfficen.
float EqCompontent_煤气罐::CurEfficen() {
    return MyEquipSkillData ? float(MyEquipSkillData->curValue()) : EqCompontentBase::CurEfficen();
}

float EqCompontent_煤气罐::FakerEfficen() {
    const int level = SkillLevel(MyEquipSkillData);
    // The limits belong to the upper step: level 19 gives 2, levels 20 and 39 give 4, level 40
    // gives 8.
    if (level < 20) return 2;
    if (level < 40) return 4;
    return 8;
}

EqCompontent_打包机* EqCompontent_煤气罐::Packer() const {
    return dynamic_cast<EqCompontent_打包机*>(NextEqCompontent.Get());
}

void EqCompontent_煤气罐::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    NextEqCompontent = Sibling<EqCompontent_打包机>(*gameObject(), kPacker);
    LastEqcompontent = Sibling<EqCompontent_油炸台>(*gameObject(), kFryer);
}

void EqCompontent_煤气罐::AddGetNum(float amount, CropsType /*type*/) {
    CurGetNum += amount;
    CheckBoolStarCortine();
}

void EqCompontent_煤气罐::CheckBoolStarCortine() {
    // One stream at a time: a second one would double the sending rate. Goods added while it runs
    // are picked up by its next pass.
    if (CreatCropstine.IsRunning() || CurGetNum <= 0) return;
    CreatCropstine = StartRoutine(IECreatCropsCortine(EnumName(NeedCreatObjName), MyPath, nullptr));
}

eng::Routine EqCompontent_煤气罐::IECreatCropsCortine(std::string poolName, PathPoints path,
                                                      CompleteAction complete) {
    // Checked at the start of each pass, so the stream ends one wait after the last object. A
    // stock of 5 with a load of 2 goes out as 2, 2 and 1, and the fourth pass stops.
    if (CurGetNum <= 0) {
        StopCreatCropsCortine();
        co_return;
    }
    CreatCropsObj(poolName, path, complete);
    co_await eng::WaitForSeconds(FakerSpeed());
    // The handle is replaced by the new pass, so CreatCropstine keeps naming the current one for
    // the check in CheckBoolStarCortine.
    CreatCropstine =
        StartRoutine(IECreatCropsCortine(std::move(poolName), std::move(path), std::move(complete)));
}

void EqCompontent_煤气罐::UseGetNum(float amount, CropsType /*type*/) {
    const float left = CurGetNum - amount;
    // Floored at 0, so the stock cannot go below empty through use.
    CurGetNum = left <= 0 ? 0 : left;
    MoveHeap();
}

void EqCompontent_煤气罐::MoveHeap() {
    // The earlier move is ended first, so two tweens never pull the heap to different heights.
    ModelDomeY.Kill();
    EqCompontent_油炸台* fryer = LastEqcompontent.Get();
    eng::GameObject* heap = fryer ? fryer->FryedObjModelShow.Get() : nullptr;
    if (!heap) return;
    const float capacity = fryer->CurCapacity();
    // The height follows the share of one fryer capacity: a stock of 5 with a capacity of 10 gives
    // 0.5 * 1.5 = 0.75. A capacity of 0 would divide by zero, so it gives 0.
    const float h = capacity > 0 ? CurGetNum / capacity * kHeapTop : 0;
    eng::Handle<eng::GameObject> heapHandle(heap);
    eng::Handle<EqCompontent_煤气罐> self(this);
    ModelDomeY = eng::Tweens(engine())
                     .LocalMove(heap, {0, h, 0}, 1)
                     .SetSpeedBased()
                     .SetEase(eng::Ease::Linear)
                     .OnComplete([self, heapHandle] {
                         EqCompontent_煤气罐* me = self.Get();
                         // The stock is read again on arrival, since new goods may have come in
                         // during the move.
                         if (me && me->CurGetNum <= 0)
                             if (eng::GameObject* o = heapHandle.Get()) o->SetActive(false);
                     });
    // An empty stock does not wait for the slide: the move is completed first, so that it cannot
    // overwrite the resting height set below.
    if (CurGetNum <= 0) {
        ModelDomeY.Complete();
        heap->SetActive(false);
        heap->SetLocalPosition({0, -0.2f, 0});
    }
}

Obj_CropsBase* EqCompontent_煤气罐::CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                                  CompleteAction complete) {
    if (EqCompontent_油炸台* fryer = LastEqcompontent.Get()) fryer->TiaoWeijiWork();
    if (!FirstGuideDone()) SendGuideStep(10);
    auto* obj = PoolManager::Instance().CreateObj<Obj_CropsBase>(poolName, Content.Get());
    // Nothing has been taken off the stock yet, so a failed creation loses no goods and the stream
    // tries again on its next pass.
    if (!obj) return nullptr;
    const float load = FakerEfficen();
    // The last object carries what is left: with a stock of 3 and a load of 4 it takes 3.
    obj->CurValue = CurGetNum >= load ? load : CurGetNum;
    UseGetNum(obj->CurValue, CropsType::None);
    if (!MyPath.empty()) obj->gameObject()->SetPosition(MyPath.front());
    MyCropsBases_List.emplace_back(obj);
    obj->Init(int(CurCreatObjLv()));
    LetCropsMove(obj, path, std::move(complete));
    return obj;
}

void EqCompontent_煤气罐::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) {
    if (!obj) return;
    // The chips redden on their way out of the oil.
    const size_t level = size_t(obj->InCurLevelShow < 0 ? 0 : obj->InCurLevelShow);
    if (level < obj->ModelList.size())
        if (eng::GameObject* model = obj->ModelList[level].Get())
            for (auto* mat : model->GetComponentsInChildren<eng::MaterialValues>(true)) {
                // Pooled objects can come back with the tint of their last trip, and the fade
                // starts from the current colour.
                mat->SetColor(eng::MaterialValues::kMainColor, eng::Color::White());
                eng::Handle<eng::MaterialValues> m(mat);
                eng::Tweens(engine())
                    .To(
                        [m] {
                            return m ? m->GetColor(eng::MaterialValues::kMainColor) : eng::Color::White();
                        },
                        [m](eng::Color c) {
                            if (eng::MaterialValues* v = m.Get())
                                v->SetColor(eng::MaterialValues::kMainColor, c);
                        },
                        kFriedTint, kTintSeconds)
                    .SetTarget(model);
            }
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_煤气罐> self(this);
    MoveAlongPath(*obj, path, kPathSpeed, false).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_煤气罐* me = self.Get();
        if (!o || !me) return;
        if (!FirstGuideDone()) SendGuideStep(11);
        EqCompontent_打包机* packer = me->Packer();
        // The load is read before RecycleSelf, as the pooled object may be used again after that.
        if (packer) packer->AddGetNum(o->CurValue, CropsType::None);
        // Objects still on their way when the stock ran out arrive later, so this can be called
        // more than once for one batch.
        if (packer && me->CurGetNum <= 0) packer->StopPackUpModelShow();
        me->RemoveUnderWay(o);
        o->RecycleSelf(false);
        if (complete) complete();
    });
}
