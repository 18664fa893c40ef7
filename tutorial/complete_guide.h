// The closing step that ends a guide and switches the game to normal play: it completes the guide, leaves
// the camera gliding at 200, restarts the offer schedule, sends FinishGuide, restores time scale 1 and marks
// the first tutorial done, whatever guide it names (from then on start-up keeps the saved store).
#pragma once

#include "tutorial/guide_id.h"
#include "tutorial/guide_step_base.h"

class CompleteGuide : public Action_Ex {
  public:
    ::GuideID GuideID = ::GuideID::新手引导;

    CompleteGuide() = default;
    explicit CompleteGuide(::GuideID id) : GuideID(id) {}

    void Deserialize(const eng::Json& node) override;
    // The step's one action; the tree answers success after it. The driver's skip runs it too.
    void Run() const;

    // The camera glide speed the step leaves behind.
    static constexpr float kCameraMoveSpeed = 200;

  protected:
    eng::TaskStatus OnUpdate() override;
};

// Reads a guide named by its member name or its number (0 to 15); false, logged, for anything else.
bool ReadGuideID(const eng::Json& node, const char* field, ::GuideID& out);
