#include "offers/ads_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "economy/research_data.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "framework/whole_seconds.h"
#include "offers/sdk_manager.h"
#include "tutorial/guide_manager.h"

namespace {
bool FirstGuideDone() {
    return GameEntry::Guide().IsGuideClear(GuideID::新手引导);
}

// value x level x 60 + base, in single precision as the offer pages show it. A table value that makes no
// length (not finite, or below nothing) gives the base length rather than an endless or instant boost.
double ResearchLength(ResearchID id, float base) {
    const ResearchData* research = GameEntry::Data().GetResearchData(id);
    if (!research) return base;
    const float length = research->Value * float(research->CurLevel()) * 60.0f + base;
    if (!std::isfinite(length) || length < 0) return base;
    return double(length);
}

double Fill(double left, double length) {
    if (!(length > 0) || !std::isfinite(left)) return 0;
    return std::clamp(left / length, 0.0, 1.0);
}

template <EventID Id>
void Send(EventPayload<Id> payload) {
    GameEntry::Event().Send<Id>(std::move(payload));
}
}  // namespace

bool AdsManager::ShowLimitedRewardAds(AdsType adsType, const DailyAdsCounter& counter,
                                      const std::function<void()>& grant) {
    if (counter.Get() <= 0) {
        TipsManager::Instance().ShowTips("剩余广告次数不足");
        return false;
    }
    bool granted = false;
    GameEntry::SDK().ShowRewardAds(adsType, [&](bool ok) {
        if (!ok) {
            TipsManager::Instance().ShowTips("未加载广告");
            return;
        }
        counter.Set(counter.Get() - 1);
        granted = true;
        if (grant) grant();
    });
    return granted;
}

void AdsManager::DoEvent(int eventID, const EventParams& /*param*/) {
    if (eventID == int(EventID::FinishGuide)) InitAds();
}

void AdsManager::InitAds() {
    eng::Log::Info("出现广告");
    if (!FirstGuideDone()) return;

    if (TruckUseRemainTimer() <= 0 && BoolInBoostTruck()) {
        SetBoolInBoostTruck(false);
        SetBegainTruckSpeedDate(0);
    }
    if (BoolInBoostTruck()) {
        SetBoolInBoostTruck(true);
        Send<EventID::AdsShowTruckButton>({true});
        Send<EventID::AdsTruckSpeedUp>({2});
    } else {
        SetBoolInBoostTruck(false);
        SetBegainTruckSpeedDate(0);
        StartRoutine(ContinueShowTruck());
    }

    if (ForkliftUseRemainTime() <= 0 && BoolInBoostForklift()) {
        SetBoolInBoostForklift(false);
        SetBegainForkliftSpeedDate(0);
    }
    if (BoolInBoostForklift()) {
        SetBoolInBoostForklift(true);
        Send<EventID::AdsShowForkliftButton>({true});
        Send<EventID::AdsForForkliftSpeedUp>({2});
    } else {
        SetBoolInBoostForklift(false);
        SetBegainForkliftSpeedDate(0);
        StartRoutine(ContinueForklift());
    }

    if (DoubleRemainingTime() <= 0 && IsDouble()) {
        SetIsDouble(false);
        SetAdsDoubleCurTime(0);
        SetBegainDoubleDate(0);
    }
    if (IsDouble()) {
        // Re-bank what is left so the clock restarts from now without changing the time left.
        SetAdsDoubleCurTime(DoubleRemainingTime());
        SetBegainDoubleDate(NowOA());
        Send<EventID::AdsShowDoubleIcomeButton>({true});
    } else {
        Send<EventID::AdsShowDoubleIcomeButton>({false});
        SetAdsDoubleCurTime(0);
    }

    // Started directly, not stored: a later StarWaitShow... neither stops nor replaces these.
    StartRoutine(ContinueShowFreeCash());
    StartRoutine(ContinueShowDiamond());
    StarCheckTime();
}

void AdsManager::Update() {
    // The flags are tested first: they are plain reads, the remaining times also read the research.
    if (BoolInBoostTruck() && TruckUseRemainTimer() <= 0) {
        SetBoolInBoostTruck(false);
        SetBegainTruckSpeedDate(0);
        Send<EventID::AdsShowTruckButton>({false});
        Send<EventID::AdsTruckSpeedUp>({0});
        StartRoutine(ContinueShowTruck());
    }
    if (BoolInBoostForklift() && ForkliftUseRemainTime() <= 0) {
        SetBoolInBoostForklift(false);
        SetBegainForkliftSpeedDate(0);
        Send<EventID::AdsShowForkliftButton>({false});
        Send<EventID::AdsForForkliftSpeedUp>({0});
        StartRoutine(ContinueForklift());
    }
    if (IsDouble() && DoubleRemainingTime() <= 0) {
        SetIsDouble(false);
        Send<EventID::AdsShowDoubleIcomeButton>({false});
        SetAdsDoubleCurTime(0);
        SetBegainDoubleDate(0);
    }
}

