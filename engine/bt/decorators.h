// The runtime's decorators: one child each. A decorator that repeats its child starts the next run on the
// next tick, so a child that answers at once cannot spin a tick forever.
//   Repeater       runs the child "count" times (default 1), or for ever with "repeatForever"; with
//                  "endOnFailure" a failing run ends it with Failure. Otherwise it answers the last run's
//                  result.
//   Inverter       swaps Success and Failure
//   UntilSuccess   runs the child again until it succeeds, then Success
//   UntilFailure   runs the child again until it fails, then Success
//   ReturnSuccess  Success once the child ends, whatever it answered
//   ReturnFailure  Failure once the child ends
// A decorator without a child answers Failure.
#pragma once

#include "engine/bt/task.h"

namespace eng {

class Decorator : public ParentTask {
  public:
    size_t maxChildren() const override { return 1; }

  protected:
    Task* child() const { return children_.empty() ? nullptr : children_.front().get(); }
};

class Repeater : public Decorator {
  public:
    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;

    void Deserialize(const Json& node) override;
    int runs() const { return runs_; }

  protected:
    void OnStart() override { runs_ = 0; }
    TaskStatus OnUpdate() override;

  private:
    int runs_ = 0;
};

class Inverter : public Decorator {
  protected:
    TaskStatus OnUpdate() override;
};

class UntilSuccess : public Decorator {
  protected:
    TaskStatus OnUpdate() override;
};

class UntilFailure : public Decorator {
  protected:
    TaskStatus OnUpdate() override;
};

class ReturnSuccess : public Decorator {
  protected:
    TaskStatus OnUpdate() override;
};

class ReturnFailure : public Decorator {
  protected:
    TaskStatus OnUpdate() override;
};

}  // namespace eng
