#include "world/factory/slicer.h"

#include <nlohmann/json.hpp>

#include "engine/anim/simple_animation.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/enum_names.h"
#include "framework/pool_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/fryer.h"
#include "world/factory/line_machine_links.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_切片机, "EqCompontent_切片机")

using namespace line_machines;

void EqCompontent_切片机::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "Obj_ChipModel", chipModelPath_);
}

float EqCompontent_切片机::CurCapacity() {
    return MyEquipSkillData ? float(MyEquipSkillData->curValue()) : EqCompontentBase::CurCapacity();
}

float EqCompontent_切片机::FakerSpeed() {
    const int level = SkillLevel(MyEquipSkillData);
    if (level < 10) return 0.3f;
    if (level < 20) return 0.2f;
    return 0.1f;
}

// Units carried by one chip object. Together with FakerSpeed this sets the flow: about 2 per 0.3 s
// (7 a second) below level 10, 8 per 0.1 s (80 a second) from level 20 and 160 a second from level
// 40.
float EqCompontent_切片机::CurEfficen() {
    const int level = SkillLevel(MyEquipSkillData);
    if (level < 20) return 2;
    if (level < 40) return 8;
    return 16;
}

bool EqCompontent_切片机::IsWheatLine() const {
    // The object's name alone decides this, so renaming it in the scene switches the slicer to the
    // single-stock rules.
    return gameObject()->name() == "EqCompontent_切片机_6";
}

EqCompontent_油炸台* EqCompontent_切片机::Fryer() const {
    return dynamic_cast<EqCompontent_油炸台*>(NextEqCompontent.Get());
}

void EqCompontent_切片机::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    eng::GameObject& self = *gameObject();
    NextEqCompontent = Sibling<EqCompontent_油炸台>(self, kFryer);
    if (!chipModelPath_.empty()) Obj_ChipModel = ResolveSceneRef(self, chipModelPath_);
    if (eng::GameObject* chip = Obj_ChipModel.Get()) chip->SetActive(false);
    label_ = FindCapacityLabel(self);
    if (FirstGuideDone()) {
        ShowLabel(0);
    } else {
        // The first tutorial's line starts nearly full; the seed is not checked against the batch.
        CurGetNum += kTutorialSeed;
        ShowLabel(kTutorialSeed);
    }
}

void EqCompontent_切片机::ShowLabel(float n) {
    labelNum_ = n;
    ShowCapacityLabel(label_.Get(), n, CurCapacity());
}

void EqCompontent_切片机::UpdateModel() {
    EqCompontentBase::UpdateModel();
}

void EqCompontent_切片机::AddGetNum(float amount, CropsType type) {
    const float capacity = CurCapacity();
    if (!IsWheatLine()) {
        CurGetNum += amount;
        ShowLabel(CurGetNum);
        if (CurGetNum < capacity) return;
        // With a capacity of 30 and 29 units held, a delivery of 5 makes 34: 4 are counted as
        // lost, 30 are sliced and the label ends at 0.
        lostOverBatch_ += CurGetNum - capacity;
        CurGetNum = capacity;  // what the delivery brought beyond the batch is gone
        ShowLabel(CurGetNum);
        // The capacity is captured by value, so the batch moved is the one tested above even if
        // the capacity changes.
        StartSlice([this, capacity] {
            CurGetNum -= capacity;
            CurSetNum += capacity;
            ShowLabel(CurGetNum);
        });
        return;
    }
    // Line 6: wheat makes the batch; potato is used up alongside it.
    if (type == CropsType::Potato) {
        CurPotatoNum += amount;
    } else if (type == CropsType::Wheat) {
        CurWheatNum += amount;
        ShowLabel(CurWheatNum);
    }
    // Potato is not tested: a delivery of it starts no slice by itself, and a shortage does not
    // hold one back.
    if (CurWheatNum < capacity) return;
    lostOverBatch_ += CurWheatNum - capacity;
    CurWheatNum = capacity;
    ShowLabel(CurWheatNum);
    StartSlice([this, capacity] {
        CurSetNum += capacity;
        CurWheatNum = CurWheatNum - capacity <= 0 ? 0 : CurWheatNum - capacity;
        // Potato use stops at what is there. With a capacity of 30, a stock of 12 drops to 0 and
        // counts 12 as used, while a stock of 40 leaves 10.
        const float potato = CurPotatoNum - capacity <= 0 ? 0 : CurPotatoNum - capacity;
        potatoUsed_ += CurPotatoNum - potato;
        CurPotatoNum = potato;
        ShowLabel(CurWheatNum);
    });
}

