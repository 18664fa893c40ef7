/*
 * Wires a machine component into the scene and moves goods through it. Deserialize only stores
 * paths; Init later turns them into handles, loads the skill record, finds the way points by name
 * and shows the starting model. From then on CurGetNum is the shared stock: AddGetNum fills it,
 * the spawn routine drains it into pooled objects, and each arrival feeds the next component's
 * AddGetNum. An upgrade event for the component's own skill refreshes the model. Init has to run
 * first, since the model and path steps read the lists it fills.
 */
#include "world/factory/eq_compontent_base.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/simple_animation.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"
#include "framework/enum_names.h"
#include "framework/event_id.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/product_pool.h"
#include "world/factory/scene_ref.h"

void EqCompontentBase::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "ShowType", ShowType);
    std::string templateName;
    eng::ReadField(fields, "NeedCreatObjName", templateName);
    // An empty or unknown name leaves the member's default template in place; only the unknown one
    // is logged.
    if (!templateName.empty()) {
        if (auto member = EnumFromName<CreatTemplateName>(templateName))
            NeedCreatObjName = *member;
        else
            eng::Log::Error("未知的产品模板:" + templateName);
    }
    eng::ReadField(fields, "NextEqCompontent", nextPath_);
    eng::ReadField(fields, "Animator_Arm", armPath_);
    eng::ReadField(fields, "Arm_PatentBons", bonePath_);
    ReadRefList(fields, "AllAnimation_List", animationPaths_);
}

BuildingBase* EqCompontentBase::BelongBuild() const {
    return belongBuild_.Get();
}

void EqCompontentBase::SetBelongBuild(BuildingBase* building) {
    belongBuild_ = building;
}

// Each field is filled only while it is still empty and a path was stored, so an unset path leaves
// an empty handle.
void EqCompontentBase::ResolveRefFields() {
    eng::GameObject& self = *gameObject();
    // A reference set from code (tests, subclasses) wins over the scene's path.
    if (!NextEqCompontent && !nextPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(self, nextPath_))
            NextEqCompontent = o->GetComponent<EqCompontentBase>();
    if (!Animator_Arm && !armPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(self, armPath_))
            Animator_Arm = o->GetComponent<eng::Animator>();
    if (!Arm_PatentBons && !bonePath_.empty()) Arm_PatentBons = ResolveSceneRef(self, bonePath_);
    // An object that is missing or has no animation still adds an empty entry, so positions in the
    // list match those of the scene's path list.
    if (AllAnimation_List.empty())
        for (eng::GameObject* o : ResolveSceneRefs(self, animationPaths_))
            AllAnimation_List.emplace_back(o ? o->GetComponent<eng::SimpleAnimation>() : nullptr);
}

void EqCompontentBase::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    eng::GameObject& self = *gameObject();
    SetBelongBuild(building);
    initialised_ = true;
    ResolveRefFields();

    // Nodes are numbered from 1 but stored from 0, so Lv3 lands at index 2. Missing nodes keep
    // their place, which lets a model state be used directly as an index.
    for (int i = 1; i <= kLevelNodes; ++i)
        EnvList.emplace_back(self.Find("ChangeByLevel/Lv" + std::to_string(i)));

    if (skillID) {
        if (auto id = EnumFromName<EquipSkillID>(*skillID)) {
            ChangModelSkillID = *id;
            MyEquipSkillData = DataManager::Instance().GetEquipSkillData(*id);
        } else {
            // A bad table row: the component runs without a skill instead of stopping its set-up half way.
            eng::Log::Error(self.name() + "的技能ID无效:" + *skillID);
        }
    }

    // Index 1 is Lv2; the loop above has already added an entry for it, possibly an empty one.
    if (eng::GameObject* lv2 = EnvList[1].Get(); lv2 && lv2->childCount() > 0) CheckPos = lv2->GetChild(0);

    VFX = self.Find("VFX");
    Content = self.Find("Content");

    const std::string& name = self.name();
    QueueList.clear();
    ActionPos = FindWayPoint(name + "交互点");
    for (int i = 0; i < kQueueSlots; ++i) {
        auto slot = std::make_shared<QueueData>();
        slot->Point = FindWayPoint(name + "排队点" + std::to_string(i));
        slot->Index = i;
        QueueList.push_back(std::move(slot));
    }
    // A second pass, because the slots must all exist before they can be linked. Each slot's list
    // holds the whole line in order, itself included.
    for (const auto& slot : QueueList)
        for (const auto& sibling : QueueList) slot->Queues.push_back(sibling);

    // Missing numbers are skipped, not ended at: with points 0, 1 and 3 in the scene the path has
    // three points and runs straight from 1 to 3.
    for (int i = 0; i < kPathPoints; ++i)
        if (eng::GameObject* p = FindWayPoint(name + "产品路径" + std::to_string(i)))
            MyEqcompontPath.emplace_back(p);
    if (!MyEqcompontPath.empty()) {
        MyPath.clear();
        for (const auto& p : MyEqcompontPath) MyPath.push_back(p->position());
    }

    // Comes last because it needs both EnvList and the skill record set above.
    InitModel();
}

