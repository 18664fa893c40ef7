// The closing step that ends a guide and switches the game to normal play: it completes the guide, restarts
// the offer schedule, sends FinishGuide, restores time scale 1 and marks the first tutorial done, whatever
// guide it names (from then on start-up keeps the saved store).
#pragma once

#include "tutorial/guide_id.h"

class CompleteGuide {
public:
    ::GuideID GuideID = ::GuideID::新手引导;

    // The step's one action; the tree answers success after it.
    void Run() const;

    // The camera glide speed the step leaves behind.
    static constexpr float kCameraMoveSpeed = 200;
};
