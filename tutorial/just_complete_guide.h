// The closing step that only stores its guide as done and lets the next queued guide start.
#pragma once

#include "tutorial/guide_id.h"

class JustCompleteGuide {
public:
    ::GuideID GuideID = ::GuideID::新手引导;

    void Run() const;
};
