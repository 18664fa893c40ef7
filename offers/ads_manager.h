// The boosts and the offer schedule: daily offer counters, the transport-car / forklift boosts and double
// income with their saved start times and lengths, the waits after which the offer buttons appear, and the
// offline checkpoint. It decides no rewards: the offer pages lower the counters and start the boosts, the
// vehicles and the head-up display react to the events sent here. Nothing happens before guide 0 is done.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"
#include "offers/ads_type.h"
#include "offers/daily_ads_counter.h"

class AdsManager : public GameBehaviour, public MonoSingleton<AdsManager> {
  public:
    static constexpr const char* kObjectName = "AdsManager";

    // Daily counters (prefix, cap).
    static constexpr DailyAdsCounter ChacheAds{"ChacheAdsTimes", 10};
    static constexpr DailyAdsCounter YunshucheAds{"YunshucheAdsTimes", 10};
    static constexpr DailyAdsCounter ResearchAds{"ResearchAdsTimes", 10};
    static constexpr DailyAdsCounter MoneyAds{"MoneyAdsTimes", 40};
    static constexpr DailyAdsCounter DoubleIncomeAds{"DoubleIncomeAdsTimes", 6};
    static constexpr DailyAdsCounter DiamondAds{"DiamondAdsTimes", 10};
    static constexpr DailyAdsCounter NewOrderAds{"NewOrderAdsTimes", 10};
    static constexpr DailyAdsCounter DoubleOrderAds{"DoubleOrderAdsTimes", 10};

    const int MaxChacheAdsTimes = ChacheAds.cap();
    const int MaxYunshucheAdsTimes = YunshucheAds.cap();
    const int MaxResearchAdsTimes = ResearchAds.cap();
    const int MaxMoneyAdsTimes = MoneyAds.cap();
    const int MaxDoubleIncomeAdsTimes = DoubleIncomeAds.cap();
    const int MaxDiamondAdsTimes = DiamondAds.cap();
    const int MaxNewOrderAdsTimes = NewOrderAds.cap();
    const int MaxDoubleOrderAdsTimes = DoubleOrderAds.cap();

    int ChacheAdsTimes() const { return ChacheAds.Get(); }
    void SetChacheAdsTimes(int v) const { ChacheAds.Set(v); }
    int YunshucheAdsTimes() const { return YunshucheAds.Get(); }
    void SetYunshucheAdsTimes(int v) const { YunshucheAds.Set(v); }
    int ResearchAdsTimes() const { return ResearchAds.Get(); }
    void SetResearchAdsTimes(int v) const { ResearchAds.Set(v); }
    int MoneyAdsTimes() const { return MoneyAds.Get(); }
    void SetMoneyAdsTimes(int v) const { MoneyAds.Set(v); }
    int DoubleIncomeAdsTimes() const { return DoubleIncomeAds.Get(); }
    void SetDoubleIncomeAdsTimes(int v) const { DoubleIncomeAds.Set(v); }
    int DiamondAdsTimes() const { return DiamondAds.Get(); }
    void SetDiamondAdsTimes(int v) const { DiamondAds.Set(v); }
    int NewOrderAdsTimes() const { return NewOrderAds.Get(); }
    void SetNewOrderAdsTimes(int v) const { NewOrderAds.Set(v); }
    int DoubleOrderAdsTimes() const { return DoubleOrderAds.Get(); }
    void SetDoubleOrderAdsTimes(int v) const { DoubleOrderAds.Set(v); }

    // The daily-limited offer pattern: with the counter at 0 or less the toast "剩余广告次数不足" shows and
    // the facade is not asked; otherwise the offer is asked for and, on success, the counter drops by one
    // before `grant` runs. Answers whether it was granted.
    bool ShowLimitedRewardAds(AdsType adsType, const DailyAdsCounter& counter,
                              const std::function<void()>& grant);

    // Set by the loading page when it closes; the focus check acts only after that.
    bool IsOverLoading = false;

