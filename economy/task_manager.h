// The staged tasks: three per stage, the current stage ("TaskStateID", default 1) and the count of collected
// tasks ("CompleteTaskCount"). Money earned, money spent and vehicle taps are counted into the tasks of the
// current stage only; the other types are read live.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/task_data.h"
#include "engine/scene/component.h"
#include "framework/singleton.h"

class TaskManager : public eng::Component, public MonoSingleton<TaskManager> {
  public:
    static constexpr const char* kObjectName = "TaskManager";

    void OnSingletonInit() override;

    bool BoolHaveTask() const { return MaxState >= curStateID(); }
    // The current stage's tasks in table order (the same list object, refilled on every call).
    std::vector<TaskData*>& GetStateTaskDatas();
    int GetCurStateCompleteTaskNum();
    bool IsReady2CompleteStateTask() const;
    void CompleteTask(TaskData& task);
    void CompleteStateTask();
    // Adds `addValue` to every current-stage task of type `needType`, one RefreshTaskItem per match.
    void FindTypeTask(int needType, double addValue);
    int TotalTaskCount() const { return int(_allTaskDatas ? _allTaskDatas->size() : 0); }

    int curStateID() const;
    int CompleteTaskCount() const { return _curTaskID; }
    int MaxState = 0;

    // Progress of a task by its type: counted (1, 3, 4), skill level (2), equipment built (5), flavour
    // researched (6); 0 for other types.
    double CurCount(const TaskData& task) const;
    bool IsReady2Complete(const TaskData& task) const { return CurCount(task) >= task.RealNeedCount(); }
    // Whether the map's equipment of that ID is built; the map installs it.
    std::function<bool(const std::string& equipmentID)> IsEquipmentBuilt;

  private:
    std::vector<TaskData*>* _allTaskDatas = nullptr;
    std::vector<TaskData*> _curTaskDatas;
    int _curStateID = 1;
    int _curTaskID = 0;
};
