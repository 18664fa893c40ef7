// Behaviour-tree tasks that every vehicle shares: binding a car's building and machines, taking and working
// through a queue slot, driving to a named way point, and two that do nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/bt/task.h"
#include "engine/scene/component.h"
#include "world/agents/shared_types.h"

class AIComponent;

// The tree object's agent (AI), the building of BuildName and the named equipment and machine of it.
class AiCar_InitCar : public eng::Action {
  public:
    eng::Shared<std::string> BuildName;
    SharedAI AI;
    SharedBuilding SharedBuilding_;
    SharedEquipment InEquipment;
    SharedEqComponents InEqCompontent;
    eng::Shared<std::string> EquipName;
    eng::Shared<std::string> EqCompontName;

    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Success; }
};

// Takes the first free slot before the machine (the car's own slot when it already holds one).
class AiCar_GetQuedata : public eng::Action {
  public:
    SharedAI AI;
    SharedBuilding SharedBuilding_;
    SharedQueueData SharedQueueData_;
    SharedEqComponents InEqComponents;

    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

// Waits in the slot, moves up one slot per CarCanGo while the slot ahead is free, succeeds at the head once
// the machine is free.
class AiCar_InQuedata : public eng::Action {
  public:
    SharedAI AI;
    SharedBuilding SharedBuilding_;
    SharedQueueData SharedQueueData_;
    SharedEqComponents InEqComponents;
    eng::Shared<int> PathRange;

    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;

  private:
    void DriveToSlot(AIComponent& agent);
};

// Drives to the way point TargetId; on arrival sends EventID (unless None), which must be an id that carries
// nothing; Params are read from the tree but carry nothing either.
class Seek : public eng::Action {
  public:
    eng::Shared<std::string> TargetId;
    eng::Shared<int> PathRange;
    eng::Shared<int> EventID_;
    std::vector<eng::SharedVariablePtr> Params;

    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;

  private:
    eng::Handle<AIComponent> agent_;
};

class BoolEquipIsMax : public eng::Action {
  protected:
    eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Success; }
};

class AiShare : public eng::Component {};
