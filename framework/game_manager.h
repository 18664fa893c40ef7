// The launcher, the event-id count and the piggy-bank settings and countdown. A scene-component singleton:
// it must exist before any GameBehaviour is created (they size their event list from EventLength).
#pragma once

#include <functional>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"
#include "framework/singleton.h"

class GameManager : public eng::Component, public MonoSingleton<GameManager> {
  public:
    static constexpr const char* kObjectName = "GameManager";

    void OnSingletonInit() override;

    // Launches play: map, head-up display and loading page, offer schedule, music off, piggy-bank countdown.
    void Launcher();

    int EventLength = 0;
    double BasePiggyBankMoney = 10000;
    float MoneyRate = 0.3f;
    int BasePiggyBankDiamond = 10;
    float DiamondRate = 0.3f;
    int MaxPiggyBankLv = 10;
    // Whole seconds until the piggy bank may be opened.
    int PiggyBankOpenCd = 0;

    // The next opening as an OLE-automation day number, saved under "PiggyBankDate" (default 0).
    double PiggyBankStartDate() const;
    void SetPiggyBankStartDate(double oaDate);
    bool CheckCanOpenPiggyBank() const { return PiggyBankOpenCd <= 0; }
    // Next opening = now + 1 day; the countdown restarts from it.
    void ReStartPiggyBank();
    bool PiggyBankCountdownRunning() const { return piggyRoutine_.IsRunning(); }
    const eng::DateTime& piggyDate() const { return _piggyDate; }

    // Opens the not-enough-money offer page on the pop-up level, then runs `callback` at once when given.
    void ShowNotEnoughMoneyAds(const std::function<void()>& callback = nullptr);

  private:
    eng::Routine RefreshPiggyBankCd();
    void StartPiggyBankCd();
    int SecondsToPiggyDate() const;

    eng::DateTime _piggyDate;
    eng::RoutineHandle piggyRoutine_;
};