int EqCompontentBase::ModelState() const {
    return MyEquipSkillData ? MyEquipSkillData->CurState() : 0;
}

namespace {
void ShowNode(const std::vector<eng::Handle<eng::GameObject>>& nodes, int index, bool on) {
    if (index < 0 || size_t(index) >= nodes.size())
        return;  // a state past the scene's nodes shows nothing more
    if (eng::GameObject* n = nodes[size_t(index)].Get()) n->SetActive(on);
}
}  // namespace

// For model state 2, ShowType 0 shows Lv3 alone, 1 shows Lv1 to Lv3, and 2 shows Lv1 and Lv2.
// Without a skill record the nodes stay as the scene has them.
void EqCompontentBase::InitModel() {
    if (!MyEquipSkillData) return;
    for (size_t i = 0; i < EnvList.size(); ++i) ShowNode(EnvList, int(i), false);
    const int s = ModelState();
    switch (ShowType) {
        case 0:
            ShowNode(EnvList, s, true);
            break;
        case 1:
            for (int i = 0; i <= s; ++i) ShowNode(EnvList, i, true);
            break;
        case 2:
            for (int i = 0; i < s; ++i) ShowNode(EnvList, i, true);
            break;
        default:
            break;
    }
}

// Builds on what InitModel left visible: type 1 only adds the node of the new state, while type 0
// has to hide the old one first. Type 2 now includes the state's own node, so state 2 shows Lv1 to
// Lv3.
void EqCompontentBase::UpdateModel() {
    if (!MyEquipSkillData) return;
    const int s = ModelState();
    switch (ShowType) {
        case 0:
            for (size_t i = 0; i < EnvList.size(); ++i) ShowNode(EnvList, int(i), false);
            ShowNode(EnvList, s, true);
            break;
        case 1:
            ShowNode(EnvList, s, true);
            break;
        case 2:
            for (int i = 0; i <= s; ++i) ShowNode(EnvList, i, true);
            break;
        default:
            break;
    }
}

// The event reaches every listener, so the skill name is compared before reacting. The new level
// must be stored before the event is sent, because UpdateModel reads the state from the record.
void EqCompontentBase::DoEvent(int eventID, const EventParams& param) {
    if (eventID != int(EventID::UpgradeEquipSkill) || !MyEquipSkillData) return;
    const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param);
    if (!args || args->skillID != EnumName(ChangModelSkillID)) return;
    PlayVFX(0, true);
    UpdateModel();
}

void EqCompontentBase::PlayVFX(int index, bool on) const {
    eng::GameObject* vfx = VFX.Get();
    if (!vfx || vfx->childCount() == 0 || index < 0) return;
    eng::GameObject* child = vfx->GetChild(size_t(index));
    if (!child) return;
    auto* effect = child->GetComponentInChildren<eng::ParticleEffect>(true);
    if (!effect) return;
    if (on)
        effect->Play();
    else
        effect->Stop();
}

std::shared_ptr<QueueData> EqCompontentBase::GetQueueData() const {
    for (const auto& slot : QueueList)
        if (slot->IsFree()) return slot;
    return nullptr;
}

void EqCompontentBase::UseEqCompont(eng::GameObject* vehicle) {
    UseMan = vehicle;
    IsUsing = true;
}

// Answers nullptr until Init has set the building; list entries whose component is gone are
// skipped.
EqCompontentBase* EqCompontentBase::GetNextEqcompontent(std::string_view name) const {
    BuildingBase* building = BelongBuild();
    if (!building) return nullptr;
    for (const auto& c : building->EqComponts)
        if (c && c->gameObject()->name() == name) return c.Get();
    return nullptr;
}

