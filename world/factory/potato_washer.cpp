/*
 * Turns unloaded potatoes into a stream of pooled objects that feeds the peeler. AddGetNum raises
 * the stock, restarts the heap show and books a check 2 s later, which starts the base class's
 * production routine if none is running. LetCropsMove carries a potato along the path and, on
 * arrival, adds its value to the peeler's stock and wakes the peeler. The heap, roller and water
 * show runs on its own tweens and does not touch the stock, so the two sides can be changed
 * separately.
 */
#include "world/factory/potato_washer.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "world/factory/crop_machine_links.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/peeler.h"
#include "world/factory/product_pool.h"
#include "world/factory/scene_ref.h"
#include "world/factory/tool_model_rotate.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_土豆清洗装置, "EqCompontent_土豆清洗装置")

void EqCompontent_土豆清洗装置::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "Transform_LotOfPotato", heapPath_);
    eng::ReadField(fields, "SpiralUp", spiralPath_);
    eng::ReadField(fields, "Transform_WaterController", nozzlePath_);
    eng::ReadField(fields, "ParticleSystem_WaterControllerVfx", sprayPath_);
    eng::ReadField(fields, "ParticleSystem_CleanVfx", cleanPath_);
    ReadRefList(fields, "AllPotato_List", piecePaths_);
    ReadRefList(fields, "PotatoWash_List", rollerPaths_);
    eng::ReadField(fields, "PotatoUpSpeed", PotatoUpSpeed);
}

// Fills only what is still empty, so references set beforehand win and a second Init does not add
// the pieces and rollers twice.
void EqCompontent_土豆清洗装置::ResolveParts() {
    eng::GameObject& self = *gameObject();
    if (!Transform_LotOfPotato) Transform_LotOfPotato = ResolveSceneRef(self, heapPath_);
    if (!SpiralUp)
        if (eng::GameObject* o = ResolveSceneRef(self, spiralPath_))
            SpiralUp = o->GetComponent<eng::Animator>();
    if (!Transform_WaterController) Transform_WaterController = ResolveSceneRef(self, nozzlePath_);
    if (!ParticleSystem_WaterControllerVfx)
        ParticleSystem_WaterControllerVfx = ResolveSceneRef(self, sprayPath_);
    if (!ParticleSystem_CleanVfx)
        if (eng::GameObject* o = ResolveSceneRef(self, cleanPath_))
            ParticleSystem_CleanVfx = o->GetComponent<eng::ParticleEffect>();
    if (AllPotato_List.empty())
        for (eng::GameObject* o : ResolveSceneRefs(self, piecePaths_)) AllPotato_List.emplace_back(o);
    if (PotatoWash_List.empty())
        for (eng::GameObject* o : ResolveSceneRefs(self, rollerPaths_))
            PotatoWash_List.emplace_back(o ? o->GetComponent<Tool_ModelRotate>() : nullptr);
}

float EqCompontent_土豆清洗装置::CurEfficen() {
    return crop_machines::Efficiency(EquipSkillID::土豆清洗装置效率);
}

// Read from the same skill as the efficiency, so one upgrade drives both values.
float EqCompontent_土豆清洗装置::CurCreatObjLv() {
    return crop_machines::ObjectLevel(EquipSkillID::土豆清洗装置效率);
}

void EqCompontent_土豆清洗装置::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    ResolveParts();
    // The link is found by name and kept as a general machine; Peeler() casts it on each use.
    NextEqCompontent = GetNextEqcompontent(kPeelerName);
}

// Gives nullptr when no machine is linked or the linked one is of another class, so callers must
// test the result.
EqCompontent_刮皮机器* EqCompontent_土豆清洗装置::Peeler() const {
    return dynamic_cast<EqCompontent_刮皮机器*>(NextEqCompontent.Get());
}

void EqCompontent_土豆清洗装置::AddGetNum(float amount, CropsType /*type*/) {
    // The stock counts at once, although the stream may start only 2 s later. The crop type is
    // ignored, as this machine holds potatoes only.
    CurGetNum += amount;
    PlayHeap();
    // Each load checks for itself 2 s later; a stream already running takes the new stock along.
    eng::Handle<EqCompontent_土豆清洗装置> self(this);
    Invoke(
        [self] {
            if (auto* me = self.Get()) me->StartStreamIfIdle();
        },
        2.0f);
}

void EqCompontent_土豆清洗装置::UseGetNum(float amount, CropsType /*type*/) {
    // The stock never goes below zero: taking 12 from 10 leaves 0, not -2.
    const float left = CurGetNum - amount;
    CurGetNum = left <= 0 ? 0 : left;
}

void EqCompontent_土豆清洗装置::StartStreamIfIdle() {
    // Two loads one second apart book two checks. The second finds the routine running and leaves
    // it alone; otherwise two streams would draw on the same stock and the handle of the first
    // would be lost.
    if (CreatCropstine.IsRunning()) return;
    if (SpiralUp) SpiralUp->Play("work");
    CreatCropstine = StartRoutine(IECreatCropsCortine(kPoolName, MyPath, {}));
}

