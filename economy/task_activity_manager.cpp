/*
 * Measures milestones as the total of completed tasks less an index saved when a run follows a
 * cooldown. StartActivity settles the start date and launches the expiry routine, which updates
 * the remaining time each second and finally clears the claims and sets the cooldown flag. Date,
 * index and flag live in the save, so a run carries on across restarts.
 */
#include "economy/task_activity_manager.h"

#include <cmath>

#include "economy/task_manager.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/whole_seconds.h"
#include "tutorial/guide_manager.h"

namespace {
// Both keys are built from the date key, so changing that constant loses all three saved values.
const std::string kInCdKey = std::string(TaskActivityManager::StartActivityDate) + "InCd";
const std::string kIndexKey = std::string(TaskActivityManager::StartActivityDate) + "Index";
}  // namespace

void TaskActivityManager::OnSingletonInit() {
    TaskActivityDatas = GameEntry::Data().TaskActivityDatas();
    if (GameEntry::Guide().IsGuideClear(GuideID::任务活动引导)) StartActivity();
}

// Calling this during a run keeps the saved start date and only restarts the routine.
void TaskActivityManager::StartActivity() {
    GameDataManager& store = GameEntry::GameData();
    const eng::DateTime now = engine().clock().Now();
    if (!store.HasKey(StartActivityDate)) store.SetDateTime(StartActivityDate, now);
    StartDate = store.GetDateTime(StartActivityDate, now);
    if (IsInCd()) {
        // In a cooldown StartDate holds the moment the last run ended, so this waits for a
        // different day of the month.
        if (now.day() == StartDate.day()) return;
        TaskManager& tasks = GameEntry::Task();
        // Ten milestones with windows of 6 tasks use up 60 tasks.
        if (tasks.TotalTaskCount() - tasks.CompleteTaskCount() < 60) return;
        SetIsInCd(false);
        StartDate = now;
        store.SetDateTime(StartActivityDate, now);
        SetTaskIndex(tasks.CompleteTaskCount());
    }
    // Without this stop, two routines would count down and end the same run.
    if (_check.IsRunning()) StopRoutine(_check);
    _check = StartRoutine(ExpiryCheck());
}

bool TaskActivityManager::IsInCd() const {
    return GameEntry::GameData().GetBool(kInCdKey);
}
void TaskActivityManager::SetIsInCd(bool value) const {
    GameEntry::GameData().SetBool(kInCdKey, value);
}
int TaskActivityManager::TaskIndex() const {
    return GameEntry::GameData().GetInt(kIndexKey, 0);
}
void TaskActivityManager::SetTaskIndex(int value) const {
    GameEntry::GameData().SetInt(kIndexKey, value);
}

// With index 20 and 33 tasks completed, milestone 3 has 33 - 20 - 12 = 1 and milestone 4 has -5,
// so a later window stays negative until the earlier ones are filled.
int TaskActivityManager::CompleteCount(const TaskActivityData& data) const {
    const auto id = EnumFromName<TaskActivityID>(data.ID);
    const int k = id ? int(*id) : 0;
    return GameEntry::Task().CompleteTaskCount() - TaskIndex() - 6 * (k - 1);
}

// The text "null" marks a milestone without a predecessor; a DependID that finds no record keeps
// the milestone closed.
bool TaskActivityManager::IsDoing(const TaskActivityData& data) const {
    if (data.HasGet()) return false;
    if (data.DependID == "null") return true;
    const TaskActivityData* dep = GameEntry::Data().GetTaskActivityData(data.DependID);
    return dep && dep->HasGet();
}

bool TaskActivityManager::CheckHasCompleteActivity() const {
    for (const TaskActivityData* data : TaskActivityDatas)
        if (CanGet(*data) && !data->HasGet()) return true;
    return false;
}

eng::Routine TaskActivityManager::ExpiryCheck() {
    for (;;) {
        const eng::DateTime now = engine().clock().Now();
        // Elapsed time includes time spent away, so returning after 50 hours ends the run on the
        // first pass.
        const double elapsed = now.SecondsSince(StartDate);
        RemainingTime = WholeSeconds(kLengthSeconds - elapsed);
        if (elapsed >= kLengthSeconds) {
            for (const TaskActivityData* data : TaskActivityDatas) data->SetHasGet(false);
            // The end time replaces the start date, also in the save, so the cooldown is measured
            // from here even after a restart.
            StartDate = now;
            GameEntry::GameData().SetDateTime(StartActivityDate, now);
            GameEntry::Event().Send<EventID::NewTaskActivity>();
            SetIsInCd(true);
            co_return;
        }
        co_await eng::WaitForSeconds(1);
    }
}
