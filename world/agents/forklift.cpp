/*
 * Carries boxes from a line's end station to the ship or the order train and is credited for them.
 * Loading waits, takes stock from the station, adds the sale value to CurGetMoney and stacks
 * pooled boxes on the forks. Unloading is a routine that hands the boxes over one at a time and
 * credits the whole value at the end. ForkliftCatchBox_List and CurGetMoney therefore describe the
 * same load and have to be changed together. Speed and capacity come from skill data, with the
 * base car's values as fallback.
 */
#include "world/agents/forklift.h"

#include <algorithm>
#include <cmath>

#include "economy/album_manager.h"
#include "economy/order_manager.h"
#include "economy/research_data.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"
#include "framework/event_id.h"
#include "framework/event_manager.h"
#include "framework/event_params.h"
#include "framework/record_ids.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"
#include "world/agents/point_manager.h"
#include "world/agents/transort_ship.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/head_tips.h"
#include "world/factory/line_end_station.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"
#include "world/factory/obj_box.h"
#include "world/factory/processing_area.h"
#include "world/factory/product_pool.h"

ENG_REGISTER_COMPONENT_AS(TransportCar_Chips, "TransportCar_Chips")

namespace {

float SkillValue(EquipSkillID id, float fallback) {
    DataManager* data = DataManager::Existing();
    const EquipSkillData* skill = data ? data->GetEquipSkillData(id) : nullptr;
    return skill ? float(skill->curValue()) : fallback;
}

}  // namespace

void TransportCar_Chips::Deserialize(const nlohmann::json& fields) {
    TranspotCar::Deserialize(fields);
    eng::ReadField(fields, "CurCanCatchBoxNum", CurCanCatchBoxNum);
}

float TransportCar_Chips::SpeedbuffSpeed() {
    return SkillValue(EquipSkillID::叉车速度, CarBase::SpeedbuffSpeed());
}
float TransportCar_Chips::CurNeedNum() {
    return SkillValue(EquipSkillID::叉车容量, TranspotCar::CurNeedNum());
}

void TransportCar_Chips::Init(int i) {
    TranspotCar::Init(i);
    // The index counts from 0 but the point names count from 1, so forklift 0 looks for 叉车1必经点.
    const std::string name = "叉车" + std::to_string(i + 1) + "必经点";
    GoPassPoint = PointManager::Instance().FindNode(name);
    if (!GoPassPoint) eng::Log::Info("没有找到" + std::string("叉车") + std::to_string(i + 1) + "必经点");
    // A forklift not yet bought is inactive at set-up: its tip is looked up among inactive children too.
    if (!_tips) _tips = gameObject()->GetComponentInChildren<HeadTips>(true);
    InstallTree();
}

// The scene places the forklift's tree settings on a component the engine does not know yet; until it
// carries a runner of its own the forklift runs its tree with the tree's defaults.
void TransportCar_Chips::InstallTree() {
    if (gameObject()->GetComponent<eng::BehaviorTree>()) return;
    gameObject()->AddComponent<eng::BehaviorTree>()->LoadTree(kTreeName);
}

void TransportCar_Chips::OnEnable() {
    // The normal speed applies immediately; the delayed check adds a forklift boost that is
    // already running when the forklift is activated.
    ChangeForkliftSpeed();
    DelayOnCar(kBoostCheckDelay, [this] {
        AdsManager* ads = AdsManager::Existing();
        if (ads && ads->BoolInBoostForklift()) {
            ChageAdsTimes(kAdsTimes);
            ChangeForkliftSpeed();
        }
    });
}

void TransportCar_Chips::DoEvent(int eventID, const EventParams& param) {
    TranspotCar::DoEvent(eventID, param);
    switch (EventID(eventID)) {
        case EventID::AdsForForkliftSpeedUp: {
            const auto* args = EventArgs<EventID::AdsForForkliftSpeedUp>(param);
            if (!args) return;
            // The factor is stored before the speed is recalculated, as in OnEnable.
            ChageAdsTimes(args->times);
            ChangeForkliftSpeed();
            break;
        }
        case EventID::BuffForkSpeedUp: {
            const auto* args = EventArgs<EventID::BuffForkSpeedUp>(param);
            if (args && args->kind == "Forklift") ChangeForkliftSpeed();
            break;
        }
        case EventID::RefreshResearchUI:
            // A bought forklift-speed level applies at once, not at the next boost or upgrade.
            ChangeForkliftSpeed();
            break;
        default:
            break;
    }
}