// Restarts the show from the beginning on each load, even in the middle of the previous one.
// Order: the heap rises, then travels through the rollers, and the water follows 1.2 s after the
// rise ends.
void EqCompontent_土豆清洗装置::PlayHeap() {
    // Both heap tweens must stop before the position is reset, or the old travel would go on
    // pulling the heap away from its start.
    PotatoTweener.Kill();
    PotatoMoveXTweener.Kill();
    IsWork = false;
    eng::GameObject* heap = Transform_LotOfPotato.Get();
    for (const auto& piece : AllPotato_List)
        if (piece) piece->SetActive(true);
    if (!heap) return;
    // Puts the heap 3 units below its resting height and back at x 0, where the rise and the
    // travel begin.
    heap->SetLocalPosition({0, -3, 0});

    IsWork = true;
    for (const auto& roller : PotatoWash_List)
        if (roller) roller->SetEnabled(true);
    auto& tweens = eng::Tweens(engine());
    eng::Handle<EqCompontent_土豆清洗装置> self(this);
    PotatoTweener = tweens.LocalMoveY(heap, 0, 0.5f).SetEase(eng::Ease::Linear).OnComplete([self] {
        EqCompontent_土豆清洗装置* me = self.Get();
        if (!me || !me->Transform_LotOfPotato) return;
        auto& tw = eng::Tweens(me->engine());
        // With a speed-based tween the last argument is units per second, not a duration: from x 0
        // to 13 the travel takes about 13 s.
        me->PotatoMoveXTweener = tw.LocalMoveX(me->Transform_LotOfPotato.Get(), 13, 1)
                                     .SetSpeedBased()
                                     .SetEase(eng::Ease::Linear)
                                     .OnComplete([self] {
                                         EqCompontent_土豆清洗装置* m = self.Get();
                                         if (!m) return;
                                         // The rollers are switched off only here, at the end of a
                                         // full travel.
                                         m->IsWork = false;
                                         for (const auto& roller : m->PotatoWash_List)
                                             if (roller) roller->SetEnabled(false);
                                     });
        tw.DelayedCall(1.2f, [self] {
              EqCompontent_土豆清洗装置* m = self.Get();
              if (!m) return;
              if (m->ParticleSystem_CleanVfx) m->ParticleSystem_CleanVfx->Play();
              eng::GameObject* nozzle = m->Transform_WaterController.Get();
              if (!nozzle) return;
              // A new load can begin another water show while the nozzle is still sweeping from
              // the last one; two tweens on the same x would fight each other.
              m->WaterControllerTweener.Kill();
              if (m->ParticleSystem_WaterControllerVfx) m->ParticleSystem_WaterControllerVfx->SetActive(true);
              auto& t = eng::Tweens(m->engine());
              m->WaterControllerTweener =
                  t.LocalMoveX(nozzle, -7.58f, 2).SetEase(eng::Ease::OutCubic).OnComplete([self] {
                      EqCompontent_土豆清洗装置* n = self.Get();
                      if (!n || !n->Transform_WaterController) return;
                      n->WaterControllerTweener =
                          eng::Tweens(n->engine())
                              .LocalMoveX(n->Transform_WaterController.Get(), 5.13f, 2)
                              .SetEase(eng::Ease::OutCubic);
                      // The spray goes off as the return begins, so it covers the outward sweep
                      // only.
                      if (n->ParticleSystem_WaterControllerVfx)
                          n->ParticleSystem_WaterControllerVfx->SetActive(false);
                  });
          }).SetTarget(me);
    });
}

Obj_CropsBase* EqCompontent_土豆清洗装置::CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                                        CompleteAction complete) {
    // Guide step 3 is tied to a potato being made, and is sent for each one until the first guide
    // is done.
    if (!crop_machines::FirstGuideDone()) crop_machines::SendGuideStep(3);
    return EqCompontentBase::CreatCropsObj(poolName, path, std::move(complete));
}

void EqCompontent_土豆清洗装置::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path,
                                             CompleteAction complete) {
    if (!obj) return;
    // The move outlives this call, and either side may be destroyed before it ends, so the
    // callback holds handles and gives up if one is gone.
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_土豆清洗装置> self(this);
    MoveAlongPath(*obj, path, PotatoUpSpeed).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_土豆清洗装置* me = self.Get();
        if (!o || !me) return;
        crop_machines::SendGuideStep(4);
        if (EqCompontent_刮皮机器* peeler = me->Peeler()) {
            // The value goes in before the check, because the peeler starts its potato stream only
            // when it has stock.
            peeler->CurPotatoNum += o->CurValue;
            peeler->CheckBoolStarCortine();
            peeler->PlayGuapiVfx(true);
        }
        // The burst copies a local position, which matches the potato's spot only if both hang
        // under the same parent.
        if (auto* boom = TakeFromPool<PoolObj>(kBoomPool, me->Content.Get()))
            boom->gameObject()->SetLocalPosition(o->gameObject()->localPosition());
        // Everything that needs the potato comes before its recycling; afterwards the pool may
        // hand the same object out again.
        me->RemoveUnderWay(o);
        o->RecycleSelf(false);
        if (complete) complete();
    });
}

void EqCompontent_土豆清洗装置::Update() {
    if (engine().Module<eng::Input>().GetKeyDown(eng::KeyCode::Space)) AddGetNum(10);
}
