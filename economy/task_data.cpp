/*
 * Keeps a task's progress, target and flags in the save under per-task keys and decides which
 * target applies. For types 3 and 4 the target has to be fixed with SetTaskNeedValue() before
 * RealNeedCount is compared with progress, as it defaults to 0.
 */
#include "economy/task_data.h"

#include "framework/data_manager.h"
#include "framework/saved_value.h"
#include "framework/user_data.h"

double TaskData::TaskValue() const {
    return saved::GetDouble(UserData::TaskValue + ID, 0, 0, DataManager::kMaxAmount);
}
void TaskData::SetTaskValue(double value) const {
    saved::SetDouble(UserData::TaskValue + ID, value);
}
double TaskData::TaskNeedValue() const {
    return saved::GetDouble(UserData::TaskNeedValue + ID, 0, 0, DataManager::kMaxAmount);
}
void TaskData::SetTaskNeedValue(double value) const {
    saved::SetDouble(UserData::TaskNeedValue + ID, value);
}
bool TaskData::IsCompleted() const {
    return saved::GetFlag(UserData::TaskID + ID);
}
void TaskData::SetIsCompleted(bool done) const {
    saved::SetFlag(UserData::TaskID + ID, done);
}
bool TaskData::IsStar() const {
    return saved::GetFlag(UserData::TaskState + ID);
}
void TaskData::SetIsStar(bool started) const {
    saved::SetFlag(UserData::TaskState + ID, started);
}

double TaskData::RealNeedCount() const {
    return Type == 3 || Type == 4 ? TaskNeedValue() : double(NeedCount);
}

// Saves a plain number, so later changes of TaskNeedData do not move the target: 50 gives 500 for
// type 3 and 400 for type 4.
void TaskData::SetTaskNeedValue() const {
    if (Type == 3)
        SetTaskNeedValue(DataManager::Instance().TaskNeedData() * 10);
    else if (Type == 4)
        SetTaskNeedValue(DataManager::Instance().TaskNeedData() * 8);
}
