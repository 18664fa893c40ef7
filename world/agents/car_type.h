// The kind of a vehicle, as the scene names it ("土豆运输车").
#pragma once

#include "framework/enum_names.h"

enum class CarType : int {
    土豆运输车 = 0,
    玉米运输车 = 1,
    小麦运输车 = 2,
    叉车 = 3,
};
