// Tells the player when progress is not reaching the save file: a save opened read-only or unreadable at
// start (play goes on in memory), the disk refusing writes during play (changes wait in memory and are
// retried every second), and the disk taking them again. The store only logs; this puts it on screen.
#pragma once

#include "engine/scene/component.h"
#include "framework/singleton.h"

class SaveWatch : public eng::Component, public MonoSingleton<SaveWatch> {
  public:
    static constexpr const char* kObjectName = "SaveWatch";
    static constexpr const char* kReadOnlyTip = "存档无法写入,本次进度不会保存";
    static constexpr const char* kFailingTip = "存档写入失败,正在重试";
    static constexpr const char* kRecoveredTip = "存档已恢复保存";

  protected:
    void Update() override;

  private:
    bool checkedOpen_ = false;
    bool failing_ = false;
};
