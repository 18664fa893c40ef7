// The forklift's behaviour-tree tasks: its first trip past its must-pass point, choosing a station and a
// dock, loading, unloading, and the drive home that runs until there is work again.
#pragma once

#include <memory>

#include "engine/bt/task.h"
#include "world/agents/shared_types.h"

class TransportCar_Chips;
class Building_加工区;

// What every forklift task binds.
class ForkliftTaskBase : public eng::Action {
  public:
    SharedAI AI;
    SharedBuilding SharedBuilding_;
    void Deserialize(const eng::Json& node) override;

  protected:
    TransportCar_Chips* Forklift() const;
    Building_加工区* Area() const;
    // A fresh completion flag per run: a callback of an earlier run cannot complete this one.
    std::shared_ptr<bool> NewRun() { return done_ = std::make_shared<bool>(false); }
    bool Done() const { return done_ && *done_; }
    std::shared_ptr<bool> done_;
};

class ForkliftConditionalBase : public eng::Conditional {
  public:
    SharedAI AI;
    SharedBuilding SharedBuilding_;
    SharedEqComponents InEqComponents;
    eng::Shared<bool> IsOrder;
    void Deserialize(const eng::Json& node) override;

  protected:
    TransportCar_Chips* Forklift() const;
    Building_加工区* Area() const;
};

class AiForklift_BoolIsFrist : public ForkliftConditionalBase {
  protected:
    eng::TaskStatus OnUpdate() override;
};

// The forklift carries boxes (a load that could not be unloaded yet).
class AiForklift_BoolHasLoad : public ForkliftConditionalBase {
  protected:
    eng::TaskStatus OnUpdate() override;
};

// The load on the forks goes to the train.
class AiForklift_BoolIsOrder : public ForkliftConditionalBase {
  protected:
    eng::TaskStatus OnUpdate() override {
        return IsOrder.Get() ? eng::TaskStatus::Success : eng::TaskStatus::Failure;
    }
};

class AiForklift_GoHomePassPoint : public ForkliftTaskBase {
  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

class AiForklift_GetCanUseEquip : public ForkliftConditionalBase {
  protected:
    eng::TaskStatus OnUpdate() override;
};

class AiForklift_GetCanUseOrderEquip : public ForkliftConditionalBase {
  protected:
    eng::TaskStatus OnUpdate() override;
};

class AiForklift_GetOrderLoadingEquip : public ForkliftConditionalBase {
  public:
    SharedEquipment SharedEquipment_;

  protected:
    eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Success; }
};

class AiForklift_LoadingAction : public ForkliftTaskBase {
  public:
    SharedEqComponents InEqComponents;
    eng::Shared<float> BaseTimes = 5.0f;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
    void OnEnd() override;
    // The loading time, fixed when the task starts.
    virtual float LoadingSeconds() const;

  private:
    eng::Handle<eng::GameObject> claimed_;
};

class AiForklift_LoadingOrderAction : public AiForklift_LoadingAction {
  public:
    eng::Shared<int> Times = 5;
    void Deserialize(const eng::Json& node) override;

  protected:
    float LoadingSeconds() const override;
};

class AiForklift_GetUnloadEquip : public ForkliftConditionalBase {
  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

class AiForklift_UnloadingAction : public ForkliftTaskBase {
  public:
    SharedEqComponents InEqComponents;
    eng::Shared<bool> IsOrder;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
    void OnEnd() override;

  private:
    void ReleaseDock();
    std::shared_ptr<bool> error_;
    eng::Handle<EqCompontentBase> dock_;
};

class AiForklift_GoHome : public ForkliftTaskBase {
  public:
    SharedEquipment SharedEquipment_;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Running; }
};
