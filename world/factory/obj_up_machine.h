// The wheat grinder's lift model: relays the two events of its lift animation to the grinder two levels up.
#pragma once

#include "engine/scene/component.h"

class EqCompontent_大麦碾粉装置;

class Obj_UpMachine : public eng::Component {
  public:
    void OnUpAction();
    void OnOverAction();

  private:
    EqCompontent_大麦碾粉装置* Grinder() const;
};
