// Machine components that only mark a vehicle stop: the unloading docks (ship side and train side), where
// forklifts unload, and the slots named after a field's digger and transport cars, which the vehicles' tasks
// claim through the use flag.
#pragma once

#include "world/factory/eq_compontent_base.h"

// Unloading dock on the ship side.
class EqCompontent_卸货处 : public EqCompontentBase {
  public:
    // Only the building and the action point: a dock has no models, queue or product path.
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
};

// Order unloading dock on the train side; set up as the ship-side dock (a separate class, so that neither
// dock list of the processing area picks up the other kind).
class EqCompontent_订单卸货处 : public EqCompontentBase {
  public:
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
};

// Shared set-up of both docks.
void InitDock(EqCompontentBase& dock, BuildingBase* building);

class EqCompontent_挖土豆车 : public EqCompontentBase {};
class EqCompontent_挖小麦车 : public EqCompontentBase {};
class EqCompontent_挖玉米车 : public EqCompontentBase {};
class EqCompontent_土豆运输车 : public EqCompontentBase {};
class EqCompontent_小麦运输车 : public EqCompontentBase {};
class EqCompontent_玉米运输车 : public EqCompontentBase {};