    eng::RoutineHandle WaitTruckCortine;
    eng::RoutineHandle WaitForkliftCortine;
    eng::RoutineHandle WaitFreeCashCortine;
    eng::RoutineHandle WaitDiamondCortine;
    eng::RoutineHandle CheckCortime;

    void OnSingletonInit() override {}
    void DoEvent(int eventID, const EventParams& param) override;

    // Resumes or ends the boosts found in the store, starts the button waits and the checkpoint routine.
    // Logs "出现广告"; does nothing more while guide 0 is not done.
    void InitAds();

    // --- boosts and double income (saved) ---
    bool BoolInBoostTruck() const;
    void SetBoolInBoostTruck(bool on) const;
    double BegainTruckSpeedDate() const;
    void SetBegainTruckSpeedDate(double oaDate) const;
    bool BoolInBoostForklift() const;
    void SetBoolInBoostForklift(bool on) const;
    double BegainForkliftSpeedDate() const;
    void SetBegainForkliftSpeedDate(double oaDate) const;
    bool IsDouble() const;
    void SetIsDouble(bool on) const;
    double BegainDoubleDate() const;
    void SetBegainDoubleDate(double oaDate) const;
    int AdsDoubleCurTime() const;
    void SetAdsDoubleCurTime(int seconds) const;
    int LookDoubleAdsTimes() const;
    void SetLookDoubleAdsTimes(int times) const;
    double OfflineIcomeLastTime() const;
    void SetOfflineIcomeLastTime(double oaDate) const;

    // Lengths follow the research levels at every reading, so buying a level lengthens a running boost.
    double AdsTruckSpeedAllTime() const;
    double AdsForkliftSpeedAllTime() const;
    double AdsLookDoubleAddTime() const;
    double TruckUseRemainTimer() const;
    double ForkliftUseRemainTime() const;
    int DoubleRemainingTime() const;

    // Shares of the running boost left, for the rings and the double-income bar: 0 to 1, 0 when the length
    // (or the bank) is 0, so a bad research value or a cleared bank never divides by zero.
    double TruckRemainFill() const;
    double ForkliftRemainFill() const;
    double DoubleIncomeFill() const;

    void AdsSetTruckSpeedBegain();
    void AdsSetForkSpeedBegain();
    void SetDoubleBegain();
    // Banks one double-income offer on top of what is left, at most 1800 s.
    void AddCurDoubleTime();

    // Stop the button's stored wait, if any, and start it again.
    void StarWaitShowTruck();
    void StarWaitShowForklift();
    void StarWaitShowFreeCash();
    void StarWaitShowDiamond();

    // Offline checkpoint.
    void SetBegainLeftTime();
    // Whole seconds since the checkpoint, 0 without one. Time away only counts forwards: a checkpoint in the
    // future (the device clock set back) reads as 0 seconds, never as time away.
    int GetSubSeconds() const;
    void StarCheckTime();

    // The focus rule: loading is over, 600 s or more away and guide 0 done.
    bool ShouldShowOfflineIncome() const;

    static constexpr double kTruckWait = 90;
    static constexpr double kForkliftWait = 90;
    static constexpr double kFreeCashWait = 40;
    static constexpr double kDiamondWait = 120;
    static constexpr double kCheckpointPeriod = 60;
    static constexpr int kMaxDoubleSeconds = 1800;
    // A device clock set back lengthens a running boost by the set-back; a start time more than this far
    // ahead of now is no set-back but a damaged save, and the boost counts as run out.
    static constexpr double kClockSetBackLimit = 24 * 3600;

  protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

  private:
    eng::Routine ContinueShowTruck();
    eng::Routine ContinueForklift();
    eng::Routine ContinueShowFreeCash();
    eng::Routine ContinueShowDiamond();
    eng::Routine CheckNowTime();
    double NowOA() const;
    double SecondsSince(double oaDate) const;
    // Seconds a boost started at `oaDate` has run: from day 0 that is since 1899 (the boost is long over);
    // a start beyond the set-back limit is infinite.
    double BoostElapsed(double oaDate) const;
};
