/*
 * Answers at once: Init and ShowRewardAds call back with true, if there is a callback, before they
 * return.
 */
#include "offers/test_sdk.h"

#include "engine/core/log.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"

void TestSDK::Init(const Result& result) {
    if (result) result(true);
    eng::Log::Info("测试SDK初始化成功,<color=red>必须在接入正式SDK时在SDKManager中切换为KelvoSDK</color>");
}

void TestSDK::ClearUserData() {
    GameEntry::GameData().DeleteAll();
}

void TestSDK::ShowRewardAds(AdsType /*adsType*/, const Result& result) {
    if (result) result(true);
}