// --- goods
// ----------------------------------------------------------------------------------------------------

void EqCompontentBase::AddGetNum(float amount, CropsType /*type*/) {
    // With the base cap of 10, a stock of 8 plus 5 ends at 10.
    CurGetNum += amount;
    const float cap = CurCapacity();
    if (CurGetNum >= cap) CurGetNum = cap;
}

void EqCompontentBase::UseGetNum(float amount, CropsType /*type*/) {
    const float left = CurGetNum - amount;
    CurGetNum = left <= 0 ? 0 : left;
}

// Emptying the handle matters as much as stopping: an empty CreatCropstine is the sign that a new
// stream may be started.
void EqCompontentBase::StopCreatCropsCortine() {
    if (CreatCropstine) StopRoutine(CreatCropstine);
    CreatCropstine.Reset();
}

// The arguments are taken by value because the routine outlives its caller across the wait;
// references could dangle by then.
eng::Routine EqCompontentBase::IECreatCropsCortine(std::string poolName, PathPoints path,
                                                   CompleteAction complete) {
    // An exhausted stock ends the stream and empties the handle, so goods arriving later do not
    // restart it by themselves.
    if (CurGetNum <= 0) {
        StopCreatCropsCortine();
        co_return;
    }
    CreatCropsObj(poolName, path, complete);
    co_await eng::WaitForSeconds(FakerSpeed());
    // A fresh pass as a new routine: subclasses that override the pass get theirs, and the handle follows.
    CreatCropstine =
        StartRoutine(IECreatCropsCortine(std::move(poolName), std::move(path), std::move(complete)));
}

// With a stock of 2.5 and an efficiency of 1, successive calls load 1, 1 and 0.5. The load is
// fixed before UseGetNum lowers the stock, and nothing is taken when the pool gives no object.
Obj_CropsBase* EqCompontentBase::CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                               CompleteAction complete) {
    auto* obj = TakeFromPool<Obj_CropsBase>(poolName, Content.Get());
    if (!obj) return nullptr;
    const float efficiency = CurEfficen();
    const float value = CurGetNum >= efficiency ? efficiency : CurGetNum;
    obj->CurValue = value;
    UseGetNum(value, CropsType::None);
    // The start position comes from the component's own MyPath, even when the caller passes a
    // different path for the move.
    if (!MyPath.empty()) obj->gameObject()->SetPosition(MyPath.front());
    MyCropsBases_List.emplace_back(obj);
    obj->Init(int(CurCreatObjLv()));
    LetCropsMove(obj, path, std::move(complete));
    return obj;
}

eng::Tween EqCompontentBase::MoveAlongPath(Obj_CropsBase& obj, const PathPoints& path, float speed,
                                           bool lookAhead) {
    auto& tweens = eng::Tweens(obj.engine());
    // A pooled object may still hold a tween from an earlier move; two running at once would fight
    // over its position.
    obj.DoPathTweener.Kill();
    eng::Tween move = tweens.Path(obj.gameObject(), path, speed).SetSpeedBased().SetEase(eng::Ease::Linear);
    if (lookAhead) move.SetLookAt(0.01f);
    obj.DoPathTweener = move;
    return move;
}

// Erasing invalidates the iterator, so the loop returns straight after the first match.
void EqCompontentBase::RemoveUnderWay(const Obj_CropsBase* obj) {
    for (auto it = MyCropsBases_List.begin(); it != MyCropsBases_List.end(); ++it)
        if (it->Get() == obj) {
            MyCropsBases_List.erase(it);
            return;
        }
}

void EqCompontentBase::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) {
    if (!obj) return;
    // Handles instead of raw pointers: either side may be destroyed while the object travels, and
    // then the arrival does nothing, not even run the callback.
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontentBase> self(this);
    MoveAlongPath(*obj, path, kPathSpeed).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontentBase* me = self.Get();
        if (!o || !me) return;
        // The load is handed over before the object is recycled, since the pool may reuse it
        // afterwards. Without a next component the load is dropped, but the object still returns
        // to its pool.
        if (EqCompontentBase* next = me->NextEqCompontent.Get())
            next->AddGetNum(o->CurValue, CropsType::None);
        me->RemoveUnderWay(o);
        o->RecycleSelf(false);
        if (complete) complete();
    });
}
