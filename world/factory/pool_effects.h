// Scripts of pooled effect templates: the bursts at the washers' outlets go back to their pool after a
// second; the chip sparkles start fully visible.
#pragma once

#include <string>

#include "framework/pool_obj.h"

// Base of the effects that return themselves to their pool a fixed time after they are taken.
class TimedPoolEffect : public PoolObj {
  public:
    static constexpr float kLifetime = 1.0f;
    void OnCreate(const std::string& poolName) override;
};

// "TX_Pr_ScalingPotato", made by the potato washer on each arrival.
class Tx_PotatpBoom : public TimedPoolEffect {};
// "TX_Pr_ScalingCorn", made by the corn washer on each arrival.
class Tx_CornBoom : public TimedPoolEffect {};

// Sparkles whose first child's material starts with its tint fully opaque.
class TintPoolEffect : public PoolObj {
  public:
    void OnCreate(const std::string& poolName) override;
};
class TX_Pr_cpA : public TintPoolEffect {};
class TX_Pr_cpB : public TintPoolEffect {};
class TX_Pr_cpC : public TintPoolEffect {};
