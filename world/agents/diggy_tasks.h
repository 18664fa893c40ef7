// The digger's behaviour-tree tasks. The tree runs DiggyPotatoStar while DiggyPotatoBoolNeedWork holds and
// Idle otherwise; the path loop itself lives in the move tweens.
#pragma once

#include <memory>

#include "engine/bt/task.h"
#include "world/agents/shared_types.h"

class DiggyCar;

class Ai_Diggy_DiggyPotatoBoolNeedWork : public eng::Conditional {
  public:
    SharedAI AI;
    void Deserialize(const eng::Json& node) override;

  protected:
    eng::TaskStatus OnUpdate() override;
};

class Ai_Diggy_DiggyPotatoStar : public eng::Action {
  public:
    SharedAI AI;
    SharedBuilding InBuilding;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override { return eng::TaskStatus::Running; }
};

class Ai_Diggy_Idle : public eng::Action {
  public:
    SharedAI AI;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;
};

class Ai_Diggy_DiggyPotatoEnd : public eng::Action {
  public:
    SharedAI AI;
    eng::Shared<int> NowDiggyPotatoIndex;
    void Deserialize(const eng::Json& node) override;

  protected:
    void OnStart() override;
    eng::TaskStatus OnUpdate() override;

  private:
    std::shared_ptr<bool> complete_ = std::make_shared<bool>(false);
};

// The digger the task's AI holds, or nullptr.
DiggyCar* DiggerOf(const SharedAI& ai);
