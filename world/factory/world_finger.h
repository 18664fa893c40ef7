// The pointing finger over the first research pickup a staff walker drops (pool "3DFinger"). The next tap on
// pickups (ClickResPoint) sends it back to its pool. It keeps its size on screen as the player zooms and
// faces the main camera after every update.
#pragma once

#include "framework/pool_obj.h"

class WorldFinger : public PoolObj {
  public:
    static constexpr const char* kPoolName = "3DFinger";

    void DoEvent(int eventID, const EventParams& param) override;

  protected:
    void LateUpdate() override;
};
