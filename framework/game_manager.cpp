/*
 * Launches play and runs a countdown to the next piggy-bank opening. The deadline lives in the
 * store as a day number and is mirrored in _piggyDate, which is what the countdown reads. The
 * launcher and a restart therefore follow one order: save if needed, reload the mirror, then start
 * the routine. The routine publishes the remaining seconds in PiggyBankOpenCd, from which the
 * header's opening check answers.
 */
#include "framework/game_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "framework/audio_manager.h"
#include "framework/event_id.h"
#include "framework/game_data_manager.h"
#include "framework/startup_links.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "framework/world_links.h"

ENG_REGISTER_COMPONENT_AS(GameManager, "GameManager")

void GameManager::OnSingletonInit() {
    EventLength = int(EnumMemberCount<EventID>());
}

void GameManager::Launcher() {
    world_links::InitMapRegistry();
    UIManager& ui = UIManager::Instance();
    ui.OpenUI("Page_DataUi", UILevel::Common);
    ui.OpenUI("Page_Loading", UILevel::PopUp);
    startup_links::InitOfferSchedule();
    AudioManager::Instance().SetBGMVolume(0);
    // Only a missing key gets a new deadline, so relaunching does not push a saved one back. A
    // damaged value reads as 0, a day in 1899, and so counts as already due.
    if (!GameDataManager::Instance().HasKey(UserData::PiggyBankDate))
        SetPiggyBankStartDate(engine().clock().Now().AddDays(1).ToOADate());
    _piggyDate = eng::DateTime::FromOADate(PiggyBankStartDate());
    StartPiggyBankCd();
}

double GameManager::PiggyBankStartDate() const {
    return GameDataManager::Instance().GetOADate(UserData::PiggyBankDate, 0);
}

void GameManager::SetPiggyBankStartDate(double oaDate) {
    GameDataManager::Instance().SetDouble(UserData::PiggyBankDate, oaDate);
}

void GameManager::ReStartPiggyBank() {
    SetPiggyBankStartDate(engine().clock().Now().AddDays(1).ToOADate());
    _piggyDate = eng::DateTime::FromOADate(PiggyBankStartDate());
    StartPiggyBankCd();
}

void GameManager::StartPiggyBankCd() {
    // At most one countdown runs: a restart stops the old one first.
    StopRoutine(piggyRoutine_);
    piggyRoutine_ = StartRoutine(RefreshPiggyBankCd());
}

int GameManager::SecondsToPiggyDate() const {
    // Fractions are dropped: 59.9 seconds left gives 59, and 0.9 gives 0. The upper clamp comes
    // before the cast because converting a double beyond int's range is undefined, and a stored
    // date can lie thousands of years ahead.
    const double seconds = std::trunc(_piggyDate.SecondsSince(engine().clock().Now()));
    if (seconds <= 0) return 0;
    return seconds >= 2147483647.0 ? 2147483647 : int(seconds);
}

eng::Routine GameManager::RefreshPiggyBankCd() {
    for (;;) {
        PiggyBankOpenCd = SecondsToPiggyDate();
        co_await eng::WaitForSeconds(1);
        // Tests the value published before the wait, so the routine runs one second past zero:
        // from 2 it publishes 2, 1, 0, waits once more and ends.
        if (PiggyBankOpenCd <= 0) break;
    }
}

void GameManager::ShowNotEnoughMoneyAds(const std::function<void()>& callback) {
    UIManager::Instance().OpenUI("Page_Ad_NoMoney", UILevel::PopUp);
    if (callback) callback();
}
