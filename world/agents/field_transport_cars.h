// The three field transport cars. Their capacity, fill rate and speed upgrade follow their field's skills,
// read anew at each use, so an upgrade takes effect at the next read.
#pragma once

#include <string>

#include "framework/record_ids.h"
#include "world/agents/transpot_car.h"

// What the three kinds share: the skills they read, the boost and upgrade events, re-activation.
class FieldTransportCar : public TranspotCar {
  public:
    static constexpr float kBoostCheckDelay = 1.0f;

    float CurNeedNum() override;
    float CurNeedAllTimes() override;
    float CurEfficiency() override;
    float SpeedbuffSpeed() override;
    void DoEvent(int eventID, const EventParams& param) override;

  protected:
    FieldTransportCar(EquipSkillID capacity, EquipSkillID efficiency, EquipSkillID speed, const char* payload)
        : capacity_(capacity), efficiency_(efficiency), speed_(speed), payload_(payload) {}
    void OnEnable() override;

  private:
    static float SkillValue(EquipSkillID id, float fallback);

    EquipSkillID capacity_, efficiency_, speed_;
    std::string payload_;
};

class TransportCar_Potato : public FieldTransportCar {
  public:
    TransportCar_Potato()
        : FieldTransportCar(EquipSkillID::挖土豆车容量, EquipSkillID::挖土豆车效率,
                            EquipSkillID::土豆田运输车速度, "Potato") {}
    void LogCurCalue();
};

class TransportCar_Corn : public FieldTransportCar {
  public:
    TransportCar_Corn()
        : FieldTransportCar(EquipSkillID::挖玉米车容量, EquipSkillID::挖玉米车效率,
                            EquipSkillID::玉米田运输车速度, "Corn") {}
};

class TransportCar_Wheat : public FieldTransportCar {
  public:
    TransportCar_Wheat()
        : FieldTransportCar(EquipSkillID::挖小麦车容量, EquipSkillID::挖小麦车效率,
                            EquipSkillID::小麦田运输车速度, "Wheat") {}
};
