/*
 * Keeps separate stocks of potatoes and corn and sends them in portions, carried by pooled
 * objects, to the first machine of each built line. Each crop has its own routine, which visits
 * its lines in turn with a pause before each, then starts itself again until its stock is used up;
 * CheckBoolStarCortine starts it. SendOne takes the portion from the stock at departure, and the
 * receiving machine is credited only on arrival.
 */
#include "world/factory/peeler.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/enum_names.h"
#include "world/factory/crop_machine_links.h"
#include "world/factory/equipment_base.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/processing_area.h"
#include "world/factory/product_pool.h"
#include "world/factory/production_line.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_刮皮机器, "EqCompontent_刮皮机器")

void EqCompontent_刮皮机器::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    std::string corn;
    eng::ReadField(fields, "MoreNeedCreatObjName", corn);
    // An unknown name keeps the template's previous value.
    if (auto member = EnumFromName<CreatTemplateName>(corn)) MoreNeedCreatObjName = *member;
    eng::ReadField(fields, "Obj_GuapiVfx", vfxPath_);
}

float EqCompontent_刮皮机器::CurEfficen() {
    return crop_machines::Efficiency(EquipSkillID::刮皮机器效率);
}

// The same skill sets both the portion size and the level of the models shown.
float EqCompontent_刮皮机器::CurCreatObjLv() {
    return crop_machines::ObjectLevel(EquipSkillID::刮皮机器效率);
}

void EqCompontent_刮皮机器::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    if (!Obj_GuapiVfx && !vfxPath_.empty()) Obj_GuapiVfx = ResolveSceneRef(*gameObject(), vfxPath_);

    // Every line path starts on the three common points, then turns off to its own line.
    const std::string& name = gameObject()->name();
    AllCreatLinePath.clear();
    for (int k = 0; k < kLines; ++k) {
        PathPoints& path = CreatLine_Path[size_t(k)];
        path.clear();
        const std::string names[kLinePathPoints] = {
            name + "产品路径0", name + "产品路径1", name + "产品路径2",
            name + "产品路径" + std::to_string(k) + "_1", name + "产品路径" + std::to_string(k) + "_2"};
        for (const std::string& n : names)
            if (eng::GameObject* p = FindWayPoint(n)) path.push_back(p->position());
        // Added even when no point was found, so that the index stays equal to the line number.
        AllCreatLinePath.push_back(path);
    }

    UsePotatoCreatLine_List.clear();
    UseCornCreatLine_List.clear();
    // In any other kind of building both lists stay empty and nothing is sent out.
    if (auto* area = dynamic_cast<Building_加工区*>(building)) {
        const auto& lines = area->AllCreatLine_List;
        for (int k : kPotatoLines)
            if (size_t(k) < lines.size()) UsePotatoCreatLine_List.emplace_back(lines[size_t(k)].Get());
        for (int k : kCornLines)
            if (size_t(k) < lines.size()) UseCornCreatLine_List.emplace_back(lines[size_t(k)].Get());
    }

    if (crop_machines::FirstGuideDone()) {
        // Added to the stock on every Init once the first guide is done; corn gets no such start.
        CurPotatoNum += kLaunchSeed;
        PlayGuapiVfx(true);
    }
}

void EqCompontent_刮皮机器::OnEnable() {
    // The check runs 0.1 seconds after enabling, and the handle covers a machine that is gone by
    // then.
    eng::Handle<EqCompontent_刮皮机器> self(this);
    Invoke(
        [self] {
            if (auto* me = self.Get()) me->CheckBoolStarCortine();
        },
        0.1f);
}

void EqCompontent_刮皮机器::AddCornsNum(float amount) {
    // Only adds to the stock; a stream that has ended starts again at the next
    // CheckBoolStarCortine.
    CurCornsNum += amount;
}

void EqCompontent_刮皮机器::CheckBoolStarCortine() {
    // The running check keeps a second stream from drawing on the same stock.
    if (CurCornsNum > 0 && !FakerCreatCornCortine.IsRunning())
        FakerCreatCornCortine = StartRoutine(FakerCreatCorns());
    if (CurPotatoNum > 0 && !FakerCreatPotatoCortine.IsRunning())
        FakerCreatPotatoCortine = StartRoutine(FakerCreatPotato());
}

void EqCompontent_刮皮机器::PlayGuapiVfx(bool on) {
    if (Obj_GuapiVfx) Obj_GuapiVfx->SetActive(on);
}

bool EqCompontent_刮皮机器::IsPeelingShown() const {
    return Obj_GuapiVfx && Obj_GuapiVfx->activeSelf();
}

namespace {
// An empty handle counts as not built, and so does a line that is inactive in the scene.
bool LineBuilt(const eng::Handle<EquipmentBase>& line) {
    return line && line->gameObject()->activeInHierarchy();
}
}  // namespace

