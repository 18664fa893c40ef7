/*
 * Runs two reward tracks from the saved store: one claim per day and four online-time steps. A
 * routine started at init counts a second per pass, saves it and tests the steps, while the
 * per-frame update watches for the end of the reward day and resets both tracks. The public fields
 * mirror saved values, so a change to one has to reach its key as well. A claim marks the save
 * first, then credits the currency and sends a refresh event.
 */
#include "economy/reward_manager.h"

#include "economy/daily_reward_data.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/ui_manager.h"
#include "tutorial/guide_manager.h"

namespace {
eng::DateTime Now() {
    return eng::Engine::Current()->clock().Now();
}
GameDataManager& Store() {
    return GameEntry::GameData();
}
constexpr int kOnlineSteps = 4;
constexpr int kDays = 7;
}  // namespace

// The day check comes before the routine starts, so the counter and flags the routine uses are
// already loaded and rolled over.
void RewardManager::OnSingletonInit() {
    _onlineRewardDatas = GameEntry::Data().OnlineRewardDatas();
    CheckIsNewDay();
    StartRoutine(AutoAction());
}

// Loads the cached flags first, then returns while the saved day is still today. On a first run
// the missing date is stored as now, so no rollover follows.
void RewardManager::CheckIsNewDay() {
    GameDataManager& store = Store();
    IsGetAllOnlineReward = store.GetBool(HasGetAllOnlineReward);
    HasGetDailyReward = store.GetBool(DateNowHasGet);
    OnlineSecond = store.GetInt(OnlineTimes, 0);
    const eng::DateTime now = Now();
    if (!store.HasKey(Date)) store.SetDateTime(Date, now);
    Today = store.GetDateTime(Date, now);
    // Tests for a different day, not for the number of days passed: three days away still make one
    // rollover.
    if (Today.ShortDateKey() == now.ShortDateKey()) return;

    // A new local day. The daily cycle only moves on after a claimed day.
    if (HasGetDailyReward) {
        // Claiming day 7 clears the claimed marks, raises the cycle counter and returns to day 1;
        // a claimed day 3 simply becomes day 4.
        if (CurDayID() == kDays) {
            for (int d = 1; d <= kDays; ++d) {
                const std::string key = "daily_" + std::to_string(d);
                if (store.HasKey(key)) store.DeleteKey(key);
            }
            store.SetInt(DayLoop, store.GetInt(DayLoop, 0) + 1);
            store.SetInt(CurDay, 1);
        } else {
            store.SetInt(CurDay, CurDayID() + 1);
        }
    }
    OnlineSecond = 0;
    for (int k = 1; k <= kOnlineSteps; ++k) {
        const std::string key = "online_" + std::to_string(k);
        if (store.HasKey(key)) store.DeleteKey(key);
    }
    // Unlike the daily cycle, the online cycle moves on at each rollover, whether or not its steps
    // were claimed.
    store.SetInt(OnlineLoop, store.GetInt(OnlineLoop, 0) + 1);
    store.SetInt(CurOnline, 1);
    IsGetAllOnlineReward = false;
    store.SetBool(HasGetAllOnlineReward, false);
    HasGetDailyReward = false;
    store.SetBool(DateNowHasGet, false);
    store.SetDateTime(Date, now);
    Today = store.GetDateTime(Date, now);
    GameEntry::Event().Send<EventID::RefreshDailyItem>();
    GameEntry::Event().Send<EventID::RefreshOnlineItem>();
}

// The day ends 86399 seconds after midnight, so during its last second the limit is already zero
// or less. CheckIsNewDay then runs each frame and returns early until the date really changes.
void RewardManager::Update() {
    const eng::DateTime endOfDay = Today.Date().AddSeconds(86399);
    LimitTimes = endOfDay.SecondsSince(Now());
    if (LimitTimes <= 0) CheckIsNewDay();
}

int RewardManager::CurDayID() const {
    return Store().GetInt(CurDay, 1);
}
int RewardManager::CurOnlineID() const {
    return Store().GetInt(CurOnline, 1);
}

// With four entries, counters 0 to 3 pick entries 0 to 3; counter 4 is saved back as 1 and picks
// entry 1. So this read can write to the store, and the counter is shared by the whole track. An
// empty list gives a blank reward.
RewardData RewardManager::EntryOfCycle(const std::vector<RewardData>& entries, const char* loopKey) const {
    int index = Store().GetInt(loopKey, 0);
    if (index <= 0)
        index = 0;
    else if (index >= int(entries.size())) {
        Store().SetInt(loopKey, 1);
        index = 1;
    }
    return size_t(index) < entries.size() ? entries[size_t(index)] : RewardData{};
}

RewardData RewardManager::GetDailyRewardData(const DailyRewardData& data) const {
    return EntryOfCycle(data.RewardDatas, DayLoop);
}
RewardData RewardManager::GetOnlineRewardData(const OnlineRewardData& data) const {
    return EntryOfCycle(data.RewardDatas, OnlineLoop);
}

