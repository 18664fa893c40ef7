// The 48-hour task activity: ten milestones reached by tasks collected since the activity began, measured on
// the wall clock. When it ends the milestones reset and a cooldown runs until a later start on another day of
// the month, with at least 60 tasks left.
#pragma once

#include <vector>

#include "economy/task_activity_data.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"

class TaskActivityManager : public GameBehaviour, public MonoSingleton<TaskActivityManager> {
  public:
    static constexpr const char* kObjectName = "TaskActivityManager";
    static constexpr const char* StartActivityDate = "ACTIVITYSTARTDATE";
    static constexpr double kLengthSeconds = 48 * 3600;

    void OnSingletonInit() override;

    std::vector<TaskActivityData*> TaskActivityDatas;
    eng::DateTime StartDate;
    int RemainingTime = 0;

    void StartActivity();
    bool IsInCd() const;
    void SetIsInCd(bool value) const;
    int TaskIndex() const;
    void SetTaskIndex(int value) const;

    // Tasks collected beyond the windows of the earlier milestones (k = the milestone's number).
    int CompleteCount(const TaskActivityData& data) const;
    bool CanGet(const TaskActivityData& data) const { return CompleteCount(data) >= data.TargatCount; }
    bool IsDoing(const TaskActivityData& data) const;
    bool CheckHasCompleteActivity() const;

  private:
    eng::Routine ExpiryCheck();
    eng::RoutineHandle _check;
};
