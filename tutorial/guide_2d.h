// The pooled pointing finger of the tip steps (pool and template "Page_GuideTip"): placed under the thing it
// points at, it relays its tap to the step that took it; recycling clears its listeners and anchors.
#pragma once

#include <functional>

#include "engine/scene/object.h"
#include "framework/pool_obj.h"
#include "framework/record_ids.h"

class MyButton;

class Guide2D : public PoolObj {
  public:
    static constexpr const char* kPoolName = "Page_GuideTip";

    eng::Handle<MyButton> Button;

    void OnCreate(const std::string& poolName) override;
    void OnRecycle() override;

    void GuideSkeletonSetPos(float x, float y, float z);
    void GuideSkeletAddListen(std::function<void()> callback);
    void GuideSkeletAddListen(std::function<void(EquipmentID)> callback, EquipmentID id);
};