bool RewardManager::CheckHasGetDailyReward(DailyRewardID id) const {
    return Store().GetBool(EnumName(id));
}
bool RewardManager::CheckHasGetOnlineReward(OnlineRewardID id) const {
    return Store().GetBool(EnumName(id));
}

// Compares time only: a claimed step still answers true, so combine it with
// CheckHasGetOnlineReward.
bool RewardManager::CheckCanGetOnlineReward(OnlineRewardID id) const {
    const OnlineRewardData* data = GameEntry::Data().GetOnlineRewardData(id);
    return data && OnlineSecond >= data->TargetMinutes * 60;
}

// An id without a record also answers true, which ends the search. With a 5 minute target and 120
// seconds online the countdown is 300 - 120 = 180; it keeps its old value once the step is ready.
bool RewardManager::Check(const std::string& onlineID) {
    CanGetOnlineReward = false;
    if (Store().GetBool(onlineID)) return false;
    const OnlineRewardData* data = GameEntry::Data().GetOnlineRewardData(onlineID);
    if (!data) return true;
    const int target = data->TargetMinutes * 60;
    CanGetOnlineReward = OnlineSecond >= target;
    if (!CanGetOnlineReward) NextOnlineRewardCd = target - OnlineSecond;
    return true;
}

// Stops at the first unclaimed step, so the flag and countdown describe that one. With all four
// claimed, CanGetOnlineReward ends up false.
void RewardManager::RunStepTest() {
    for (int k = 1; k <= kOnlineSteps; ++k)
        if (Check("online_" + std::to_string(k))) return;
}

// Reads just the last record, so the list has to be in order of rising target.
int RewardManager::MaxOnlineSecond() const {
    return _onlineRewardDatas.empty() ? 0 : _onlineRewardDatas.back()->TargetMinutes * 60;
}

// CurDay stays as it is until the rollover, which moves it on only if the flag set here is true.
// Type 1 pays income speed times the number: speed 100 and number 5 give 500, or 1000 with isAds.
// Types other than 1 and 2 credit nothing.
void RewardManager::GetDailyReward(const RewardData& reward, bool isAds) {
    Store().SetBool(EnumName(DailyRewardID(CurDayID())), true);
    HasGetDailyReward = true;
    Store().SetBool(DateNowHasGet, true);
    const double factor = isAds ? 2 : 1;
    if (reward.RewardType == 2)
        GameEntry::Data().CreditReward(CurrencyType::Diamond, factor * reward.RewardNum);
    else if (reward.RewardType == 1)
        GameEntry::Data().CreditReward(CurrencyType::Money,
                                       factor * (GameEntry::Data().IcomeSpeed() * reward.RewardNum));
    GameEntry::Event().Send<EventID::RefreshDailyItem>();
}

// The step claimed comes from CurOnline, not from the argument, so the caller must pass the reward
// of that step. Money is scaled by 0.05: speed 100 and number 60 give about 300.
void RewardManager::GetOnlineReward(const RewardData& reward) {
    const int step = CurOnlineID();
    Store().SetBool(EnumName(OnlineRewardID(step)), true);
    if (step == kOnlineSteps) {
        IsGetAllOnlineReward = true;
        Store().SetBool(HasGetAllOnlineReward, true);
    }
    // After step 4 this saves 5, which is past the last step; IsGetAllOnlineReward marks that
    // state until the next day.
    Store().SetInt(CurOnline, step + 1);
    // Retests before the event goes out, so the flag and countdown no longer describe the step
    // just claimed.
    RunStepTest();
    if (reward.RewardType == 2)
        GameEntry::Data().CreditReward(CurrencyType::Diamond, double(reward.RewardNum));
    else if (reward.RewardType == 1)
        GameEntry::Data().CreditReward(CurrencyType::Money,
                                       GameEntry::Data().IcomeSpeed() * reward.RewardNum * double(0.05f));
    GameEntry::Event().Send<EventID::RefreshOnlineItem>();
}

// The waits run one after another, so the reward panel does not open over the tutorial or the
// start-up pages. It opens at most once per run of this routine, and only if today's reward is
// unclaimed.
eng::Routine RewardManager::AutoAction() {
    co_await eng::NextFrame();
    co_await eng::WaitUntil([] { return GameEntry::Guide().IsGuideClear(GuideID::新手引导); });
    co_await eng::WaitUntil([] { return !GameEntry::UI().IsOpen("Page_Loading"); });
    co_await eng::WaitUntil([] { return !GameEntry::UI().IsOpen("Page_OfflineIncome"); });
    if (!HasGetDailyReward) GameEntry::UI().OpenUI("UIRewardPanel", UILevel::PopUp);
    for (;;) {
        // A rollover that sets OnlineSecond to 0 is picked up by the next pass, which saves 1.
        ++OnlineSecond;
        Store().SetInt(OnlineTimes, OnlineSecond);
        RunStepTest();
        co_await eng::WaitForSeconds(1);
    }
}
