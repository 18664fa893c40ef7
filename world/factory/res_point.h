// A research-point pickup that a staff walker drops on the floor: the player collects it with a tap (the tap
// router pays the points), or the walker collects its oldest one itself when it holds too many (paid straight
// into the research points). Either way it shrinks for 0.25 s and goes back to the pool "ResPoint".
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "framework/pool_obj.h"

class ResPoint;
// A walker's pickups on the ground, oldest first. The walker owns it; a pickup only refers to it.
using ResPointList = std::vector<eng::Handle<ResPoint>>;

class ResPoint : public PoolObj {
  public:
    static constexpr const char* kPoolName = "ResPoint";

    int PointValue = 0;
    bool _canClick = false;
    std::weak_ptr<ResPointList> _list;

    // Arms a pickup just taken from the pool.
    void Init(int value, const std::shared_ptr<ResPointList>& list);
    // The tap: once only; pays nothing itself.
    void OnClick();
    // The walker's own collection: pays PointValue into the research points, without event or fly-in.
    void DoRecycle();

  private:
    void Collect(bool pay);
};
