/*
 * Feeds the common transport car with values from skill data and recalculates its speed when
 * something that affects it changes. Each kind differs only in the skill ids and the payload name
 * given to the constructor. Values fall back to the base car's when the data manager or the skill
 * is missing.
 */
#include "world/agents/field_transport_cars.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "offers/ads_manager.h"
#include "world/factory/equip_skill_data.h"

ENG_REGISTER_COMPONENT_AS(TransportCar_Potato, "TransportCar_Potato")
ENG_REGISTER_COMPONENT_AS(TransportCar_Corn, "TransportCar_Corn")
ENG_REGISTER_COMPONENT_AS(TransportCar_Wheat, "TransportCar_Wheat")

float FieldTransportCar::SkillValue(EquipSkillID id, float fallback) {
    DataManager* data = DataManager::Existing();
    const EquipSkillData* skill = data ? data->GetEquipSkillData(id) : nullptr;
    return skill ? float(skill->curValue()) : fallback;
}

float FieldTransportCar::CurNeedNum() {
    // The qualified base call supplies the fallback; an unqualified one would dispatch back to
    // this override and never end.
    return SkillValue(capacity_, TranspotCar::CurNeedNum());
}
float FieldTransportCar::CurEfficiency() {
    return SkillValue(efficiency_, TranspotCar::CurEfficiency());
}
float FieldTransportCar::SpeedbuffSpeed() {
    return SkillValue(speed_, CarBase::SpeedbuffSpeed());
}

float FieldTransportCar::CurNeedAllTimes() {
    const float rate = CurEfficiency();
    // Capacity over rate: 100 at 20 per second takes 5 seconds. A rate of zero or less gives 0
    // instead of a division by zero.
    return rate > 0 ? CurNeedNum() / rate : 0.0f;
}

void FieldTransportCar::OnEnable() {
    gameObject()->SetEulerAngles({0, 180, 0});
    // The speed is set at once, and again after the delay if a truck boost is running, so a car
    // activated during a boost still picks it up.
    ChangeTruckSpeed();
    DelayOnCar(kBoostCheckDelay, [this] {
        if (AdsManager::Instance().BoolInBoostTruck()) {
            ChageAdsTimes(kAdsTimes);
            ChangeTruckSpeed();
        }
    });
}

void FieldTransportCar::DoEvent(int eventID, const EventParams& param) {
    TranspotCar::DoEvent(eventID, param);
    switch (EventID(eventID)) {
        case EventID::AdsTruckSpeedUp: {
            const auto* args = EventArgs<EventID::AdsTruckSpeedUp>(param);
            if (!args) return;
            // The factor is stored before ChangeTruckSpeed is called, the same order as in
            // OnEnable. A factor of 0 also hides the effect child.
            ChageAdsTimes(args->times);
            ShowVFXChild(1, args->times != 0);
            ChangeTruckSpeed();
            break;
        }
        case EventID::BuffForkSpeedUp: {
            const auto* args = EventArgs<EventID::BuffForkSpeedUp>(param);
            // The event is sent for every kind of vehicle; a car reacts when the kind equals its
            // own payload name.
            if (args && args->kind == payload_) ChangeTruckSpeed();
            break;
        }
        case EventID::RefreshResearchUI:
            // All three kinds take a new research bonus at once.
            ChangeTruckSpeed();
            break;
        default:
            break;
    }
}

void TransportCar_Potato::LogCurCalue() {
    const std::string& name = gameObject()->name();
    eng::Log::Info(name + "当前的容量为" + std::to_string(CurNeedNum()));
    eng::Log::Info(name + "当前的速率为" + std::to_string(CurEfficiency()));
    eng::Log::Info(name + "当前的需要的时间为" + std::to_string(CurNeedAllTimes()));
}