double TransportCar_Chips::SaleValue(int line, float capacity) {
    const std::string n = std::to_string(line + 1);
    double price = 0;
    float research = 0;
    if (DataManager* data = DataManager::Existing()) {
        if (const EquipSkillData* skill = data->GetEquipSkillData("产品" + n + "价格"))
            price = skill->curValue();
        if (const ResearchData* r = data->GetResearchData("流水线" + n + "收益"))
            research = r->CurBuffValue();
    }
    float album = 0;
    if (AlbumManager* albums = AlbumManager::Existing())
        album = albums->GetTopAlbumUp("流水线" + std::to_string(line));
    // Album is a fraction and research a percentage, and the two add up instead of multiplying.
    // Price 2, album 0.5, research 20 and capacity 100 give 2 * 1.7 * 100 = 340. Without a price
    // skill the value is 0.
    const float bracket = 1.0f + album + research / 100.0f;
    return price * double(bracket) * double(capacity);
}

void TransportCar_Chips::DoLoadingForkliftAction(EqCompontent_传送带* station, float seconds,
                                                 std::function<void()> oncomplete) {
    // The station may be gone by the time the wait ends, so it is held by handle and tested then.
    // In that case nothing is loaded, but oncomplete still runs so that the caller does not wait
    // forever.
    eng::Handle<EqCompontent_传送带> target(station);
    // A research bonus above the base time would make the bar run backwards; it fills at once instead.
    seconds = std::max(0.0f, seconds);
    auto step = [this, target, oncomplete = std::move(oncomplete)] {
        if (EqCompontent_传送带* s = target.Get())
            LoadFrom(*s, oncomplete);
        else if (oncomplete)
            oncomplete();
    };
    // The tip shows the wait as a progress bar; without a tip a plain delay runs the same step.
    if (HeadTips* tips = _tips.Get())
        loadingBar_ = tips->ShowProgress(seconds, std::move(step));
    else
        loadingBar_ = DelayOnCar(seconds, std::move(step));
}

void TransportCar_Chips::LoadFrom(EqCompontent_传送带& station, const std::function<void()>& oncomplete) {
    // Runs before the stock and the forks change, so the callback must not expect the new boxes to
    // be there yet.
    if (oncomplete) oncomplete();
    station.ReduceBox();
    const float capacity = CurNeedNum();
    // The station counts whole pieces, so a capacity of 62.5 takes 62.
    station.ReduceLastObjNum(int(std::trunc(capacity)));
    const int line = station.EqcompontentIndex;
    // A load still on the forks keeps its value: a second load adds to it rather than erasing it.
    CurGetMoney = (HasLoad() ? CurGetMoney : 0.0) + SaleValue(line, capacity);
    for (int k = 0; k < CurCanCatchBoxNum; ++k) {
        Obj_Box* box = TakeFromPool<Obj_Box>(Obj_Box::kPoolName, gameObject());
        // An exhausted pool means fewer visible boxes, not less value: the amount was set above
        // from the capacity.
        if (!box) break;
        box->ChipsType = ::ChipsType(line + 1);
        ForkliftCatchBox_List.emplace_back(box);
        box->PlayOverCloseBox();
        // Taken from the list's size after the insertion, so a second load stacks on top of the
        // first. It has to be set before UpdateBoxPos, which reads it for the height.
        box->index = int(ForkliftCatchBox_List.size()) - 1;
        UpdateBoxPos(*box);
    }
}

void TransportCar_Chips::UpdateBoxPos(Obj_Box& box) {
    eng::GameObject* obj = box.gameObject();
    obj->SetParent(gameObject(), false);
    // Each box sits 2 units above the one below: indexes 0, 1 and 2 lie at heights 0.66, 2.66 and
    // 4.66.
    obj->SetLocalPosition({-0.11f, 0.66f + 2.0f * float(box.index), 4.23f});
    obj->SetEulerAngles({0, 90, 0});
}

bool TransportCar_Chips::HasLoad() const {
    // Handles of destroyed boxes stay in the list until the next unload step, so a non-empty list
    // alone does not mean a load.
    return std::any_of(ForkliftCatchBox_List.begin(), ForkliftCatchBox_List.end(),
                       [](const eng::Handle<Obj_Box>& b) { return bool(b); });
}

