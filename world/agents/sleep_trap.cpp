/*
 * Groups the scene's sleep traps by car kind and runs each trap's cooldown as a routine. A group
 * acts as one: when the car held in CurSleepCar leaves a trap, the whole group is emptied and
 * cools down again.
 */
#include "world/agents/sleep_trap.h"

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/agents/car_base.h"
#include "world/factory/building_base.h"

ENG_REGISTER_COMPONENT_AS(SleepTrap, "SleepTrap")

void SleepTrap::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    // A kind that is absent, not a string or unknown leaves CarType as it was.
    if (auto it = fields.find("CarType"); it != fields.end() && it->is_string())
        if (auto v = EnumFromName<::CarType>(it->get<std::string>())) CarType = *v;
    eng::ReadField(fields, "SleepRate", SleepRate);
    eng::ReadField(fields, "Cd", Cd);
}

void SleepTrap::Start() {
    // The traps come with the scene and start in one frame: the first to start groups every trap in one walk
    // of the scene instead of each walking it.
    if (!grouped_) {
        const std::vector<SleepTrap*> all = engine().FindObjectsOfType<SleepTrap>(true);
        for (SleepTrap* t : all) {
            if (t->grouped_) continue;
            // The list includes the trap itself, so OnTriggerExit needs no separate step for the
            // trap that was left.
            t->_same.clear();
            for (SleepTrap* u : all)
                if (u->CarType == t->CarType) t->_same.emplace_back(u);
            t->grouped_ = true;
        }
    }
    InitCd();
}

void SleepTrap::InitCd() {
    // Without the stop, an older cooldown could set _canUse before the new one has run out.
    StopRoutine(cooldown_);
    cooldown_ = StartRoutine(Cooldown());
}

eng::Routine SleepTrap::Cooldown() {
    _canUse = false;
    // The Cd seconds count from the end of the first guide, not from launch.
    co_await eng::WaitUntil([] { return BuildingBase::IsFirstGuideClear(); });
    co_await eng::WaitForSeconds(float(Cd));
    _canUse = true;
}

void SleepTrap::OnTriggerExit(eng::Collider& other) {
    CarBase* car = other.gameObject()->GetComponentInParent<CarBase>();
    if (!car || car != CurSleepCar.Get()) return;
    for (const auto& t : _same) {
        if (!t) continue;
        t->CurSleepCar = {};
        t->InitCd();
    }
}
