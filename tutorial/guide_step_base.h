// The two bases of the guide steps that hear the event bus. Action_Ex subscribes to every event id on
// Register (idempotent) and drops them all on UnRegister; the relay forwards an event to DoEvent only while
// the object carrying the tree runner is active. GuideBase registers when its tree starts, so a step may hear
// its step code before it begins; the steps that care clear their flag when they begin.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bt/task.h"
#include "framework/event_params.h"

class Action_Ex : public eng::Action {
  public:
    ~Action_Ex() override;
    void Register();
    void UnRegister();
    bool registered() const { return life_ != nullptr; }

  protected:
    virtual void DoEvent(int eventID, const EventParams& param) {}
    // A replaced tree lets go of the bus.
    void OnRelease() override { UnRegister(); }

  private:
    std::shared_ptr<bool> life_;
};

class GuideBase : public Action_Ex {
  public:
    bool Auto = false;
    bool Event = false;
    int EventIndex = 0;
    bool IsComplete = false;
    bool NoTimeScale = false;

    void Deserialize(const eng::Json& node) override;

  protected:
    void OnAwake() override { Register(); }
};

// The step code of a FinishOneGuide payload, when the event is one.
std::optional<int> GuideStepCode(int eventID, const EventParams& param);
// An event id given as text: a whole decimal number from 0 to 65, nothing else.
std::optional<int> ParseEventId(std::string_view text);