void AdsManager::OnApplicationFocus(bool /*hasFocus*/) {
    if (ShouldShowOfflineIncome()) GameEntry::UI().OpenUI("Page_OfflineIncome", UILevel::PopUp);
}

bool AdsManager::ShouldShowOfflineIncome() const {
    return IsOverLoading && GetSubSeconds() >= 600 && FirstGuideDone();
}

// --- saved state ---

bool AdsManager::BoolInBoostTruck() const {
    return GameEntry::GameData().GetBool(UserData::BoolInBoostTruck);
}
void AdsManager::SetBoolInBoostTruck(bool on) const {
    GameEntry::GameData().SetBool(UserData::BoolInBoostTruck, on);
}
double AdsManager::BegainTruckSpeedDate() const {
    return GameEntry::GameData().GetOADate(UserData::AdsStarTruckSpeedTime, 0);
}
void AdsManager::SetBegainTruckSpeedDate(double oaDate) const {
    GameEntry::GameData().SetDouble(UserData::AdsStarTruckSpeedTime, oaDate);
}
bool AdsManager::BoolInBoostForklift() const {
    return GameEntry::GameData().GetBool(UserData::BoolInBoostForklift);
}
void AdsManager::SetBoolInBoostForklift(bool on) const {
    GameEntry::GameData().SetBool(UserData::BoolInBoostForklift, on);
}
double AdsManager::BegainForkliftSpeedDate() const {
    return GameEntry::GameData().GetOADate(UserData::AdsStarForkSpeedTime, 0);
}
void AdsManager::SetBegainForkliftSpeedDate(double oaDate) const {
    GameEntry::GameData().SetDouble(UserData::AdsStarForkSpeedTime, oaDate);
}
bool AdsManager::IsDouble() const {
    return GameEntry::GameData().GetBool(UserData::AdsBoolInDouble);
}
void AdsManager::SetIsDouble(bool on) const {
    GameEntry::GameData().SetBool(UserData::AdsBoolInDouble, on);
}
double AdsManager::BegainDoubleDate() const {
    return GameEntry::GameData().GetOADate(UserData::AdsStarDoubleBegainTime, 0);
}
void AdsManager::SetBegainDoubleDate(double oaDate) const {
    GameEntry::GameData().SetDouble(UserData::AdsStarDoubleBegainTime, oaDate);
}
int AdsManager::AdsDoubleCurTime() const {
    // At most the 1800 s cap plus a clock set back within the limit; a damaged bank reads at the nearer end.
    return GameEntry::GameData().GetInt(UserData::AdsCurDoubleTime, 0, 0,
                                        kMaxDoubleSeconds + int(kClockSetBackLimit));
}
void AdsManager::SetAdsDoubleCurTime(int seconds) const {
    GameEntry::GameData().SetInt(UserData::AdsCurDoubleTime, seconds);
}
int AdsManager::LookDoubleAdsTimes() const {
    return GameEntry::GameData().GetInt(UserData::AdsLookDoubleTimes, 0);
}
void AdsManager::SetLookDoubleAdsTimes(int times) const {
    GameEntry::GameData().SetInt(UserData::AdsLookDoubleTimes, times);
}
double AdsManager::OfflineIcomeLastTime() const {
    return GameEntry::GameData().GetOADate(UserData::OfflineIcomeLastTime, NowOA());
}
void AdsManager::SetOfflineIcomeLastTime(double oaDate) const {
    GameEntry::GameData().SetDouble(UserData::OfflineIcomeLastTime, oaDate);
}

// --- lengths ---

double AdsManager::AdsTruckSpeedAllTime() const {
    return ResearchLength(ResearchID::卡车加速时间, 300.0f);
}
double AdsManager::AdsForkliftSpeedAllTime() const {
    return ResearchLength(ResearchID::叉车加速时间, 300.0f);
}
double AdsManager::AdsLookDoubleAddTime() const {
    return ResearchLength(ResearchID::双倍收益时间, 600.0f);
}
double AdsManager::TruckUseRemainTimer() const {
    return AdsTruckSpeedAllTime() - BoostElapsed(BegainTruckSpeedDate());
}
double AdsManager::ForkliftUseRemainTime() const {
    return AdsForkliftSpeedAllTime() - BoostElapsed(BegainForkliftSpeedDate());
}
int AdsManager::DoubleRemainingTime() const {
    // WholeSeconds saturates: from day 0 the span is billions of seconds.
    return WholeSeconds(double(AdsDoubleCurTime()) - std::trunc(BoostElapsed(BegainDoubleDate())));
}

