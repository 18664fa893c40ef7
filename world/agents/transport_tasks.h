// The field transport car's behaviour-tree tasks: claim the digger's pickup, drive to its column, dock and
// fill, pause while the digger turns, leave full, and unload at the machine through its arm.
#pragma once

#include <memory>
#include <string>

#include "engine/bt/task.h"
#include "engine/core/math.h"
#include "world/agents/shared_types.h"

// Declaring the names is enough here, as the header only returns pointers to them; the
// dynamic_casts in the source file need the full classes.
class TranspotCar;
class DiggyCar;

// Fields every field-car task binds.
class TransportTaskBase : public eng::Action {
  public:
    SharedAI AI;
    ShareCar MyDiggyCar;
    void Deserialize(const eng::Json& node) override;

  protected:
    TranspotCar* Car() const;
    DiggyCar* Digger() const;
    // A fresh completion flag per run, shared with the callbacks of that run only.
    std::shared_ptr<bool> NewRun() { return done_ = std::make_shared<bool>(false); }
    // Running before the first NewRun and until a callback sets the flag. An OnStart that returns
    // early without starting movement therefore leaves its task Running.
    eng::TaskStatus RunningUntilDone() const {
        return done_ && *done_ ? eng::TaskStatus::Success : eng::TaskStatus::Running;
    }
    // NewRun replaces the pointer rather than resetting the value, so a late callback of an
    // earlier run writes to its own old flag and cannot finish the new run.
    std::shared_ptr<bool> done_;
};

class Ai_Transport_UseEqCompont : public TransportTaskBase {
  public:
    SharedBuilding MyBuilding;
    SharedEqComponents MyEqComponents;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

// Whether the car holds the digger's pickup (the tree waits on it before it drives to the column).
class Ai_Transport_BoolUseEqCompont : public eng::Conditional {
  public:
    SharedAI AI;
    SharedEqComponents MyEqComponents;
    void Deserialize(const eng::Json& node) override;

  protected:
    eng::TaskStatus OnUpdate() override;
};

// Undocks the car, waits, then drives it to the interaction point of the digger's current column.
class Ai_Transport_Go2CurDiggyColum : public TransportTaskBase {
  public:
    SharedBuilding MyBuilding;
    eng::Shared<int> PathRange;
    // Seconds to wait before the drive, as a whole number; converted to float for DelayOnCar.
    eng::Shared<int> NeedWaitTimes;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return RunningUntilDone(); }
};

// Docks the car under the digger. Needs a successful claim first, since that is what sets the
// parent it attaches to.
class Ai_Transport_Go2DiggyCar : public TransportTaskBase {
  public:
    // Units per second, not a duration: a docking move of 5 units takes half a second.
    static constexpr float kDockSpeed = 10.0f;
    SharedBuilding MyBuilding;
    // Docked position in the digger's local space.
    eng::Shared<eng::Vec3> Offeset;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return RunningUntilDone(); }
};

// Keeps Running until the car is full, then ends the claim on the pickup that
// Ai_Transport_UseEqCompont made.
class Ai_Transport_WaitLoad : public TransportTaskBase {
  public:
    SharedEqComponents InEqComponents;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

// Built on Conditional and not on TransportTaskBase, so it binds and casts the car and digger
// itself.
class Ai_Transport_BoolIsTurning : public eng::Conditional {
  public:
    SharedAI AI;
    ShareCar MyDiggyCar;
    void Deserialize(const eng::Json& node) override;

  protected:
    eng::TaskStatus OnUpdate() override;
};

// Adds no fields, so the base class's Deserialize is enough.
class Ai_Transport_WaitTurning : public TransportTaskBase {
  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

class Ai_Transport_LeaveCurDiggyPos : public TransportTaskBase {
  public:
    static constexpr float kLeaveSpeed = 10.0f;
    SharedBuilding InBuilding;
    eng::Shared<int> PathRange;
    // A complete node name used as it stands, unlike the column points, whose names are put
    // together from building and column.
    eng::Shared<std::string> LeavePointName;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return RunningUntilDone(); }
};

// For a car that has to clear the column without driving on to the exit node.
class AI_Transpoet_JustLeaveCurdiggy : public TransportTaskBase {
  public:
    SharedBuilding InBuilding;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return RunningUntilDone(); }
};

class Ai_Transport_UnloadingAction : public TransportTaskBase {
  public:
    SharedBuilding SharedBuilding_;
    SharedQueueData SharedQueueData_;
    SharedEqComponents InEqComponents;
    // Seconds of unloading, counted from the car's arrival at the machine and not from the start
    // of the task.
    eng::Shared<float> NeedTime;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return RunningUntilDone(); }
};
