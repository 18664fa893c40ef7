// The three crop fields. The potato field stands from the start; the wheat and corn fields are bought with
// diamonds through their own purchase widget, which stays locked until enough production lines stand.
#pragma once

#include "world/factory/building_base.h"

class Building_土豆田 : public BuildingBase {
  public:
    void Init() override;
};

// The wheat and corn fields: set-up of their purchase widget and the answer to a tap on its locked bubble.
class BuyableField : public BuildingBase {
  public:
    void Init() override;
    void DoEvent(int eventID, const EventParams& param) override;
    // Toast naming the line that unlocks the field, then a glide to the first line's gas tank.
    void OnclickNoUnlockPart();

  protected:
    // The purchase action handed to the widget.
    void OnBought();
    // The localisation key of the toast.
    virtual const char* LockedTipKey() const = 0;
    virtual bool LogsLevel() const { return false; }
};

class Building_小麦田 : public BuyableField {
  protected:
    const char* LockedTipKey() const override { return "你需要解锁流水线7"; }
    bool LogsLevel() const override { return true; }
};

class Building_玉米田 : public BuyableField {
  protected:
    const char* LockedTipKey() const override { return "你需要解锁流水线3"; }
};
