// Record of table "MiniGameProp": a puzzle prop; its count is saved under "Prop" + ID (default DefaultCount
// while the key is absent) and writing it sends RefreshPropCount with the ID.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/base_data.h"

struct MiniGamePropData : BaseData {
    std::string Name;
    std::string Des;
    std::string IconName;
    int Price = 0;
    int Count = 0;
    int UnlockLv = 0;
    int DefaultCount = 0;

    int CurCount() const;
    void SetCurCount(int count) const;
    // IsUnlock (the puzzle level reached UnlockLv) needs the puzzle manager's level and is computed there.
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MiniGamePropData, ID, Name, Des, IconName, Price, Count,
                                                UnlockLv, DefaultCount)
