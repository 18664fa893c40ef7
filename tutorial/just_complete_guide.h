// The closing step that only stores its guide as done and lets the next queued guide start.
#pragma once

#include "engine/bt/task.h"
#include "tutorial/guide_id.h"

class JustCompleteGuide : public eng::Action {
  public:
    ::GuideID GuideID = ::GuideID::新手引导;

    JustCompleteGuide() = default;
    explicit JustCompleteGuide(::GuideID id) : GuideID(id) {}

    void Deserialize(const eng::Json& node) override;
    void Run() const;

  protected:
    eng::TaskStatus OnUpdate() override;
};
