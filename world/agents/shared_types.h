// The typed shared variables through which the vehicles' behaviour-tree tasks exchange their building,
// machine, queue slot and vehicles. Scene objects are held weakly; a queue slot is shared with its line.
#pragma once

#include <memory>

#include "engine/bt/shared_variable.h"
#include "engine/scene/object.h"

class AIComponent;
class BuildingBase;
class CarBase;
class EqCompontentBase;
class EquipmentBase;
struct QueueData;

using ShareCar = eng::Shared<eng::Handle<CarBase>>;
using SharedAI = eng::Shared<eng::Handle<AIComponent>>;
using SharedBuilding = eng::Shared<eng::Handle<BuildingBase>>;
using SharedEqComponents = eng::Shared<eng::Handle<EqCompontentBase>>;
using SharedEquipment = eng::Shared<eng::Handle<EquipmentBase>>;
using SharedQueueData = eng::Shared<std::shared_ptr<QueueData>>;
