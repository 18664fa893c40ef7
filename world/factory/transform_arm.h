// The unloading arm of a washer or the grinder: its animation's three events reach the field car being served
// at the machine (the machine's UseMan at the moment of the event). The arm sits two levels below the
// machine.
#pragma once

#include "engine/scene/component.h"

class EqCompontentBase;
class TranspotCar;

class Transform_Arm : public eng::Component {
  public:
    // The car's rear box goes onto the arm's bone.
    void ZhuangHuo();
    // The car's load goes into the machine.
    void HideObj1();
    // The rear box goes back onto the car.
    void XieHuo();

    EqCompontentBase* Machine() const;
    // The machine's UseMan as a field car, or nullptr (a scene error: nothing happens).
    TranspotCar* Car() const;
};
