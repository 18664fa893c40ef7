/*
 * Passes the lift animation's two events to the grinder component: one makes it send the wheat up,
 * the other tells it the lift has finished.
 */
#include "world/factory/obj_up_machine.h"

#include "engine/anim/animation_event.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/wheat_grinder.h"

ENG_REGISTER_COMPONENT_AS(Obj_UpMachine, "Obj_UpMachine")
ENG_ANIMATION_EVENT(Obj_UpMachine, OnUpAction)
ENG_ANIMATION_EVENT(Obj_UpMachine, OnOverAction)

EqCompontent_大麦碾粉装置* Obj_UpMachine::Grinder() const {
    // Looked up anew for each event; without a grandparent or its grinder component the event is
    // dropped.
    eng::GameObject* up = gameObject()->parent();
    up = up ? up->parent() : nullptr;
    return up ? up->GetComponent<EqCompontent_大麦碾粉装置>() : nullptr;
}

void Obj_UpMachine::OnUpAction() {
    if (EqCompontent_大麦碾粉装置* grinder = Grinder()) grinder->CreatWheatUp();
}

void Obj_UpMachine::OnOverAction() {
    if (EqCompontent_大麦碾粉装置* grinder = Grinder()) grinder->OnMachineUpOver();
}
