// Record of table "Flavoring": a seasoning. Saved "FlavoringCount" + ID (writing sends RefreshFlavoringCount
// with the ID, even when unchanged), "FlavoringIsUnlock" + ID and "FlavoringIsReady2Unlock" + ID (flags).
// The saved values are never part of the JSON (the pending-reveal list stores whole records).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/base_data.h"

struct FlavoringData : BaseData {
    int ExpirationDate = 0;
    std::string Des;
    std::string IconName;
    std::string TemplateName;
    float Size = 1;
    int DefaultUnlock = 0;
    int TypeIndex = 0;
    int Price = 0;
    int CollectPrice = 0;
    int UnlockLv = 0;

    int Count() const;
    void SetCount(int count) const;
    bool IsUnlock() const;
    void SetIsUnlock(bool value) const;
    bool IsReady2Unlock() const;
    void SetIsReady2Unlock(bool value) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FlavoringData, ID, ExpirationDate, Des, IconName,
                                                TemplateName, Size, DefaultUnlock, TypeIndex, Price,
                                                CollectPrice, UnlockLv)
