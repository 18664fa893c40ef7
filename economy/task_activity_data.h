// Record of table "TaskActivity": a milestone of the 48-hour task activity; "HasGetTaskActivity" + ID is its
// claimed flag. Progress (CompleteCount, CanGet, IsDoing) needs the activity's state and is the manager's.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/base_data.h"

struct TaskActivityData : BaseData {
    int RewardType = 0;
    int IsAds = 0;
    int RewardValue = 0;
    std::string IconName;
    int TargatCount = 0;
    std::string Look;
    std::string Des;
    std::string DependID;

    bool HasGet() const;
    void SetHasGet(bool claimed) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskActivityData, ID, RewardType, IsAds, RewardValue,
                                                IconName, TargatCount, Look, Des, DependID)
