/*
 * Collects chips as stock, fries one batch at a time and hands it to the gas tank. AddGetNum
 * starts a fry once the stock reaches the threshold, and the progress bar or a plain timer leads
 * to OnBarFull. That starts two independent timers: one swings the pot across for show, the other
 * calls HandOver, which moves the numbers and lets the slicer run again. IsWork spans the whole
 * cycle and blocks a second fry. Init must run first, since it links the neighbouring machines
 * that the cycle relies on.
 */
#include "world/factory/fryer.h"

#include <nlohmann/json.hpp>

#include "engine/anim/particle_effect.h"
#include "engine/anim/simple_animation.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/gas_tank.h"
#include "world/factory/head_tips.h"
#include "world/factory/line_machine_links.h"
#include "world/factory/scene_ref.h"
#include "world/factory/seasoning_arm.h"
#include "world/factory/slicer.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_油炸台, "EqCompontent_油炸台")

using namespace line_machines;

namespace {
// Same height as the gas tank's kHeapTop, so a fresh heap starts where MoveHeap puts a full
// fryer's worth.
constexpr float kHeapY = 1.5f;
}

void EqCompontent_油炸台::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "ParticleSystem_Gas", gasPath_);
    eng::ReadField(fields, "ParticleSystem_Seasoning", seasoningPath_);
    eng::ReadField(fields, "MyTips", tipsPath_);
}

float EqCompontent_油炸台::CurCapacity() {
    return MyEquipSkillData ? float(MyEquipSkillData->curValue()) : EqCompontentBase::CurCapacity();
}

EqCompontent_煤气罐* EqCompontent_油炸台::GasTank() const {
    // The link is held as the base type; the result is null until Init has set it, or when no gas
    // tank stands beside the fryer.
    return dynamic_cast<EqCompontent_煤气罐*>(NextEqCompontent.Get());
}

// With a capacity of 30 and an efficiency of 10 the bar runs for 3 seconds.
float EqCompontent_油炸台::FryWorkNeedTimes() {
    EqCompontent_煤气罐* gas = GasTank();
    const float efficiency = gas ? gas->CurEfficen() : 0;
    // A gas tank without a skill would divide by zero: fry at once instead of never.
    return efficiency > 0 ? CurCapacity() / efficiency : 0;
}

void EqCompontent_油炸台::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    eng::GameObject& self = *gameObject();
    FryedObjModelShow = self.Find("Other/油炸土豆");
    if (eng::GameObject* heap = FryedObjModelShow.Get()) {
        // The heap stays hidden until the first pot has landed in the gas tank.
        heap->SetActive(false);
        heap->SetLocalPosition({0, kHeapY, 0});
    }
    NextEqCompontent = Sibling<EqCompontent_煤气罐>(self, kGasTank);
    LastEqcompontent = Sibling<EqCompontent_切片机>(self, kSlicer);
    // Cleared first so that a repeated Init does not list the arms twice.
    MyTiaoWeiji.clear();
    for (auto* arm : self.GetComponentsInChildren<Tool_ModelTiaoWeiJi>(true)) MyTiaoWeiji.emplace_back(arm);
    // Gives null for an empty path, an object that is not found or one without the effect; the
    // places that play the effects check for that.
    auto effect = [&self](const std::string& path) -> eng::ParticleEffect* {
        eng::GameObject* o = path.empty() ? nullptr : ResolveSceneRef(self, path);
        return o ? o->GetComponent<eng::ParticleEffect>() : nullptr;
    };
    ParticleSystem_Gas = effect(gasPath_);
    ParticleSystem_Seasoning = effect(seasoningPath_);
    if (eng::ParticleEffect* fx = ParticleSystem_Seasoning.Get())
        if (eng::GameObject* parent = fx->gameObject()->parent()) parent->SetActive(false);
    if (eng::GameObject* tips = tipsPath_.empty() ? nullptr : ResolveSceneRef(self, tipsPath_))
        MyTips = tips->GetComponent<HeadTips>();
}

void EqCompontent_油炸台::AddGetNum(float amount, CropsType /*type*/) {
    CurGetNum += amount;
    // The first tutorial fries as soon as anything arrives.
    const float threshold = FirstGuideDone() ? CurCapacity() : 1.0f;
    // Goods that arrive during a fry are still counted above. With a capacity of 10, a stock of 8
    // and a delivery of 3 make 11: the fry starts, and 1 is left after the hand-over.
    if (CurGetNum < threshold || IsWork) return;
    FryWorkCortine();
    // Stopped after the fry has begun. HandOver cannot have restarted the slicer yet, as it runs
    // only after its own delay, even when the bar finishes at once.
    if (EqCompontent_切片机* slicer = LastEqcompontent.Get()) slicer->StopCreatCropsCortine();
}

