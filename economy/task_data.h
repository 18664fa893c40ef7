// Record of table "Task": a staged task. Saved per task: "TaskValue" + ID (double text), "TaskNeedValue" + ID
// (double text), "TaskID" + ID (completed flag), "TaskState" + ID (shown-on-strip flag). The live progress of
// types 2, 5 and 6 (skill level, equipment built, flavour researched) is the task manager's to compute.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/base_data.h"

struct TaskData : BaseData {
    std::string Des;
    int Type = 0;
    std::string TargetID;
    int NeedCount = 0;
    int RewardType = 0;
    int Reward = 0;
    std::string BuildingID;
    int StateID = 0;
    std::string IconName;

    double TaskValue() const;
    void SetTaskValue(double value) const;
    double TaskNeedValue() const;
    void SetTaskNeedValue(double value) const;
    bool IsCompleted() const;
    void SetIsCompleted(bool done) const;
    bool IsStar() const;
    void SetIsStar(bool started) const;
    // TaskNeedValue for the money tasks (types 3 and 4), NeedCount otherwise.
    double RealNeedCount() const;
    // Fixes the target of a money task from DataManager::TaskNeedData: x10 for type 3, x8 for type 4.
    void SetTaskNeedValue() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TaskData, ID, Des, Type, TargetID, NeedCount, RewardType,
                                                Reward, BuildingID, StateID, IconName)