void EqCompontent_切片机::StartSlice(std::function<void()> action) {
    // A newer batch takes over: only the latest slice checks whether to send.
    if (SliceTweener) StopRoutine(SliceTweener);
    SliceTweener = StartRoutine(PlaySliceAction(std::move(action)));
}

void EqCompontent_切片机::UseGetNum(float amount, CropsType /*type*/) {
    const float left = CurSetNum - amount;
    CurSetNum = left <= 0 ? 0 : left;
}

eng::Routine EqCompontent_切片机::PlaySliceAction(std::function<void()> action) {
    if (action) action();
    // A model state without an animation in the list just skips the animation; the wait and the
    // check still follow.
    const int state = ModelState();
    if (state >= 0 && size_t(state) < AllAnimation_List.size())
        if (eng::SimpleAnimation* an = AllAnimation_List[size_t(state)].Get()) an->Play();
    co_await eng::WaitForSeconds(kSliceSeconds);
    CheckBoolStarCortine();
}

void EqCompontent_切片机::CheckBoolStarCortine() {
    // A stream stopped with its object leaves a stale handle; only a running one counts.
    if (CreatCropstine.IsRunning()) return;
    EqCompontent_油炸台* fryer = Fryer();
    // When the fryer is busy the sliced units simply stay in CurSetNum until a later check.
    if (!fryer || fryer->IsWork || CurSetNum <= 0) return;
    CreatCropstine = StartRoutine(IECreatCropsCortine(EnumName(NeedCreatObjName), MyPath, nullptr));
}

eng::Routine EqCompontent_切片机::IECreatCropsCortine(std::string poolName, PathPoints path,
                                                      CompleteAction complete) {
    if (CurSetNum <= 0) {
        StopCreatCropsCortine();
        co_return;
    }
    CreatCropsObj(poolName, path, complete);
    co_await eng::WaitForSeconds(FakerSpeed());
    // The successor's handle replaces this routine's, so CreatCropstine keeps naming the live link
    // and CheckBoolStarCortine does not start a second stream.
    CreatCropstine =
        StartRoutine(IECreatCropsCortine(std::move(poolName), std::move(path), std::move(complete)));
}

Obj_CropsBase* EqCompontent_切片机::CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                                  CompleteAction complete) {
    if (!FirstGuideDone()) SendGuideStep(7);
    auto* obj = PoolManager::Instance().CreateObj<Obj_CropsBase>(poolName, Content.Get());
    // Returning before UseGetNum keeps the units in stock when the pool gives no object, so the
    // next round tries again.
    if (!obj) return nullptr;
    const float efficiency = CurEfficen();
    // The last object takes the remainder: 30 units at 8 each leave as 8, 8, 8 and 6.
    obj->CurValue = CurSetNum >= efficiency ? efficiency : CurSetNum;
    UseGetNum(obj->CurValue, CropsType::None);
    if (!MyPath.empty()) obj->gameObject()->SetPosition(MyPath.front());
    obj->Init(0);
    LetCropsMove(obj, path, std::move(complete));
    return obj;
}

void EqCompontent_切片机::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) {
    if (!obj) return;
    // Either object may be gone before the path ends, so the callback holds handles and does
    // nothing if one is empty.
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_切片机> self(this);
    MoveAlongPath(*obj, path, kPathSpeed, false).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_切片机* me = self.Get();
        if (!o || !me) return;
        if (!FirstGuideDone()) SendGuideStep(8);
        // Read before recycling, because the pool may hand the object out again with another
        // value.
        const float value = o->CurValue;
        o->RecycleSelf(false);
        if (EqCompontentBase* fryer = me->NextEqCompontent.Get()) fryer->AddGetNum(value, CropsType::None);
        if (complete) complete();
    });
}
