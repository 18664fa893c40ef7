/*
 * Relays animation events to a car. Car() is looked up anew through Machine() at each event, since
 * the machine's user can change between two of them, and a missing link in the chain makes the
 * event do nothing.
 */
#include "world/factory/transform_arm.h"

#include "engine/anim/animation_event.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/agents/transpot_car.h"
#include "world/factory/eq_compontent_base.h"

ENG_REGISTER_COMPONENT_AS(Transform_Arm, "Transform_Arm")
ENG_ANIMATION_EVENT(Transform_Arm, ZhuangHuo)
ENG_ANIMATION_EVENT(Transform_Arm, HideObj1)
ENG_ANIMATION_EVENT(Transform_Arm, XieHuo)

EqCompontentBase* Transform_Arm::Machine() const {
    // The depth is fixed: with the arm at another level of the scene the lookup finds no machine
    // here and all three events go nowhere.
    eng::GameObject* arm = gameObject()->parent();
    eng::GameObject* machine = arm ? arm->parent() : nullptr;
    return machine ? machine->GetComponent<EqCompontentBase>() : nullptr;
}

TranspotCar* Transform_Arm::Car() const {
    EqCompontentBase* machine = Machine();
    eng::GameObject* man = machine ? machine->UseMan.Get() : nullptr;
    return man ? man->GetComponent<TranspotCar>() : nullptr;
}

void Transform_Arm::ZhuangHuo() {
    if (TranspotCar* car = Car()) car->ZhuangXiang();
}

void Transform_Arm::HideObj1() {
    if (TranspotCar* car = Car()) car->HideObj();
}

void Transform_Arm::XieHuo() {
    if (TranspotCar* car = Car()) car->XieZaiXiang();
}