void EqCompontent_油炸台::FryWorkCortine() {
    // Set before the bar starts, because ShowProgress calls back at once when it has no bar image.
    IsWork = true;
    // The batch is fixed when the fry starts, so an upgrade during the fry cannot change what it hands over.
    const float batch = CurCapacity();
    const float seconds = FryWorkNeedTimes();
    // The callbacks hold a handle instead of a bare pointer, so a fryer that is gone by then is
    // skipped.
    eng::Handle<EqCompontent_油炸台> self(this);
    auto done = [self, batch] {
        if (EqCompontent_油炸台* me = self.Get()) me->OnBarFull(batch);
    };
    if (HeadTips* tips = MyTips.Get())
        tips->ShowProgress(seconds, done);
    else
        Invoke(done, seconds);
}

// Each model state has its own animation entry; the pot's content is looked up two first children
// below that object. Any missing step gives null, and OnBarFull then goes on without the pot.
eng::GameObject* EqCompontent_油炸台::PotContent() const {
    const int state = ModelState();
    if (state < 0 || size_t(state) >= AllAnimation_List.size()) return nullptr;
    eng::SimpleAnimation* an = AllAnimation_List[size_t(state)].Get();
    if (!an) return nullptr;
    eng::GameObject* a = an->gameObject()->GetChild(0);
    eng::GameObject* b = a ? a->GetChild(0) : nullptr;
    return b ? b->Find("油锅内土豆") : nullptr;
}

void EqCompontent_油炸台::OnBarFull(float batch) {
    if (!FirstGuideDone()) SendGuideStep(9);
    for (const auto& an : AllAnimation_List)
        if (eng::SimpleAnimation* a = an.Get()) a->Play();
    // Picked now and kept by handle, so the jump uses this same pot even if the model state
    // changes during the wait.
    eng::Handle<eng::GameObject> pot(PotContent());
    if (eng::GameObject* p = pot.Get()) p->SetActive(true);
    eng::Handle<EqCompontent_油炸台> self(this);
    Invoke(
        [self, pot] {
            EqCompontent_油炸台* me = self.Get();
            eng::GameObject* p = pot.Get();
            EqCompontent_煤气罐* gas = me ? me->GasTank() : nullptr;
            if (!me || !p || !gas || !gas->Content) return;
            // The home parent is remembered because the pot is moved under the tank's Content for
            // the jump and must return for the next batch.
            eng::GameObject* home = p->parent();
            eng::Handle<eng::GameObject> homeHandle(home);
            p->SetParent(gas->Content.Get());
            auto& tweens = eng::Tweens(me->engine());
            tweens.LocalRotate(p, {0, 0, 0}, 0.5f).SetEase(eng::Ease::Linear);
            tweens.LocalJump(p, {15, 21, -2.37f}, 1, 1, 0.5f)
                .SetEase(eng::Ease::Linear)
                .OnComplete([self, pot, homeHandle] {
                    EqCompontent_油炸台* fryer = self.Get();
                    eng::GameObject* content = pot.Get();
                    if (!fryer || !content) return;
                    if (eng::ParticleEffect* fx = fryer->ParticleSystem_Gas.Get()) fx->Play();
                    // Back under its parent before the local position and rotation are zeroed, as
                    // those count from the parent.
                    if (eng::GameObject* back = homeHandle.Get()) content->SetParent(back);
                    content->SetActive(false);
                    content->SetLocalPosition({0, 0, 0});
                    content->SetEulerAngles({0, 0, 0});
                    if (eng::GameObject* heap = fryer->FryedObjModelShow.Get()) {
                        heap->SetActive(true);
                        heap->SetLocalPosition({0, kHeapY, 0});
                    }
                });
        },
        kJumpDelay);
    // Kept apart from the jump: a missing pot or a broken-off animation cannot hold back the
    // goods. The pot lands after 1.21 + 0.5 = 1.71 seconds, well before the hand-over at 3.33.
    Invoke(
        [self, batch] {
            if (EqCompontent_油炸台* me = self.Get()) me->HandOver(batch);
        },
        kHandOverDelay);
}

void EqCompontent_油炸台::HandOver(float batch) {
    // No floor: a tutorial fry that started below the batch leaves the stock owing the difference.
    CurGetNum -= batch;
    if (EqCompontent_煤气罐* gas = GasTank()) gas->AddGetNum(batch, CropsType::None);
    // Cleared before the slicer is called, because AddGetNum starts no fry while it is set. Stock
    // left over does not start one by itself either.
    IsWork = false;
    if (EqCompontent_切片机* slicer = LastEqcompontent.Get()) slicer->CheckBoolStarCortine();
}

void EqCompontent_油炸台::TiaoWeijiWork() {
    for (const auto& arm : MyTiaoWeiji)
        if (Tool_ModelTiaoWeiJi* a = arm.Get()) a->StarTiaoWei();
}

void EqCompontent_油炸台::PlayTiaoWeiVfx() {
    if (eng::ParticleEffect* fx = ParticleSystem_Seasoning.Get()) fx->Play();
}