double AdsManager::TruckRemainFill() const {
    return Fill(TruckUseRemainTimer(), AdsTruckSpeedAllTime());
}
double AdsManager::ForkliftRemainFill() const {
    return Fill(ForkliftUseRemainTime(), AdsForkliftSpeedAllTime());
}
double AdsManager::DoubleIncomeFill() const {
    return Fill(DoubleRemainingTime(), AdsDoubleCurTime());
}

void AdsManager::AdsSetTruckSpeedBegain() {
    SetBegainTruckSpeedDate(NowOA());
    SetBoolInBoostTruck(true);
}
void AdsManager::AdsSetForkSpeedBegain() {
    SetBegainForkliftSpeedDate(NowOA());
    SetBoolInBoostForklift(true);
}
void AdsManager::SetDoubleBegain() {
    SetBegainDoubleDate(NowOA());
}

void AdsManager::AddCurDoubleTime() {
    // A remainder already run out (or a start date lost from the save) banks nothing rather than a debt
    // that would swallow the offer the player just took.
    int banked = std::max(0, DoubleRemainingTime());
    SetBegainDoubleDate(NowOA());
    banked = WholeSeconds(banked + AdsLookDoubleAddTime());
    if (banked >= kMaxDoubleSeconds) banked = kMaxDoubleSeconds;
    SetAdsDoubleCurTime(banked);
}

// --- waits ---

void AdsManager::StarWaitShowTruck() {
    if (WaitTruckCortine) StopRoutine(WaitTruckCortine);
    WaitTruckCortine = StartRoutine(ContinueShowTruck());
}
void AdsManager::StarWaitShowForklift() {
    if (WaitForkliftCortine) StopRoutine(WaitForkliftCortine);
    WaitForkliftCortine = StartRoutine(ContinueForklift());
}
void AdsManager::StarWaitShowFreeCash() {
    if (WaitFreeCashCortine) StopRoutine(WaitFreeCashCortine);
    WaitFreeCashCortine = StartRoutine(ContinueShowFreeCash());
}
void AdsManager::StarWaitShowDiamond() {
    if (WaitDiamondCortine) StopRoutine(WaitDiamondCortine);
    WaitDiamondCortine = StartRoutine(ContinueShowDiamond());
}

eng::Routine AdsManager::ContinueShowTruck() {
    co_await eng::WaitForSeconds(kTruckWait);
    Send<EventID::AdsShowTruckButton>({true});
    GameEntry::Guide().CheckGuide();
}
eng::Routine AdsManager::ContinueForklift() {
    co_await eng::WaitForSeconds(kForkliftWait);
    Send<EventID::AdsShowForkliftButton>({true});
}
eng::Routine AdsManager::ContinueShowFreeCash() {
    co_await eng::WaitForSeconds(kFreeCashWait);
    Send<EventID::AdsShowFreeCashButton>({true});
}
eng::Routine AdsManager::ContinueShowDiamond() {
    co_await eng::WaitForSeconds(kDiamondWait);
    Send<EventID::AdsShowDiamondButton>({true});
}

// --- offline checkpoint ---

void AdsManager::SetBegainLeftTime() {
    SetOfflineIcomeLastTime(NowOA());
}

int AdsManager::GetSubSeconds() const {
    if (!GameEntry::GameData().HasKey(UserData::OfflineIcomeLastTime)) return 0;
    // Signed: a clock set back by hours must not pay offline income for hours that never passed. A span too
    // long for the count (a checkpoint of day 0, or garbage) is damage, not time away.
    const int seconds = WholeSeconds(SecondsSince(OfflineIcomeLastTime()));
    return seconds == INT_MAX ? 0 : std::max(0, seconds);
}

void AdsManager::StarCheckTime() {
    CheckCortime = StartRoutine(CheckNowTime());
}

eng::Routine AdsManager::CheckNowTime() {
    // One pass per start: the next pass is a fresh routine so CheckCortime always names the live one.
    co_await eng::WaitForSeconds(kCheckpointPeriod);
    SetBegainLeftTime();
    StarCheckTime();
}

double AdsManager::NowOA() const {
    return engine().clock().Now().ToOADate();
}

double AdsManager::SecondsSince(double oaDate) const {
    return engine().clock().Now().SecondsSince(eng::DateTime::FromOADate(oaDate));
}

double AdsManager::BoostElapsed(double oaDate) const {
    const double elapsed = SecondsSince(oaDate);
    if (!std::isfinite(elapsed) || elapsed < -kClockSetBackLimit)
        return std::numeric_limits<double>::infinity();
    return elapsed;
}