eng::Routine EqCompontent_刮皮机器::FakerCreatPotato() {
    if (CurPotatoNum <= 0)
        co_return;  // the stream ends; the start that made this pass answers an empty handle
    // A copy, because Init may rebuild the member list while this routine is waiting.
    const auto lines = UsePotatoCreatLine_List;
    for (const auto& line : lines) {
        if (!LineBuilt(line)) continue;
        co_await eng::WaitForSeconds(FakerSpeed());
        // Fetched again after the pause, during which the line may have gone.
        if (EquipmentBase* l = line.Get()) CreatPotatoObjAction(*l);
    }
    // This pause also applies when no line is built; without it the routine would restart itself
    // without ever waiting.
    co_await eng::WaitForSeconds(FakerSpeed());
    FakerCreatPotatoCortine = StartRoutine(FakerCreatPotato());
}

eng::Routine EqCompontent_刮皮机器::FakerCreatCorns() {
    if (CurCornsNum <= 0) co_return;
    const auto lines = UseCornCreatLine_List;
    for (const auto& line : lines) {
        if (!LineBuilt(line)) continue;
        co_await eng::WaitForSeconds(FakerSpeed());
        if (EquipmentBase* l = line.Get()) CreatCronsObjAction(*l);
    }
    co_await eng::WaitForSeconds(FakerSpeed());
    FakerCreatCornCortine = StartRoutine(FakerCreatCorns());
}

Obj_CropsBase* EqCompontent_刮皮机器::CreatPotatoObjAction(EquipmentBase& line) {
    // Step 5 marks a potato's departure while the first guide is running; step 6 follows on
    // arrival.
    if (!crop_machines::FirstGuideDone()) crop_machines::SendGuideStep(5);
    return SendOne(line, true);
}

Obj_CropsBase* EqCompontent_刮皮机器::CreatCronsObjAction(EquipmentBase& line) {
    return SendOne(line, false);
}

Obj_CropsBase* EqCompontent_刮皮机器::SendOne(EquipmentBase& line, bool potato) {
    // Line numbering starts at 5 here: Index 5 uses path 0, Index 8 path 3.
    const int pathIndex = line.Index - 5;
    if (pathIndex < 0 || size_t(pathIndex) >= AllCreatLinePath.size()) {
        // A line numbered past the paths keeps its goods here rather than sending them nowhere.
        eng::Log::Error(line.gameObject()->name() + "没有刮皮机器的产品路径:" + std::to_string(pathIndex));
        return nullptr;
    }
    const std::string pool = EnumName(potato ? NeedCreatObjName : MoreNeedCreatObjName);
    // Taken before the stock is touched, so a failed request costs no goods.
    auto* obj = TakeFromPool<Obj_CropsBase>(pool, Content.Get());
    if (!obj) return nullptr;

    float& stock = potato ? CurPotatoNum : CurCornsNum;
    const float efficiency = CurEfficen();
    // With an efficiency of 10 and a stock of 25 the portions are 10, 10 and 5. The routines check
    // the stock only at the start of a round, so lines visited after it runs out get an object
    // carrying 0.
    const float value = stock >= efficiency ? efficiency : (stock > 0 ? stock : 0);
    obj->CurValue = value;
    const float left = stock - value;
    stock = left <= 0 ? 0 : left;
    // The two crops share one peeling effect, so it stops only when both stocks are empty.
    if (CurPotatoNum <= 0 && CurCornsNum <= 0) PlayGuapiVfx(false);

    if (!MyPath.empty()) obj->gameObject()->SetPosition(MyPath.front());
    MyCropsBases_List.emplace_back(obj);
    obj->Init(int(CurCreatObjLv()));

    // Potatoes are named as such only to the line with this exact object name; the other lines
    // receive None, and so does corn.
    const CropsType crop =
        potato && line.gameObject()->name() == "Equipments_传送带_6" ? CropsType::Potato : CropsType::None;
    eng::Handle<EquipmentBase> target(&line);
    // The amount is captured by value because the object has already been recycled when this runs.
    LetCropsMove(obj, AllCreatLinePath[size_t(pathIndex)], [target, value, crop] {
        EquipmentBase* l = target.Get();
        if (!l || l->MyEqCompontentsList.empty()) return;
        if (EqCompontentBase* slicer = l->MyEqCompontentsList.front().Get()) slicer->AddGetNum(value, crop);
    });
    return obj;
}

void EqCompontent_刮皮机器::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path,
                                         CompleteAction complete) {
    if (!obj) return;
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_刮皮机器> self(this);
    MoveAlongPath(*obj, path, kPathSpeed).OnComplete([item, self, complete] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_刮皮机器* me = self.Get();
        // If either the object or this machine is gone, nothing further happens, crediting
        // included.
        if (!o || !me) return;
        if (!crop_machines::FirstGuideDone()) crop_machines::SendGuideStep(6);
        // Taken off the under-way list before it returns to the pool, so the list doesn't hold an
        // object that may be handed out again. The delivery comes last.
        me->RemoveUnderWay(o);
        o->RecycleSelf(false);
        if (complete) complete();
    });
}
