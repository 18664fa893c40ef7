// The diamond icon that flies to the head-up display's counter: a pooled object with no behaviour of its own;
// the type names the template ("TX_Pr_diamond").
#pragma once

#include "framework/pool_obj.h"

class TX_Pr_diamond : public PoolObj {};
