// A sleep trigger on the car road, one per car kind. It keeps its cooldown after the first tutorial, but
// nothing ever makes it catch a car: CurSleepCar stays empty and the enter handler does nothing.
#pragma once

#include <vector>

#include "engine/physics/trigger_listener.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "world/agents/car_type.h"

class CarBase;

class SleepTrap : public eng::Component, public eng::TriggerListener {
  public:
    ::CarType CarType = ::CarType::土豆运输车;
    int SleepRate = 0;
    int Cd = 90;
    eng::Handle<CarBase> CurSleepCar;
    bool _canUse = true;
    std::vector<eng::Handle<SleepTrap>> _same;

    void Deserialize(const nlohmann::json& fields) override;
    void InitCd();
    void OnTriggerEnter(eng::Collider&) override {}
    void OnTriggerExit(eng::Collider& other) override;

  protected:
    void Start() override;

  private:
    eng::Routine Cooldown();
    eng::RoutineHandle cooldown_;
    bool grouped_ = false;  // _same is filled
};
