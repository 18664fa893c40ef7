// Daily and online-time rewards. The reward day ("DateNow") rolls over in the first frame after local
// midnight (or at the next start): the daily cycle moves on only after a claimed day, the online steps start
// again. Online seconds count only while the game runs, after the first tutorial and the start-up pages.
#pragma once

#include <vector>

#include "economy/online_reward_data.h"
#include "economy/reward_data.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"
#include "framework/game_behaviour.h"
#include "framework/record_ids.h"
#include "framework/singleton.h"

struct DailyRewardData;

class RewardManager : public GameBehaviour, public MonoSingleton<RewardManager> {
  public:
    static constexpr const char* kObjectName = "RewardManager";
    static constexpr const char* DayLoop = "DayLoop";
    static constexpr const char* OnlineLoop = "OnlineLoop";
    static constexpr const char* CurDay = "CurDay";
    static constexpr const char* CurOnline = "CurOnline";
    static constexpr const char* Date = "DateNow";
    static constexpr const char* OnlineTimes = "OnlineTimes";
    static constexpr const char* HasGetAllOnlineReward = "HasGetAllOnlineReward";
    static constexpr const char* DateNowHasGet = "DateNowHasGet";

    void OnSingletonInit() override;

    eng::DateTime Today;
    // Seconds from now to 23:59:59 of Today.
    double LimitTimes = 0;
    bool HasGetDailyReward = false;
    int OnlineSecond = 0;
    bool CanGetOnlineReward = false;
    int NextOnlineRewardCd = 0;
    bool IsGetAllOnlineReward = false;

    void CheckIsNewDay();
    int CurDayID() const;
    int CurOnlineID() const;
    // The entry of the current cycle; entry 0 only in the first cycle, later cycles wrap to entry 1.
    RewardData GetDailyRewardData(const DailyRewardData& data) const;
    RewardData GetOnlineRewardData(const OnlineRewardData& data) const;
    bool CheckHasGetDailyReward(DailyRewardID id) const;
    bool CheckHasGetOnlineReward(OnlineRewardID id) const;
    bool CheckCanGetOnlineReward(OnlineRewardID id) const;
    // The step test for "online_" + k; false when the step was claimed (the caller goes on to the next).
    bool Check(const std::string& onlineID);
    int MaxOnlineSecond() const;
    void GetDailyReward(const RewardData& reward, bool isAds);
    void GetOnlineReward(const RewardData& reward);

  protected:
    void Update() override;

  private:
    void RunStepTest();
    RewardData EntryOfCycle(const std::vector<RewardData>& entries, const char* loopKey) const;
    eng::Routine AutoAction();

    std::vector<OnlineRewardData*> _onlineRewardDatas;
};
