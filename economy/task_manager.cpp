/*
 * Moves the player through stages of tasks, where only tasks of the current stage gain progress.
 * Stage number and completed total are cached in members and saved at each change. The stage's
 * task list is rebuilt on request, and the caller decides when a task or stage is complete.
 */
#include "economy/task_manager.h"

#include <algorithm>

#include "economy/album_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/user_data.h"
#include "offers/sdk_manager.h"
#include "tutorial/guide_manager.h"
#include "world/factory/equip_skill_data.h"

void TaskManager::OnSingletonInit() {
    _allTaskDatas = &GameEntry::Data().TaskDatas();
    _curStateID = GameEntry::GameData().GetInt(UserData::TaskStateID, 1);
    _curTaskID = GameEntry::GameData().GetInt(UserData::CompleteTaskCount, 0);
    for (const TaskData* task : *_allTaskDatas) MaxState = std::max(MaxState, task->StateID);
}

int TaskManager::curStateID() const {
    return _curStateID;
}

// Returns a reference to a member list that each call clears and refills, so do not call it while
// looping over an earlier result.
std::vector<TaskData*>& TaskManager::GetStateTaskDatas() {
    _curTaskDatas.clear();
    for (TaskData* task : *_allTaskDatas)
        if (task->StateID == _curStateID) _curTaskDatas.push_back(task);
    return _curTaskDatas;
}

int TaskManager::GetCurStateCompleteTaskNum() {
    const auto& tasks = GetStateTaskDatas();
    return int(std::count_if(tasks.begin(), tasks.end(), [](const TaskData* t) { return t->IsCompleted(); }));
}

// Tests the list left by the last GetStateTaskDatas call, so refresh that after a stage change. An
// empty list answers true.
bool TaskManager::IsReady2CompleteStateTask() const {
    return std::all_of(_curTaskDatas.begin(), _curTaskDatas.end(),
                       [](const TaskData* t) { return t->IsCompleted(); });
}

// Does not test progress or an earlier completion: a repeated call would raise the total again, so
// the caller checks first.
void TaskManager::CompleteTask(TaskData& task) {
    ++_curTaskID;
    // The total already includes this task, so the ad is asked for at 6, 12, 18 and so on.
    if (_curTaskID % 6 == 0 && GameEntry::Guide().IsGuideClear(GuideID::任务活动引导))
        GameEntry::SDK().ShowFullAds();
    GameEntry::GameData().SetInt(UserData::CompleteTaskCount, _curTaskID);
    task.SetIsCompleted(true);
    GameEntry::Event().Send<EventID::RefreshTaskUI>();
    GameEntry::SDK().SendEvent("completetask", {{"taskid", task.ID}});
}

// Past the highest StateID the stage has no tasks and GetStateTaskDatas returns an empty list.
void TaskManager::CompleteStateTask() {
    ++_curStateID;
    GameEntry::GameData().SetInt(UserData::TaskStateID, _curStateID);
    GameEntry::Event().Send<EventID::RefreshTaskUI>();
}

// Adds to each task of that type in the stage, completed ones included, and sends one event per
// match.
void TaskManager::FindTypeTask(int needType, double addValue) {
    for (TaskData* task : GetStateTaskDatas()) {
        if (task->Type != needType) continue;
        task->SetTaskValue(task->TaskValue() + addValue);
        GameEntry::Event().Send<EventID::RefreshTaskItem>();
    }
}

// Types 1, 3 and 4 read the sum built up by FindTypeTask; types 2, 5 and 6 are looked up live
// through TargetID, and a target that is not found counts as 0.
double TaskManager::CurCount(const TaskData& task) const {
    switch (task.Type) {
        case 1:
        case 3:
        case 4:
            return task.TaskValue();
        case 2: {
            const EquipSkillData* skill = GameEntry::Data().GetEquipSkillData(task.TargetID);
            return skill ? skill->CurLevel() : 0;
        }
        case 5:
            // The callback is tested first because calling an unset one would fail; until it is
            // set the count is 0.
            return IsEquipmentBuilt && IsEquipmentBuilt(task.TargetID) ? 1 : 0;
        case 6: {
            const AlbumData* album = GameEntry::Data().GetAlbumData(task.TargetID);
            return album && album->IsCanUnlock() ? 1 : 0;
        }
        default:
            return 0;
    }
}