TransortShip* TransportCar_Chips::Ship() {
    MapManager* map = MapManager::Existing();
    auto* area = map ? dynamic_cast<Building_加工区*>(map->GetBuilding(BuildingID::加工区)) : nullptr;
    // Looked up on each call, since the ship at the unloading place can change. A missing map,
    // area or ship all end as nullptr.
    return area ? dynamic_cast<TransortShip*>(area->UnloadActionShip.Get()) : nullptr;
}

OrderTrain* TransportCar_Chips::Train() {
    OrderManager* orders = OrderManager::Existing();
    return orders ? orders->Train() : nullptr;
}

bool TransportCar_Chips::TrainIsReach() {
    auto* train = dynamic_cast<MapTapTrain*>(Train());
    return train && train->IsReach();
}

void TransportCar_Chips::DoUnLoadingForkliftAction(EqCompontentBase*, float,
                                                   std::function<void()> oncomplete) {
    // Any earlier unload is stopped first, because two routines would take boxes from the same
    // list. The station and the time are ignored here; the routine keeps its own pace.
    StopUnloadAction();
    Field_UnloadCortine = StartRoutine(UnloadRoutine(Receiver::Ship, std::move(oncomplete)));
}

void TransportCar_Chips::DoOrderUnloadAction(EqCompontentBase*, float, std::function<void()> oncomplete) {
    StopUnloadAction();
    Field_UnloadCortine = StartRoutine(UnloadRoutine(Receiver::Train, std::move(oncomplete)));
}

void TransportCar_Chips::StopUnloadAction() {
    // A stopped routine never reaches Credit and its callback does not run. The remaining boxes
    // and the full value stay with the forklift for the next unload.
    if (Field_UnloadCortine) StopRoutine(Field_UnloadCortine);
    Field_UnloadCortine.Reset();
}

// One box a second, the last one first. A box leaves the forks the moment it is handed over (the receiver
// parents it), so a receiver slower than the step can never be handed the same box twice.
eng::Routine TransportCar_Chips::UnloadRoutine(Receiver to, std::function<void()> oncomplete) {
    for (;;) {
        // Boxes destroyed during the wait are removed before each step, so the last handle is
        // known to be valid when it is read.
        std::erase_if(ForkliftCatchBox_List, [](const eng::Handle<Obj_Box>& b) { return !b; });
        if (ForkliftCatchBox_List.empty()) break;
        Obj_Box* box = ForkliftCatchBox_List.back().Get();
        ForkliftCatchBox_List.pop_back();
        // The receiver is looked up again for every box, as it may leave between two steps. A box
        // without a receiver is recycled, and the load's value is not reduced for it.
        if (to == Receiver::Ship) {
            if (TransortShip* ship = Ship())
                ship->AddShipBoxShip(box, nullptr);
            else
                box->RecycleSelf(false);
        } else if (auto* train = dynamic_cast<OrderTrainBoxes*>(Train())) {
            train->SetBox(box, nullptr);
        } else {
            box->RecycleSelf(false);
        }
        // The wait also follows the last box, so three boxes are credited after three steps. Empty
        // forks skip the loop and go straight to Credit.
        co_await eng::WaitForSeconds(kStepSeconds);
    }
    Credit(to, oncomplete);
}

// The load is credited once: the value leaves the forklift as it is paid.
void TransportCar_Chips::Credit(Receiver to, const std::function<void()>& oncomplete) {
    const double value = CurGetMoney;
    CurGetMoney = 0;
    if (HeadTips* tips = _tips.Get()) {
        tips->ShowPay(value);
        creditedSales_ += value;
        ++creditedLoads_;
    }
    // CurGetMoney is already 0 here, so a callback that begins a new load starts from a settled
    // account.
    if (oncomplete) oncomplete();
    if (to == Receiver::Ship) {
        GuideManager* guides = GuideManager::Existing();
        // Ship unloads report the tutorial step as long as the beginner's guide is not finished;
        // train unloads never do.
        if (guides && !guides->IsGuideClear(GuideID::新手引导))
            EventManager::Instance().Send<EventID::FinishOneGuide>({kGuideUnloadStep});
    }
}
